#pragma once
// The Loader of a media file, with a GamutConvert that removes the Rec.709 gamma on colour-managed
// projects.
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

}  // namespace lt::fusion
