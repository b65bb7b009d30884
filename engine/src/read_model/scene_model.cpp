#include "lt/engine/read_model/scene_model.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/reading/json_fields.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::engine {
namespace {

std::int64_t read_scene_version(const Json& scene) {
  const Json* version = find_member(scene, "sceneVersion");
  if (version == nullptr) return kNewestSceneVersion;
  if (version->is_number_unsigned()) {
    const auto v = version->get<std::uint64_t>();
    return v > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(v);
  }
  if (version->is_number_integer()) return version->get<std::int64_t>();
  return kNewestSceneVersion;
}

double positive_or_zero(const Json& scene, std::string_view name) {
  const auto v = fields::number_member(scene, name);
  return v && *v > 0 ? *v : 0.0;
}

void point_ports_at(ClipModel& clip, const std::shared_ptr<WireContext>& context, bool weak) {
  for (InPortModel& port : clip.inPorts) {
    if (weak) {
      port.wire_context.reset();
      port.weak_wire_context = context;
    } else {
      port.wire_context = context;
      port.weak_wire_context.reset();
    }
  }
  for (TrackModel& track : clip.tracks) {
    for (ClipModel& nested : track.clips) point_ports_at(nested, context, weak);
  }
}

void build_wire_context(SceneModel& model, const Json& scene) {
  const auto clips = collect_scene_clips(model);
  std::vector<std::string> work = ported_clip_ids(clips);
  if (work.empty()) return;
  std::set<std::string> sources;
  while (!work.empty()) {
    const std::string id = std::move(work.back());
    work.pop_back();
    auto clip = std::find_if(clips.begin(), clips.end(), [&](const ClipModel& c) { return c.id == id; });
    if (clip == clips.end()) continue;
    for (const InPortModel& port : clip->get().inPorts) {
      if (sources.insert(port.clip).second) work.push_back(port.clip);
    }
  }
  auto context = std::make_shared<WireContext>();
  for (const ClipModel& clip : clips) {
    if (!sources.contains(clip.id)) continue;
    ClipModel copy = clip;
    point_ports_at(copy, context, true);
    context->sources.insert_or_assign(clip.id, std::move(copy));
  }
  context->ppf = model.ppf;
  context->scene_wiring = read_clip_wiring(scene);
  attach_wire_context(model.tracks, context);
  attach_wire_context(model.audio_tracks, context);
}

void append_rows(const std::vector<TrackModel>& tracks, double parent_row, double divisor, bool parent_hidden,
                 std::vector<double>& rows) {
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const TrackModel& track = tracks[t];
    for (const ClipModel& clip : track.clips) {
      const bool group = !clip.tracks.empty() || clip.objectType == "group" || clip.objectType == "nestedTimeline";
      const bool hidden = parent_hidden || !track.enabled || clip.hidden;
      const double flags = (group ? 1.0 : 0.0) + (hidden ? 2.0 : 0.0) + (clip.asMask ? 8.0 : 0.0);
      const double row = static_cast<double>(rows.size() / 8);
      rows.insert(rows.end(), {parent_row, static_cast<double>(t), clip.left / divisor, clip.duration, clip.sourceIn,
                               flags, 0.0, 0.0});
      if (!clip.tracks.empty()) append_rows(clip.tracks, row, divisor, false, rows);
    }
  }
}

}  // namespace

SceneRead<SceneModel> read_scene_model(const Json& value) {
  const Json* scene = &value;
  if (!fields::has_member(value, "tracks")) {
    const Json* inner = find_member(value, "scene");
    if (inner == nullptr || !fields::has_member(*inner, "tracks"))
      return tl::unexpected(SceneReadError{SceneReadError::NotAScene{}});
    scene = inner;
  }
  const Json* tracks = fields::array_member(*scene, "tracks");
  if (tracks == nullptr) return tl::unexpected(SceneReadError{SceneReadError::NotAScene{}});
  SceneModel model;
  model.scene_version = read_scene_version(*scene);
  if (model.scene_version > kNewestSceneVersion) {
    return tl::unexpected(SceneReadError{SceneReadError::NewerVersion{model.scene_version, kNewestSceneVersion}});
  }
  model.ppf = fields::number_or(*scene, "ppf", 1.0);
  model.fps = fields::number_or(*scene, "sceneFps", 30.0);
  model.width = fields::number_or(*scene, "timelineWidth", 1920.0);
  model.height = fields::number_or(*scene, "timelineHeight", 1080.0);
  model.duration = positive_or_zero(*scene, "duration");
  if (const auto start = fields::number_member(*scene, "workStart"); start && *start >= 0) model.work_start = *start;
  if (const auto end = fields::number_member(*scene, "workEnd"); end && *end > 0) model.work_end = *end;
  model.start_frame = positive_or_zero(*scene, "startFrame");
  for (const Json& track : *tracks) model.tracks.push_back(read_track_model(track));
  if (const Json* audio = fields::array_member(*scene, "audioTracks")) {
    for (const Json& track : *audio) model.audio_tracks.push_back(read_track_model(track));
  }
  build_wire_context(model, *scene);
  return model;
}

