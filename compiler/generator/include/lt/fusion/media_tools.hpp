#pragma once
// The Loader of a media file and the MediaIn of a media pool clip. The Loader comes with a GamutConvert that removes
// the Rec.709 gamma on colour-managed projects.
#include <cstdint>
#include <optional>
#include <string>

#include "lt/fusion/scene.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// Fusion's FormatID for the file name's extension (after the last point of the last path part),
// or empty text.
[[nodiscard]] std::string pick_loader_format(const std::string& path);

// None when `media` is not an object with a non-empty "path" text.
[[nodiscard]] std::optional<FusionSceneOutput> write_loader_tool(const Json* media, const std::string& loader_name,
                                                                 const std::string& gamut_name,
                                                                 const std::optional<std::string>& colour_science);

// The MediaIn of a video object (with a TimeStretcher over a retime curve of two or more points), or
// none when the object's media has no media id.
[[nodiscard]] std::optional<FusionSceneOutput> write_media_in_tool(const Json& object, const std::string& base,
                                                                   int64_t clip_duration);

}  // namespace lt::fusion
