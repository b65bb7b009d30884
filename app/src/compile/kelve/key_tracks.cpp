#include "key_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/host_motion.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::Keyframe;

// One key per frame of a curved span is baked only up to this span (an hour at 30 fps).
constexpr double kMostBakedFrames = 108000;

double key_span(const std::vector<Keyframe>& keys) {
  double lo = INFINITY, hi = -INFINITY;
  for (const Keyframe& key : keys) {
    lo = std::min(lo, key.frame);
    hi = std::max(hi, key.frame);
  }
  return lo <= hi ? hi - lo : 0.0;
}

bool is_point(const Json& value) {
  return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number() &&
         std::isfinite(value[0].get<double>()) && std::isfinite(value[1].get<double>());
}

// Per-axis copies of point keys: exact for straight spans and for uniform, linear curved spans.
std::optional<std::pair<std::vector<Keyframe>, std::vector<Keyframe>>> split_point_keys(
    const std::vector<Keyframe>& keys) {
  if (!std::all_of(keys.begin(), keys.end(), [](const Keyframe& key) { return is_point(key.value); })) {
    return std::nullopt;
  }
  if (engine::has_spatial_handles(keys)) return engine::split_uniform_spans_to_axes(keys);
  std::pair<std::vector<Keyframe>, std::vector<Keyframe>> axes;
  for (const Keyframe& key : keys) {
    for (int axis = 0; axis < 2; ++axis) {
      Keyframe copy = key;
      copy.value = key.value[axis];
      auto& list = axis == 0 ? axes.first : axes.second;
      list.push_back(std::move(copy));
    }
  }
  return axes;
}

Json component_of(const Json& value, std::optional<size_t> component) {
  if (!component || !value.is_array()) return value;
  if (*component < value.size()) return value[*component];
  return Json(0.0);
}

}  // namespace

Json json_number_quad(const std::array<double, 4>& values) {
  Json quad = Json::array();
  for (double v : values) quad.push_back(double_json(v));
  return quad;
}

Json key_record_json(const Keyframe& key, std::optional<size_t> component) {
  Json record = Json::object();
  record["frame"] = int_json(std::isfinite(key.frame) ? round_i64(key.frame) : 0);
  record["value"] = component_of(key.value, component);
  record["easing"] = key.easing.empty() ? std::string("Linear") : key.easing;
  const engine::EaseCurve ease = engine::read_custom_ease(engine::keyframe_to_json(key));
  record["ease_handles"] = json_number_quad({ease.x1, ease.y1, ease.x2, ease.y2});
  if (key.corner) record["corner"] = true;
  return record;
}

Json static_key_record_json(const Json& value, std::optional<size_t> component, const std::array<double, 4>& handles) {
  Json record = Json::object();
  record["frame"] = int_json(0);
  record["value"] = component_of(value, component);
  record["easing"] = "Linear";
  record["ease_handles"] = json_number_quad(handles);
  return record;
}

Json sampled_key_json(std::int64_t frame, Json value) {
  Json record = Json::object();
  record["frame"] = int_json(frame);
  record["value"] = std::move(value);
  record["easing"] = "Linear";
  record["ease_handles"] = json_number_quad(kLinearHandles);
  return record;
}

size_t keep_later_key_per_frame(Json& track) {
  if (!track.is_array() || track.size() < 2) return 0;
  Json kept = Json::array();
  for (Json& record : track) {
    if (!kept.empty() && kept.back()["frame"] == record["frame"])
      kept.back() = std::move(record);
    else
      kept.push_back(std::move(record));
  }
  const size_t dropped = track.size() - kept.size();
  track = std::move(kept);
  return dropped;
}

std::string same_frame_note(std::string_view clip_id, std::string_view track, size_t dropped) {
  return fmt::format("{}: {} key(s) of {} fell on a whole frame already keyed; the later key was kept", clip_id,
                     dropped, track);
}

std::optional<Json> param_keys_to_json(const engine::ClipModel& clip, std::string_view name,
                                       std::optional<size_t> component, std::vector<std::string>* notes) {
  if (component) {
    if (const auto pair = engine::center_pair_keys(clip, name)) {
      return param_keys_to_json(clip, *component == 0 ? pair->first : pair->second, std::nullopt, notes);
    }
  }
  auto it = clip.properties.find(engine::model_param_key(clip, name));
  if (it == clip.properties.end()) return std::nullopt;
  const engine::PropertyModel& property = it->second;
  if (property.keyframes.empty()) {
    if (!property.static_value) return std::nullopt;
    return Json::array({static_key_record_json(*property.static_value, component, kLinearHandles)});
  }
  std::vector<Keyframe> keys;
  std::optional<size_t> record_component = component;
  std::optional<std::pair<std::vector<Keyframe>, std::vector<Keyframe>>> axes;
  if (component) axes = split_point_keys(property.keyframes);
  if (axes) {
    keys = *component == 0 ? std::move(axes->first) : std::move(axes->second);
    record_component.reset();
  } else if (engine::has_spatial_handles(property.keyframes) && key_span(property.keyframes) <= kMostBakedFrames) {
    keys = engine::bake_curved_spans_per_frame(property.keyframes);
  } else if (engine::has_spatial_handles(property.keyframes)) {
    keys = property.keyframes;
    if (notes != nullptr) {
      notes->push_back(
          fmt::format("{}: the curved motion of {} spans too many frames to bake; it is sent straight", clip.id, name));
    }
  } else {
    keys = property.keyframes;
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  Json track = Json::array();
  for (const Keyframe& key : keys) track.push_back(key_record_json(key, record_component));
  const size_t dropped = keep_later_key_per_frame(track);
  if (dropped > 0 && notes != nullptr) {
    std::string label(name);
    if (component) label += *component == 0 ? " x" : " y";
    notes->push_back(same_frame_note(clip.id, label, dropped));
  }
  return track;
}

}  // namespace lt::app::kelve
