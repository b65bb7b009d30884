#pragma once
// The typed, read-only view of one scene: its settings, its tracks and clips, and the shared wire
// context through which in-ports reach their source clips. Built afresh for each use; it owns copies
// of everything, and the context's reference counts are atomic, so a read scene may be handed to
// another thread whole.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "lt/engine/links/scene_wiring.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

inline constexpr std::int64_t kNewestSceneVersion = 7;

struct SceneModel {
  std::int64_t scene_version = kNewestSceneVersion;
  double fps = 30;
  double width = 1920;
  double height = 1080;
  double ppf = 1;       // timeline pixels per frame; 0 and negative values stay, the queries guard them
  double duration = 0;  // 0: no set duration
  double start_frame = 0;
  std::optional<double> work_start;
  std::optional<double> work_end;
  std::vector<TrackModel> tracks;
  std::vector<TrackModel> audio_tracks;
  // The project's compositions that nested-composition clips reach, by id (filled by
  // attach_nested_timelines; empty for a scene read alone).
  std::vector<std::pair<std::string, std::shared_ptr<const SceneModel>>> compositions;
};

// Every clip some in-port can reach, directly or through other sources, copied once per scene.
struct WireContext {
  std::map<std::string, ClipModel> sources;
  double ppf = 1;
  SceneWiring scene_wiring;  // the in-ports and parameter links of every clip of the scene
};

struct SceneReadError {
  struct NotAScene {};
  struct NewerVersion {
    std::int64_t found = 0;
    std::int64_t newest = kNewestSceneVersion;
  };
  struct NotJson {
    std::string message;
  };
  std::variant<NotAScene, NewerVersion, NotJson> kind;
};

template <class T>
using SceneRead = tl::expected<T, SceneReadError>;

// The text form of a scene that does not read: NotJson("…"), NotAScene, or
// Version { found: 9, supported: 7 }. The compile mode and the frame shot print it after "not a scene: ".
[[nodiscard]] std::string scene_error_text(const SceneReadError& error);

// A scene, or an object holding one under "scene" (such as a composition of "timelines").
[[nodiscard]] SceneRead<SceneModel> read_scene_model(const Json& value);
[[nodiscard]] SceneRead<SceneModel> parse_scene_json(std::string_view text);

// Video tracks then audio tracks; each clip followed at once by its nested clips, depth first.
[[nodiscard]] std::vector<std::reference_wrapper<const ClipModel>> collect_scene_clips(const SceneModel& scene);
[[nodiscard]] std::size_t scene_clip_count(const SceneModel& scene);
[[nodiscard]] bool has_work_area(const SceneModel& scene);
// (first frame, end frame), the end exclusive and at least first + 1.
[[nodiscard]] std::pair<double, double> render_frame_range(const SceneModel& scene);
// The set duration, else the content end; at least 1.
[[nodiscard]] double scene_duration(const SceneModel& scene);
// The frame after the last clip ends, rounded up; 0 with no clips.
[[nodiscard]] double scene_content_end(const SceneModel& scene);
// (first frame, end frame) of the clip; a ppf of 0 or below counts as 1.
[[nodiscard]] std::pair<double, double> clip_frame_span(const SceneModel& scene, const ClipModel& clip);
// Eight floats per clip of the video tracks: parent row, track, first frame, duration, sourceIn,
// flags (1 group, 2 hidden or track off, +8 mask), 0, 0.
[[nodiscard]] std::vector<double> scene_layer_rows(const SceneModel& scene);

// Reads every composition of the document's "timelines" that the scene's nested-composition clips
// reach, directly or through one another, into `scene.compositions` (each read once).
void attach_nested_timelines(SceneModel& scene, const Json& document);
[[nodiscard]] const SceneModel* find_comp_by_id(const SceneModel& scene, std::string_view id);

[[nodiscard]] std::shared_ptr<WireContext> port_context(const InPortModel& port);
// The context and a copy of the source id, when the context holds that source.
[[nodiscard]] std::optional<std::pair<std::shared_ptr<WireContext>, std::string>> resolve_port_source(
    const InPortModel& port);

// Shared walks over read tracks.
[[nodiscard]] std::vector<std::string> ported_clip_ids(
    const std::vector<std::reference_wrapper<const ClipModel>>& clips);
void append_clips_depth_first(const std::vector<TrackModel>& tracks,
                              std::vector<std::reference_wrapper<const ClipModel>>& into);
void append_layer_rows(const std::vector<TrackModel>& tracks, double parent_row, double ppf_divisor,
                       std::vector<double>& rows);
void attach_wire_context(std::vector<TrackModel>& tracks, const std::shared_ptr<WireContext>& context);

}  // namespace lt::engine
