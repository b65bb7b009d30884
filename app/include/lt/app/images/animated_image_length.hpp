#pragma once
// The natural length of an animated GIF, which sizes its clip when it is placed on the timeline.
#include <optional>
#include <string_view>

namespace lt::app {

// Seconds from the first frame to the end of the last: each frame's delay, 0 counting 100 ms and
// anything up to 20 ms counting 20 ms. None for a path not ending in ".gif" (ASCII case ignored), a
// file that does not decode, or a still image.
[[nodiscard]] std::optional<double> animated_image_length(std::string_view path);

}  // namespace lt::app
