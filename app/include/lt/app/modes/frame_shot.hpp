#pragma once
// --frame-shot <document> [out.png] [frame]: one frame of the document's composition drawn on the
// GPU as the canvas would, written as an opaque PNG over black.
#include <cstdint>
#include <span>
#include <vector>

#include "lt/app/host/mode_context.hpp"

namespace lt::app {

[[nodiscard]] int run_frame_shot(const ModeContext& context);

// Premultiplied linear RGBA floats to opaque 8-bit RGBA, BT.709-encoded over black.
[[nodiscard]] std::vector<std::uint8_t> frame_shot_bytes(std::span<const float> pixels);

}  // namespace lt::app
