#include <cmath>

#include "lt/units/stored/exact_numbers.hpp"
#include "lt/units/stored/stored_comps.hpp"
#include "stored_depth.hpp"

namespace lt::units {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double number_value(const Json& params, std::string_view name, double fallback) {
  const auto param = params.find(name);
  if (param == params.end() || !param->is_object()) return fallback;
  const auto value = param->find("value");
  return (value != param->end() && value->is_number()) ? value->get<double>() : fallback;
}

double scale_element(const Json& params, std::size_t index) {
  const auto scale = params.find("scale");
  if (scale == params.end() || !scale->is_object()) return 1.0;
  const auto value = scale->find("value");
  if (value == scale->end() || !value->is_array() || value->size() <= index || !(*value)[index].is_number()) return 1.0;
  return (*value)[index].get<double>();
}

void offset_point_pair(double ox, double oy, Json& value) {
  if (!value.is_array() || value.size() != 2) return;
  const double x = value[0].is_number() ? value[0].get<double>() : 0.0;
  const double y = value[1].is_number() ? value[1].get<double>() : 0.0;
  value[0] = json_number_of(x + ox);
  value[1] = json_number_of(y + oy);
}

// Moves the centre of one placement entry of an object that shows the resized composition.
bool offset_placement(Json& placement, double dw, double dh) {
  const auto params_at = placement.find("params");
  if (params_at == placement.end() || !params_at->is_object()) return false;
  Json& params = *params_at;
  const double u = number_value(params, "scaleUniform", 1.0);
  const double s0 = scale_element(params, 0);
  const double s1 = scale_element(params, 1);
  const double sx = number_value(params, "scaleX", 1.0);
  const double sy = number_value(params, "scaleY", 1.0);
  const double r = number_value(params, "rotate", 0.0) * kRadiansPerDegree;
  const auto center_at = params.find("center");
  if (center_at == params.end()) return false;
  const double x = s0 * sx * u * (dw * 0.5);
  const double y = s1 * sy * u * (dh * 0.5);
  const double ox = x * std::cos(r) - y * std::sin(r);
  const double oy = x * std::sin(r) + y * std::cos(r);
  Json& center = *center_at;
  if (!center.is_object()) return true;
  if (const auto value = center.find("value"); value != center.end()) offset_point_pair(ox, oy, *value);
  if (const auto keys = center.find("keys"); keys != center.end() && keys->is_array()) {
    for (auto& key : *keys) {
      if (!key.is_object()) continue;
      if (const auto value = key.find("value"); value != key.end()) offset_point_pair(ox, oy, *value);
    }
  }
  center.erase("x-raw");
  center.erase("x-int");
  return true;
}

void offset_nested_comp_centers(Json& value, std::string_view comp_id, double dw, double dh, bool& changed) {
  if (value.is_array()) {
    for (auto& element : value) offset_nested_comp_centers(element, comp_id, dw, dh, changed);
    return;
  }
  if (!value.is_object()) return;
  const auto comp = value.find("comp");
  const auto stack = value.find("stack");
  if (comp != value.end() && comp->is_string() && comp->get_ref<const std::string&>() == comp_id && stack != value.end() &&
      stack->is_object()) {
    if (const auto transform = stack->find("transform"); transform != stack->end() && transform->is_array()) {
      for (auto& entry : *transform) {
        if (!entry.is_object()) continue;
        const auto cap = entry.find("cap");
        if (cap == entry.end() || !cap->is_string() || cap->get_ref<const std::string&>() != "transform.placement") continue;
        if (offset_placement(entry, dw, dh)) changed = true;
      }
    }
  }
  for (auto& member : value) offset_nested_comp_centers(member, comp_id, dw, dh, changed);
}

// The stored composition of a scene, unless the scene can only be kept whole.
std::optional<Json> storable_comp(const Json& scene) {
  if (json_nests_deeper_than(scene, kMaxJsonDepth)) return std::nullopt;
  Json comp = store_comp(scene);
  const auto legacy = comp.find("x-legacy");
  if (legacy != comp.end() && legacy->is_object() && legacy->contains("scene")) return std::nullopt;
  return comp;
}

}  // namespace

std::optional<Json> resize_scene_frame(const Json& scene, double new_width, double new_height) {
  // A size of zero or less would be read back as 1920 by 1080 and scale everything wrongly.
  if (!(std::isfinite(new_width) && new_width > 0.0 && std::isfinite(new_height) && new_height > 0.0)) return std::nullopt;
  auto comp = storable_comp(scene);
  if (!comp) return std::nullopt;
  (*comp)["width"] = new_width;
  (*comp)["height"] = new_height;
  return read_stored_comp(*comp);
}

std::optional<Json> shift_nested_comp_objects(const Json& scene, std::string_view comp_id, double width_change,
                                              double height_change) {
  auto comp = storable_comp(scene);
  if (!comp) return std::nullopt;
  bool changed = false;
  offset_nested_comp_centers(*comp, comp_id, width_change, height_change, changed);
  if (!changed) return std::nullopt;
  return read_stored_comp(*comp);
}

}  // namespace lt::units
