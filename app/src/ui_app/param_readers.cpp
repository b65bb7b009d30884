#include "lt/app/ui_app/param_readers.hpp"

#include <cmath>
#include <numbers>

#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

const engine::ClipModel* find_active_object(const App& app) {
  if (!app.scene || !app.active_row || *app.active_row >= app.timeline_rows.size()) return nullptr;
  const std::string& id = app.timeline_rows[*app.active_row].id;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*app.scene)) {
    if (clip.id == id) return &clip;
  }
  return nullptr;
}

std::optional<Json> active_param_static_value(const App& app, std::string_view name) {
  const engine::ClipModel* object = find_active_object(app);
  if (object == nullptr) return std::nullopt;
  const auto found = object->properties.find(engine::model_param_key(*object, name));
  if (found == object->properties.end()) return std::nullopt;
  return found->second.static_value;
}

std::optional<Json> stored_param_value_at(const engine::ClipModel& object, std::string_view key, double frame) {
  const auto found = object.properties.find(std::string(key));
  if (found == object.properties.end()) return std::nullopt;
  if (!found->second.keyframes.empty()) {
    if (auto sampled = engine::sample_keyframes_at(found->second.keyframes, frame, engine::ScalarHint::unset)) {
      return sampled;
    }
  }
  return found->second.static_value;
}

std::optional<Json> param_value_or_stored_at(const engine::ClipModel& object, double frame, std::string_view name) {
  return stored_param_value_at(object, engine::model_param_key(object, name), frame);
}

std::optional<Json> param_value_or_pair_at(const engine::ClipModel* object, std::string_view name, double frame) {
  if (object == nullptr) return std::nullopt;
  const auto pair = engine::center_pair_keys(*object, name);
  if (!pair) return stored_param_value_at(*object, engine::model_param_key(*object, name), frame);
  const auto x = stored_param_value_at(*object, pair->first, frame);
  const auto y = stored_param_value_at(*object, pair->second, frame);
  if (!x || !y || !x->is_number() || !y->is_number()) return std::nullopt;
  return Json::array({x->get<double>(), y->get<double>()});
}

std::optional<Json> keyframe_value_at(const Json& keyframes, double frame) {
  if (!keyframes.is_array()) return std::nullopt;
  for (const Json& key : keyframes) {
    const Json* at = find_member(key, "frame");
    if (at == nullptr || !at->is_number()) continue;
    if (std::abs(at->get<double>() - frame) < 1e-6) {
      const Json* value = find_member(key, "value");
      return value != nullptr ? *value : Json(nullptr);
    }
  }
  return std::nullopt;
}

double text_box_size_value(const Json* properties, const App& app, std::string_view suffix, std::string_view name) {
  if (properties != nullptr && properties->is_object()) {
    for (const auto& [key, property] : properties->items()) {
      if (!key.ends_with(suffix) && key != name) continue;
      const Json* value = find_member(property, "static");
      if (value == nullptr) value = find_member(property, "staticValue");
      if (value == nullptr) value = &property;
      if (value->is_number()) return value->get<double>();
      break;
    }
  }
  if (app.selected_clip_json) {
    if (const Json* text_props = find_member(*app.selected_clip_json, "textProps")) {
      if (const Json* value = find_member(*text_props, name); value && value->is_number()) return value->get<double>();
    }
  }
  return 0.5;
}

std::int64_t reply_audio_count(const Json& report) {
  const Json* audio = find_member(report, "audio");
  if (audio == nullptr) return 0;
  if (audio->is_number_unsigned()) {
    const auto value = audio->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(INT64_MAX) ? static_cast<std::int64_t>(value) : 0;
  }
  return audio->is_number_integer() ? audio->get<std::int64_t>() : 0;
}

bool is_position_param_name(std::string_view key) {
  const auto dot = key.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? key : key.substr(dot + 1);
  for (std::string_view name : {"center", "centerX", "centerY", "position", "positionX", "positionY"}) {
    if (last == name) return true;
  }
  return false;
}

Json pair_param_json(std::optional<std::size_t> component, std::array<double, 2> pair) {
  if (component) return pair[*component == 0 ? 0 : 1];
  return Json::array({pair[0], pair[1]});
}

Json static_property_json(const Json& value) {
  Json property = Json::object();
  property["keyframes"] = Json::array();
  property["static"] = value;
  return property;
}

Json rect_json_array(float x, float y, float width, float height) {
  return Json::array(
      {static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height)});
}

Json canvas_point_to_center(double pivot_x, double pivot_y, double scale_x, double scale_y, double aspect,
                            double angle_degrees, double x, double y) {
  const double theta = angle_degrees * std::numbers::pi / 180.0;
  const double u = (x - pivot_x) * scale_x;
  const double v = (y - pivot_y) * scale_y / aspect;
  const double rx = u * std::cos(theta) - v * std::sin(theta) + pivot_x;
  const double ry = (v * std::cos(theta) + u * std::sin(theta)) * aspect + pivot_y;
  // A non-finite number cannot be a JSON number: the point stays where the pivot is.
  if (!std::isfinite(rx) || !std::isfinite(ry)) return Json::array({pivot_x, pivot_y});
  return Json::array({rx, ry});
}

}  // namespace lt::app
