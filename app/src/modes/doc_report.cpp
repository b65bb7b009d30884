#include <cmath>
#include <ostream>

#include "lt/app/modes/headless_modes.hpp"
#include "lt/engine/frame/scene_time_walk.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "mode_io.hpp"
#include "placement_names.hpp"
#include "scene_read_text.hpp"

namespace lt::app {
namespace {

struct ListedClip {
  const engine::ClipModel* clip;
  const std::string* track_id;
};

// Track by track, clip by clip, each clip followed at once by the clips of its own tracks.
void list_clips(const std::vector<engine::TrackModel>& tracks, std::vector<ListedClip>& out) {
  for (const auto& track : tracks) {
    for (const auto& clip : track.clips) {
      out.push_back({&clip, &track.id});
      list_clips(clip.tracks, out);
    }
  }
}

std::string clip_line(const engine::SceneModel& scene, const engine::ClipModel& clip, const std::string& track) {
  const auto [start, end] = engine::clip_frame_span(scene, clip);
  std::string line = "    {\"id\":" + quoted_text(clip.id) + ",\"track\":" + quoted_text(track) +
                     ",\"objectType\":" + quoted_text(clip.objectType) + ",\"startFrame\":" + plain_number(start) +
                     ",\"endFrame\":" + plain_number(end) +
                     ",\"transformEntry\":" + quoted_text(clip.placementEntryId.value_or("")) + ",\"keys\":{";
  bool first = true;
  for (std::string_view name : kPlacementNames) {
    if (!first) line += ",";
    first = false;
    const engine::PropertyModel* property = engine::find_model_param(clip, name);
    line += quoted_text(name) + ":{\"resolved\":" + quoted_text(engine::model_param_key(clip, name)) +
            ",\"present\":" + (property ? "true," : "false,");
    if (!property) {
      line += "\"static\":null,\"kf\":0,\"frames\":[]}";
      continue;
    }
    line += "\"static\":" + (property->static_value ? compact_json_text(*property->static_value) : "null") +
            ",\"kf\":" + std::to_string(property->keyframes.size()) + ",\"frames\":[";
    for (size_t k = 0; k < property->keyframes.size(); ++k) {
      if (k > 0) line += ",";
      line += plain_number(property->keyframes[k].frame);
    }
    line += "]}";
  }
  return line + "}}";
}

void write_joined_numbers(std::ostream& out, const std::vector<double>& values) {
  for (size_t k = 0; k < values.size() && out; ++k) {
    if (k > 0) out << ',';
    out << plain_number(values[k]);
  }
}

// The largest clip end over every clip, rounded up; at least 1.
uint64_t frame_count(const engine::SceneModel& scene) {
  double last = 0;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(scene)) {
    const double end = engine::clip_frame_span(scene, clip).second;
    if (!std::isnan(end) && end > last) last = end;
  }
  const double rounded = std::ceil(last);
  // A bound on the walk: a scene whose clips end absurdly far out is walked over its first million frames.
  constexpr double kMostFrames = 1000000;
  return static_cast<uint64_t>(std::max(1.0, std::min(rounded, kMostFrames)));
}

// Frame by frame onto the stream: the draw list of a long scene is never held whole.
void write_walk_frames(std::ostream& out, const std::vector<double>& table, uint64_t frames) {
  const uint64_t rows = table.size() / 8;
  double* input = engine::eval_input_buffer(table.size());
  if (input == nullptr && !table.empty()) return;
  std::copy(table.begin(), table.end(), input);
  std::string text;
  for (uint64_t f = 0; f < frames && out; ++f) {
    text.clear();
    if (f > 0) text += ",";
    const int32_t items = engine::walk_scene_at(rows, static_cast<double>(f));
    if (items < 0) {
      out << text << "null";
      continue;
    }
    const double* output = engine::eval_output_ptr();
    text += "[";
    for (int32_t k = 0; k < items; ++k) {
      if (k > 0) text += ",";
      const double* item = output + static_cast<size_t>(k) * 4;
      text += "[" + std::to_string(saturating_whole(item[0])) + "," + std::to_string(saturating_whole(item[1])) + "," +
              plain_number(item[2]) + "]";
    }
    text += "]";
    out << text;
  }
}

}  // namespace

int run_doc_report(const ModeContext& context) {
  const auto path = context.argument(2);
  if (!path) {
    context.err << "usage: lumatrope-host --doc <scene.json>\n";
    return kExitUsage;
  }
  const auto text = read_mode_file(context, *path);
  if (!text) return kExitUsage;
  const auto scene = engine::parse_scene_json(*text);
  if (!scene) return refuse_with_json(context, scene_read_reason(scene.error()));

  std::ostream& out = context.out;
  out << "{\n  \"ok\": true,\n  \"file\": " << quoted_text(*path) << ",\n";
  out << "  \"version\": " << scene->scene_version << ", \"ppf\": " << plain_number(scene->ppf)
      << ", \"fps\": " << plain_number(scene->fps) << ",\n";
  out << "  \"width\": " << plain_number(scene->width) << ", \"height\": " << plain_number(scene->height) << ",\n";
  out << "  \"trackCount\": " << scene->tracks.size() << ", \"clipCount\": " << engine::scene_clip_count(*scene)
      << ",\n";
  out << "  \"clips\": [\n";
  std::vector<ListedClip> clips;
  list_clips(scene->tracks, clips);
  for (size_t k = 0; k < clips.size() && out; ++k) {
    if (k > 0) out << ",\n";
    out << clip_line(*scene, *clips[k].clip, *clips[k].track_id);
  }
  out << "\n  ],\n";
  const std::vector<double> table = engine::scene_layer_rows(*scene);
  out << "  \"table\": [";
  write_joined_numbers(out, table);
  out << "],\n";
  const uint64_t frames = frame_count(*scene);
  out << "  \"walk\": {\"clips\": " << table.size() / 8 << ", \"frames\": " << frames << ",\n";
  out << "    \"draw\": [";
  write_walk_frames(out, table, frames);
  out << "]\n  }\n}\n";
  return kExitDone;
}

}  // namespace lt::app