SceneRead<SceneModel> parse_scene_json(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed) return tl::unexpected(SceneReadError{SceneReadError::NotJson{parsed.error()}});
  return read_scene_model(*parsed);
}

std::vector<std::reference_wrapper<const ClipModel>> collect_scene_clips(const SceneModel& scene) {
  std::vector<std::reference_wrapper<const ClipModel>> clips;
  append_clips_depth_first(scene.tracks, clips);
  append_clips_depth_first(scene.audio_tracks, clips);
  return clips;
}

std::size_t scene_clip_count(const SceneModel& scene) { return collect_scene_clips(scene).size(); }

bool has_work_area(const SceneModel& scene) { return scene.work_start.has_value() || scene.work_end.has_value(); }

std::pair<double, double> render_frame_range(const SceneModel& scene) {
  const double first = scene.work_start && *scene.work_start >= 0 ? *scene.work_start : 0.0;
  double end =
      scene.work_end ? *scene.work_end : std::max(scene.duration > 0 ? scene.duration : scene_content_end(scene), 1.0);
  if (end < first + 1 && !std::isnan(first + 1)) end = first + 1;
  return {first, end};
}

double scene_duration(const SceneModel& scene) {
  return std::max(scene.duration > 0 ? scene.duration : scene_content_end(scene), 1.0);
}

double scene_content_end(const SceneModel& scene) {
  const double p = scene.ppf > 0 ? scene.ppf : 1.0;
  const auto clips = collect_scene_clips(scene);
  if (clips.empty()) return 0.0;
  double end = -INFINITY;
  for (const ClipModel& clip : clips) end = std::max(end, clip.left / p + clip.duration);
  return std::ceil(end);
}

std::pair<double, double> clip_frame_span(const SceneModel& scene, const ClipModel& clip) {
  const double first = clip.left / (scene.ppf > 0 ? scene.ppf : 1.0);
  return {first, first + clip.duration};
}

std::vector<double> scene_layer_rows(const SceneModel& scene) {
  std::vector<double> rows;
  append_layer_rows(scene.tracks, -1.0, scene.ppf == 0 ? 1.0 : scene.ppf, rows);
  return rows;
}

std::shared_ptr<WireContext> port_context(const InPortModel& port) {
  if (port.wire_context) return port.wire_context;
  return port.weak_wire_context.lock();
}

std::optional<std::pair<std::shared_ptr<WireContext>, std::string>> resolve_port_source(const InPortModel& port) {
  auto context = port_context(port);
  if (!context || !context->sources.contains(port.clip)) return std::nullopt;
  return std::pair{std::move(context), port.clip};
}

std::vector<std::string> ported_clip_ids(const std::vector<std::reference_wrapper<const ClipModel>>& clips) {
  std::vector<std::string> ids;
  for (const ClipModel& clip : clips) {
    if (!clip.inPorts.empty()) ids.push_back(clip.id);
  }
  return ids;
}

void append_clips_depth_first(const std::vector<TrackModel>& tracks,
                              std::vector<std::reference_wrapper<const ClipModel>>& into) {
  for (const TrackModel& track : tracks) {
    for (const ClipModel& clip : track.clips) {
      into.emplace_back(clip);
      append_clips_depth_first(clip.tracks, into);
    }
  }
}

void append_layer_rows(const std::vector<TrackModel>& tracks, double parent_row, double ppf_divisor,
                       std::vector<double>& rows) {
  append_rows(tracks, parent_row, ppf_divisor, false, rows);
}

void attach_wire_context(std::vector<TrackModel>& tracks, const std::shared_ptr<WireContext>& context) {
  for (TrackModel& track : tracks) {
    for (ClipModel& clip : track.clips) point_ports_at(clip, context, false);
  }
}

std::string scene_error_text(const SceneReadError& error) {
  using Error = SceneReadError;
  if (const auto* not_json = std::get_if<Error::NotJson>(&error.kind)) {
    return "NotJson(" + units::quoted_text(not_json->message) + ")";
  }
  if (const auto* newer = std::get_if<Error::NewerVersion>(&error.kind)) {
    return fmt::format("Version {{ found: {}, supported: {} }}", newer->found, newer->newest);
  }
  return "NotAScene";
}

}  // namespace lt::engine
