#include "transform_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "key_tracks.hpp"
#include "lt/engine/animation/host_motion.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

// The stored property behind a scale axis name, with its static number (absent counts as 1).
struct ScaleSource {
  const engine::PropertyModel* property = nullptr;
  double static_number = 1.0;
};

ScaleSource scale_source(const ClipModel& clip, std::string_view name) {
  ScaleSource source;
  if (const auto pair = engine::axis_of_pair_key(clip, name)) {
    auto it = clip.properties.find(pair->first);
    if (it == clip.properties.end()) return source;
    source.property = &it->second;
    const auto& value = it->second.static_value;
    if (value && value->is_array() && value->size() > static_cast<size_t>(pair->second) &&
        (*value)[pair->second].is_number()) {
      source.static_number = (*value)[pair->second].get<double>();
    }
    return source;
  }
  auto it = clip.properties.find(engine::model_param_key(clip, name));
  if (it == clip.properties.end()) return source;
  source.property = &it->second;
  if (it->second.static_value && it->second.static_value->is_number()) {
    source.static_number = it->second.static_value->get<double>();
  }
  return source;
}

bool scale_differs(const ScaleSource& source) {
  if (source.property == nullptr) return false;
  if (!source.property->keyframes.empty()) return true;
  return std::abs(source.static_number - 1.0) > 1e-9;
}

void multiply_values(Json& track, double factor) {
  for (Json& key : track) {
    Json& value = key["value"];
    if (value.is_number()) value = double_json(value.get<double>() * factor);
  }
}

std::vector<double> stored_scale_frames(const ClipModel& clip) {
  std::vector<double> frames;
  for (const char* name : {"size", "scaleX", "scaleY"}) {
    const engine::PropertyModel* property =
        std::string_view(name) == "size" ? engine::find_model_param(clip, name) : scale_source(clip, name).property;
    if (property == nullptr) continue;
    for (const auto& key : property->keyframes) frames.push_back(key.frame);
  }
  frames.push_back(0.0);
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

Json baked_scale_track(const ClipModel& clip, const std::vector<double>& stored, std::string_view name, double factor,
                       double frame_cap, std::vector<std::string>& notes) {
  std::vector<double> frames = stored;
  const double first = std::floor(frames.front());
  double last = std::ceil(frames.back());
  if (last - first > frame_cap) {
    notes.push_back(fmt::format("{}: the baked {} track was cut after {} frames", clip.id, name,
                                static_cast<std::int64_t>(frame_cap)));
    last = first + frame_cap;
    std::erase_if(frames, [&](double f) { return f > last; });
  }
  for (double f = first; f <= last; f += 1.0) frames.push_back(f);
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  Json track = Json::array();
  for (double f : frames) {
    const double value =
        engine::property_number_at(clip, "size", f, 1.0) * engine::property_number_at(clip, name, f, 1.0) * factor;
    track.push_back(sampled_key_json(round_i64(f), double_json(value)));
  }
  if (const size_t dropped = keep_later_key_per_frame(track)) notes.push_back(same_frame_note(clip.id, name, dropped));
  return track;
}

std::optional<Json> centre_path_track(const ClipModel& clip, std::vector<std::string>& notes) {
  if (engine::center_pair_keys(clip, "center")) return std::nullopt;
  const engine::PropertyModel* property = engine::find_model_param(clip, "center");
  if (property == nullptr) return std::nullopt;
  auto keys = engine::host_path_keys(property->keyframes);
  if (!keys) return std::nullopt;
  for (Json& key : *keys) {
    const Json& frame = key["frame"];
    key["frame"] = int_json(frame.is_number_integer() ? frame.get<std::int64_t>()
                            : frame.is_number()       ? round_i64(frame.get<double>())
                                                      : 0);
  }
  engine::write_host_ease_units(*keys, "ease_unit", {1.0, 1.0});
  if (const size_t dropped = keep_later_key_per_frame(*keys))
    notes.push_back(same_frame_note(clip.id, "center path", dropped));
  return keys;
}

}  // namespace

Json transform_tracks(const ClipModel& clip, std::pair<double, double> media_scale, double frame_cap,
                      std::vector<std::string>& notes) {
  Json tracks = Json::object();
  if (auto x = param_keys_to_json(clip, "center", 0, &notes)) tracks["center_x_keyframes"] = std::move(*x);
  if (auto y = param_keys_to_json(clip, "center", 1, &notes)) tracks["center_y_keyframes"] = std::move(*y);
  if (auto path = centre_path_track(clip, notes)) tracks["center_path_keyframes"] = std::move(*path);
  for (auto [name, member] : {std::pair{"size", "size_keyframes"}, std::pair{"angle", "angle_keyframes"},
                              std::pair{"blend", "blend_keyframes"}}) {
    if (auto track = param_keys_to_json(clip, name, std::nullopt, &notes)) tracks[member] = std::move(*track);
  }

  const auto [mx, my] = media_scale;
  const bool wanted = std::abs(mx - 1.0) > 1e-9 || std::abs(my - 1.0) > 1e-9 ||
                      scale_differs(scale_source(clip, "scaleX")) || scale_differs(scale_source(clip, "scaleY"));
  if (!wanted) return tracks;
  const std::vector<double> stored = stored_scale_frames(clip);
  for (auto [name, member, factor] :
       {std::tuple{"scaleX", "scale_x_keyframes", mx}, std::tuple{"scaleY", "scale_y_keyframes", my}}) {
    const auto uniform = param_keys_to_json(clip, "size", std::nullopt);
    const auto pair = engine::axis_of_pair_key(clip, name);
    const auto axis = pair ? param_keys_to_json(clip, pair->first, static_cast<size_t>(pair->second), &notes)
                           : param_keys_to_json(clip, name, std::nullopt, &notes);
    const size_t u = uniform ? uniform->size() : 0;
    const size_t s = axis ? axis->size() : 0;
    Json track;
    if (u >= 2 && s < 2) {
      track = *uniform;
      multiply_values(track, engine::property_number_at(clip, name, 0.0, 1.0) * factor);
    } else if (u < 2 && s >= 1) {
      track = *axis;
      multiply_values(track, engine::property_number_at(clip, "size", 0.0, 1.0) * factor);
    } else {
      track = baked_scale_track(clip, stored, name, factor, frame_cap, notes);
    }
    tracks[member] = std::move(track);
  }
  return tracks;
}

}  // namespace lt::app::kelve
