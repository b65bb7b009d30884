#pragma once
// The kelve compiler: one composition of a project, read through the engine's scene view, turned
// into the host-neutral build plan (the payload) that the host compilers and sends read.
//
// Everything runs on the calling thread. The compile never fails as a whole: what cannot be sent
// becomes a sentence in `unsupported`. It writes no file; it reads the media files it probes and
// asks the font catalogue (as it is: the caller makes it ready) which face draws each text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app::kelve {

// One compile's lists, in the order they are written into the payload.
struct KelveResult {
  std::vector<Json> objects;
  std::vector<std::string> unsupported;
  std::vector<Json> audio;
  std::vector<Json> post_send_trims;
  std::vector<Json> wires;  // wire objects collected from the compiled objects
  std::vector<std::string> warnings;
};

// `project_folder` is the folder relative media paths resolve against (the project file's folder);
// empty when the document has no file, and then a relative media path names no file.
[[nodiscard]] KelveResult kelve_comp(const engine::SceneModel& scene, FontCatalogue& fonts,
                                     const std::filesystem::path& project_folder = {});
[[nodiscard]] Json build_kelve_payload(const engine::SceneModel& scene, const KelveResult& result);

// The missing-font refusals joined with "; ", which stop a send; none when there are none.
[[nodiscard]] std::optional<std::string> fail_on_missing_fonts(const KelveResult& result);

// The absolute final path of an existing media file, or "no file at {}".
[[nodiscard]] Result<std::string> resolve_media_path(std::string_view stored,
                                                     const std::filesystem::path& project_folder);
[[nodiscard]] std::optional<Json> audio_clip_entry(const engine::ClipModel& clip, double ppf, size_t track_index,
                                                   const std::filesystem::path& project_folder);

}  // namespace lt::app::kelve
