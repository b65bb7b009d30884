#include "lt/fusion/compile_settings.hpp"

#include <system_error>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/keyframes.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::fusion {
namespace {

std::optional<std::string> text_member(const Json& payload, const char* name) {
  const auto it = payload.find(name);
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

FusionCompileSettings read_fusion_settings(const Json& payload) {
  FusionCompileSettings settings;
  if (!payload.is_object()) return settings;
  settings.clip_duration = json_whole_member(payload, "clip_duration").value_or(90);
  settings.frame_width = json_whole_member(payload, "frame_width").value_or(1920);
  settings.frame_height = json_whole_member(payload, "frame_height").value_or(1080);
  settings.trim_start = json_whole_member(payload, "trim_start").value_or(0);
  settings.color_science = text_member(payload, "color_science");
  settings.color_space_timeline = text_member(payload, "color_space_timeline");
  settings.colour_target = text_member(payload, "colour_target");
  const auto target_width = json_whole_member(payload, "target_width");
  const auto target_height = json_whole_member(payload, "target_height");
  if (target_width && target_height) {
    settings.has_target = true;
    settings.target_width = *target_width;
    settings.target_height = *target_height;
  }
  if (parse_colour_science(settings.color_science) && !is_rec709_timeline(settings.color_space_timeline)) {
    settings.color_science.reset();
  }
  return settings;
}

std::string crlf_line_ends(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

Result<void> write_fusion_file(const std::filesystem::path& path, std::string_view text) {
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return tl::unexpected(error.message());
  }
  return platform::replace_file_contents(path, crlf_line_ends(text));
}

}  // namespace lt::fusion
