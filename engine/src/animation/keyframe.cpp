#include "lt/engine/animation/keyframe.hpp"

#include <cmath>

#include "animation/key_access.hpp"

namespace lt::engine {

using detail::find_member;

Json number_json(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

namespace {

std::optional<EaseCurve> read_four_numbers(const Json* member) {
  if (!member || !member->is_array() || member->size() != 4) return std::nullopt;
  const Json& c = *member;
  for (const Json& element : c) {
    if (!element.is_number()) return std::nullopt;
  }
  return EaseCurve{c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()};
}

Json pair_json(const Vec2& pair) { return Json::array({number_json(pair.x), number_json(pair.y)}); }

}  // namespace

Keyframe keyframe_from_json(const Json& key) {
  Keyframe typed;
  if (!key.is_object()) return typed;
  typed.frame = detail::key_frame(key);
  if (const Json* value = find_member(key, "value")) typed.value = *value;
  if (const Json* easing = find_member(key, "easing"); easing && easing->is_string()) {
    typed.easing = easing->get<std::string>();
  }
  typed.custom_ease = read_four_numbers(find_member(key, "customEase"));
  typed.spatial_in = detail::key_spatial_in(key);
  typed.spatial_out = detail::key_spatial_out(key);
  typed.spatial_uniform = detail::is_true(find_member(key, "spatialUniform"));
  typed.spatial_corner = detail::is_true(find_member(key, "spatialCorner"));
  if (const Json* aspect = find_member(key, "spatialAspect"); aspect && aspect->is_number()) {
    typed.spatial_aspect = aspect->get<double>();
  }
  typed.corner = detail::is_true(find_member(key, "corner"));
  return typed;
}

std::vector<Keyframe> keyframes_from_json(const Json& keys) {
  std::vector<Keyframe> typed;
  if (!keys.is_array()) return typed;
  typed.reserve(keys.size());
  for (const Json& key : keys) typed.push_back(keyframe_from_json(key));
  return typed;
}

Json keyframe_to_json(const Keyframe& key) {
  Json out = Json::object();
  out["frame"] = number_json(key.frame);
  out["value"] = key.value;
  out["easing"] = key.easing;
  if (key.custom_ease) out["customEase"] = ease_curve_json(*key.custom_ease);
  if (key.spatial_in) out["spatialIn"] = pair_json(*key.spatial_in);
  if (key.spatial_out) out["spatialOut"] = pair_json(*key.spatial_out);
  if (key.spatial_uniform) out["spatialUniform"] = true;
  if (key.spatial_corner) out["spatialCorner"] = true;
  if (key.spatial_aspect) out["spatialAspect"] = number_json(*key.spatial_aspect);
  return out;
}

Json keyframes_to_json(std::span<const Keyframe> keys) {
  Json out = Json::array();
  for (const Keyframe& key : keys) out.push_back(keyframe_to_json(key));
  return out;
}

}  // namespace lt::engine
