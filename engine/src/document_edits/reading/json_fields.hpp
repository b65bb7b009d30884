#pragma once
// Forgiving member access on the editing document: a missing member or one of the wrong kind reads
// as absent, and nothing here throws. Writers keep member order (replace in place, else append).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::engine::fields {

[[nodiscard]] inline bool has_member(const Json& value, std::string_view name) {
  return find_member(value, name) != nullptr;
}

[[nodiscard]] inline const std::string* text(const Json* value) {
  return value != nullptr && value->is_string() ? value->get_ptr<const std::string*>() : nullptr;
}
[[nodiscard]] inline const std::string* text_member(const Json& value, std::string_view name) {
  return text(find_member(value, name));
}
[[nodiscard]] inline std::string text_or(const Json& value, std::string_view name, std::string_view fallback) {
  const std::string* found = text_member(value, name);
  return found != nullptr ? *found : std::string(fallback);
}

[[nodiscard]] inline std::optional<double> number(const Json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}
[[nodiscard]] inline std::optional<double> number_member(const Json& value, std::string_view name) {
  return number(find_member(value, name));
}
[[nodiscard]] inline double number_or(const Json& value, std::string_view name, double fallback) {
  return number_member(value, name).value_or(fallback);
}
[[nodiscard]] inline double number_or(const Json* value, double fallback) { return number(value).value_or(fallback); }

// Flags count only as the JSON value true.
[[nodiscard]] inline bool is_true(const Json& value, std::string_view name) {
  const Json* found = find_member(value, name);
  return found != nullptr && found->is_boolean() && found->get<bool>();
}

[[nodiscard]] inline const Json* array_member(const Json& value, std::string_view name) {
  const Json* found = find_member(value, name);
  return found != nullptr && found->is_array() ? found : nullptr;
}
[[nodiscard]] inline Json* array_member(Json& value, std::string_view name) {
  Json* found = find_member(value, name);
  return found != nullptr && found->is_array() ? found : nullptr;
}
[[nodiscard]] inline const Json* object_member(const Json& value, std::string_view name) {
  const Json* found = find_member(value, name);
  return found != nullptr && found->is_object() ? found : nullptr;
}
[[nodiscard]] inline Json* object_member(Json& value, std::string_view name) {
  Json* found = find_member(value, name);
  return found != nullptr && found->is_object() ? found : nullptr;
}

// Replaces the member where it stands, or appends it. The value must be an object.
inline void set_member(Json& object, std::string_view name, Json value) {
  object[std::string(name)] = std::move(value);
}

// The member, added at the end with `initial` when missing.
inline Json& ensure_member(Json& object, std::string_view name, Json initial) {
  auto it = object.find(std::string(name));
  if (it != object.end()) return *it;
  object[std::string(name)] = std::move(initial);
  return object[std::string(name)];
}

// Numbers computed by edits are floats; a value that is not finite is written as null.
[[nodiscard]] inline Json float_value(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// Element access on arrays without exceptions.
[[nodiscard]] inline const Json* element(const Json* array, std::uint64_t index) {
  if (array == nullptr || !array->is_array() || index >= array->size()) return nullptr;
  return &(*array)[static_cast<std::size_t>(index)];
}
[[nodiscard]] inline Json* element(Json* array, std::uint64_t index) {
  if (array == nullptr || !array->is_array() || index >= array->size()) return nullptr;
  return &(*array)[static_cast<std::size_t>(index)];
}

}  // namespace lt::engine::fields
