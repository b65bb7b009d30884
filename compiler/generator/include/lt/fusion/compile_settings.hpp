#pragma once
// The settings of one Fusion compile, read from the kelve payload beside its objects.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::fusion {

struct FusionCompileSettings {
  int64_t clip_duration = 90;
  int64_t frame_width = 1920;
  int64_t frame_height = 1080;
  std::optional<std::string> color_science;
  std::optional<std::string> color_space_timeline;
  std::optional<std::string> colour_target;
  bool has_target = false;
  int64_t target_width = 0;
  int64_t target_height = 0;
  int64_t trim_start = 0;
};

// Members of the wrong kind (1280.0, a text, null) fall back to their defaults; ranges are checked
// by compile_fusion. A colour-managed science on a timeline other than Rec.709 is dropped: the
// conversion for it comes from colour_target.
[[nodiscard]] FusionCompileSettings read_fusion_settings(const Json& payload);

// Writes the tool text for the bridge script with CR LF line ends (only bare LF gains a CR), through
// a temporary file in the same folder, so a failed write leaves any earlier file whole.
[[nodiscard]] Result<void> write_fusion_file(const std::filesystem::path& path, std::string_view text);
// The text with every LF that has no CR before it turned into CR LF.
[[nodiscard]] std::string crlf_line_ends(std::string_view text);

}  // namespace lt::fusion
