#pragma once
// Reading keyframe members the same way from a JSON key and from a typed `Keyframe`, so the
// sampler has one code path and typed keys sample exactly as their JSON forms would.
#include <cmath>
#include <optional>
#include <string_view>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/keyframe.hpp"
#include "lt/units/json.hpp"

namespace lt::engine::detail {

[[nodiscard]] const Json& null_json();
// The member of an object, or nullptr when the value is not an object or lacks it.
using lt::find_member;
// Any JSON number as a double; `fallback` for anything else (or a missing member).
using fields::number_or;
[[nodiscard]] bool is_true(const Json* value);
[[nodiscard]] bool text_equals(const Json* value, std::string_view text);
// Sets a member in place when present, else appends it; nothing when the value is not an object.
void set_member(Json& object, std::string_view name, Json value);

[[nodiscard]] inline double key_frame(const Json& key) { return number_or(find_member(key, "frame"), 0.0); }
// A typed key's frame as its JSON form reads back (a non-finite number is written as null).
[[nodiscard]] inline double key_frame(const Keyframe& key) { return std::isfinite(key.frame) ? key.frame : 0.0; }

[[nodiscard]] inline const Json& key_value(const Json& key) {
  const Json* value = find_member(key, "value");
  return value ? *value : null_json();
}
[[nodiscard]] inline const Json& key_value(const Keyframe& key) { return key.value; }

[[nodiscard]] inline bool key_is_hold(const Json& key) { return text_equals(find_member(key, "easing"), "Hold"); }
[[nodiscard]] inline bool key_is_hold(const Keyframe& key) { return key.easing == "Hold"; }

[[nodiscard]] inline EaseCurve key_ease(const Json& key) { return read_custom_ease(key); }
[[nodiscard]] EaseCurve key_ease(const Keyframe& key);

[[nodiscard]] std::optional<Vec2> handle_of(const Json* member);
[[nodiscard]] std::optional<Vec2> typed_handle(const std::optional<Vec2>& handle);

[[nodiscard]] inline std::optional<Vec2> key_spatial_in(const Json& key) {
  return handle_of(find_member(key, "spatialIn"));
}
[[nodiscard]] inline std::optional<Vec2> key_spatial_out(const Json& key) {
  return handle_of(find_member(key, "spatialOut"));
}
[[nodiscard]] inline std::optional<Vec2> key_spatial_in(const Keyframe& key) { return typed_handle(key.spatial_in); }
[[nodiscard]] inline std::optional<Vec2> key_spatial_out(const Keyframe& key) { return typed_handle(key.spatial_out); }

[[nodiscard]] inline bool key_uniform(const Json& key) { return is_true(find_member(key, "spatialUniform")); }
[[nodiscard]] inline bool key_uniform(const Keyframe& key) { return key.spatial_uniform; }

[[nodiscard]] double aspect_or_one(const Json* member);
[[nodiscard]] inline double key_aspect(const Json& key) { return aspect_or_one(find_member(key, "spatialAspect")); }
[[nodiscard]] inline double key_aspect(const Keyframe& key) {
  return key.spatial_aspect && std::isfinite(*key.spatial_aspect) && *key.spatial_aspect > 0.0 ? *key.spatial_aspect
                                                                                               : 1.0;
}

}  // namespace lt::engine::detail
