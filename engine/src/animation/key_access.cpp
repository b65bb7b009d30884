#include "animation/key_access.hpp"

namespace lt::engine::detail {

const Json& null_json() {
  static const Json null_value;
  return null_value;
}

bool is_true(const Json* value) { return value && value->is_boolean() && value->get<bool>(); }

bool text_equals(const Json* value, std::string_view text) {
  return value && value->is_string() && value->get_ref<const std::string&>() == text;
}

void set_member(Json& object, std::string_view name, Json value) {
  if (!object.is_object()) return;
  if (Json* existing = find_member(object, name)) {
    *existing = std::move(value);
  } else {
    object[std::string(name)] = std::move(value);
  }
}

EaseCurve key_ease(const Keyframe& key) {
  if (key.custom_ease) {
    const EaseCurve& c = *key.custom_ease;
    // A non-finite handle is written as null, which makes the JSON list unusable.
    if (std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2)) return c;
  }
  return named_ease_curve(key.easing);
}

std::optional<Vec2> handle_of(const Json* member) {
  if (!member || !member->is_array() || member->size() != 2) return std::nullopt;
  const Json& x = (*member)[0];
  const Json& y = (*member)[1];
  if (!x.is_number() || !y.is_number()) return std::nullopt;
  Vec2 handle{x.get<double>(), y.get<double>()};
  if (!std::isfinite(handle.x) || !std::isfinite(handle.y)) return std::nullopt;
  if (handle.x == 0.0 && handle.y == 0.0) return std::nullopt;
  return handle;
}

std::optional<Vec2> typed_handle(const std::optional<Vec2>& handle) {
  if (!handle || !std::isfinite(handle->x) || !std::isfinite(handle->y)) return std::nullopt;
  if (handle->x == 0.0 && handle->y == 0.0) return std::nullopt;
  return handle;
}

double aspect_or_one(const Json* member) {
  double aspect = number_or(member, 1.0);
  return std::isfinite(aspect) && aspect > 0.0 ? aspect : 1.0;
}

}  // namespace lt::engine::detail
