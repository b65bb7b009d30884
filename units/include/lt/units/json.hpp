#pragma once
// The one JSON type of the program and the helpers every layer shares.
//
// Objects keep their members in insertion order; member order is part of a value's identity.
// All JSON text the program writes goes through compact_json_text / pretty_json_text, so number
// text is the same everywhere: shortest round-trip digits, and a float keeps its fraction ("12.0").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lt/units/result.hpp"

namespace lt {

using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects accepted from outside text.
inline constexpr int kMaxJsonDepth = 64;

// Parses outside text; refuses invalid text and nesting deeper than max_depth with one sentence.
[[nodiscard]] Result<Json> parse_json(std::string_view text, int max_depth = kMaxJsonDepth);

// Text without white space. Invalid UTF-8 in strings is replaced, never thrown on.
[[nodiscard]] std::string compact_json_text(const Json& value);
// Indented text for files people read.
[[nodiscard]] std::string pretty_json_text(const Json& value, int indent = 2);

// Equality of compact texts: same members in the same order, and numbers equal in value and kind
// (the integer 1 and the float 1.0 differ, as do 0.0 and -0.0).
[[nodiscard]] bool strict_equal(const Json& a, const Json& b);

// Removes `name` from an object by moving its last member into the removed place (the editing
// document's removal order). Gives false when the value is not an object or has no such member.
bool remove_member_moving_last(Json& object, std::string_view name);

// RFC 6901 pointer lookup without exceptions; nullptr when the pointer is malformed or names nothing.
[[nodiscard]] const Json* json_at_pointer(const Json& root, std::string_view pointer);
[[nodiscard]] Json* json_at_pointer(Json& root, std::string_view pointer);
// The member `name` of an object; nullptr for a missing member or a value that is not an object.
[[nodiscard]] const Json* find_member(const Json& object, std::string_view name);
[[nodiscard]] Json* find_member(Json& object, std::string_view name);
// Escapes one member name or index as a pointer token ("a/b" -> "a~1b").
[[nodiscard]] std::string json_pointer_token(std::string_view name);

// A deep copy; objects keep their member order.
[[nodiscard]] inline Json clone_json_value(const Json& value) { return value; }
// The names of an object's members in their order, as an array of strings (empty for non-objects).
[[nodiscard]] Json member_names(const Json& object);
// The object's members rearranged by a saved list of names: listed names first (first listing
// wins, unknown names and non-strings passed over), then the rest in their order. A non-array
// order gives a copy.
[[nodiscard]] Json reorder_members(const Json& object, const Json& order);
// The same, moving the members out of an object the caller gives up (no deep copies).
[[nodiscard]] Json reorder_members(Json&& object, const Json& order);

// Numbers written back to commands and agents: round(v * 1e6) / 1e6 with halves away from zero,
// zero written as 0.0 (never -0.0), a non-finite number as null. Always a float.
[[nodiscard]] Json six_decimal(double value);

}  // namespace lt
