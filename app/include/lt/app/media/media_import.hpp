#pragma once
// Bringing files into the open project in one go: each file is judged by its bytes under the codec
// policy, added to the media pool, filed in the browser's current bin and placed at the playhead on a
// free track of the active composition, sized to fit the frame and as long as the media. The outcome
// is reported as one reply line, at most two popups and the command output of media.import.
//
// This is the core of media.import, a dropped file and the file chooser's import: it works on the
// project document and the few App facts it needs, so the command arm only gathers those and applies
// the report (reply, popups, selection, document change) to the App.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::app::media {

struct MediaImportSession {
  Json* project = nullptr;    // the open project document (an object)
  std::string scene_pointer;  // JSON pointer of the active composition's scene
  float playhead = 0;         // frame
  double fps = 30;            // the composition frame rate
  std::optional<std::string> current_bin;
  bool h264_decoder = true;
  bool hevc_decoder = true;
  bool* component_notice_shown = nullptr;  // shown once per run of the editor
  bool window = false;                     // a headless agent process has none
};

struct ImportPopup {
  std::string title;
  std::string body;
  std::string detail;
  std::string first_button;
  std::optional<std::string> second_button;
  std::optional<std::string> link;  // the first button opens it; none: it closes
};

struct MediaImportReport {
  size_t imported = 0;
  std::vector<std::pair<std::string, std::string>> refusals;  // display name, reason
  std::vector<std::string> needs_component;
  std::vector<std::string> clip_ids;  // the clips placed, in order
  std::string reply;                  // empty for an empty list
  std::vector<ImportPopup> popups;    // the component notice first
  bool changed = false;
};

// The Store page of the free HEVC video component (a setting).
inline constexpr std::string_view kHevcComponentLink = "ms-windows-store://pdp/?ProductId=9N4WGH0Z6VHQ";

[[nodiscard]] MediaImportReport import_media_files(MediaImportSession& session, const std::vector<std::string>& paths);

// The duration in seconds of a video (probed), an audio file (frames over rate) or an animated picture;
// none for a still, another kind, or a length that is not positive and finite.
[[nodiscard]] std::optional<double> media_duration_seconds(const std::string& path, std::string_view kind);
// Stores a new clip's media facts: for video its length in composition frames and its picture size,
// for pictures the size and the alpha bounds.
void record_clip_media_facts(Json& scene, const std::string& clip_id, const std::string& path, std::string_view kind,
                             double fps);

// One pool record as pool.list and media.import write it.
[[nodiscard]] Json write_pool_item(const Json& project, size_t index);
// pool.list: {"count", "items"}; media.import: {"imported": the items whose path is one given, "clips"}.
[[nodiscard]] Json write_pool_output(const Json* project, const std::optional<std::vector<std::string>>& imported,
                                     const std::vector<std::string>& clips);

}  // namespace lt::app::media
