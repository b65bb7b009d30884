#pragma once
// Stored property values and keyframes: an editing property {"keyframes": [...], "static": v}
// under its flat key as {"value", "x-order", "keys", "x-arrive"}, each key {"at", "value",
// "x-leave", "x-order", "ease", "x-ease"}. The stored "ease" sits on the key where a segment
// starts; the editing "easing" on the keyframe where it ends, so the first easing lives in "x-arrive".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/stored/stored_context.hpp"

namespace lt::units {

// One parameter value by its kind (0..4 here, 5..16 through value_to_stored). None when it
// cannot be said in the stored form.
[[nodiscard]] std::optional<Json> encode_param_value(ConversionKind kind, const Json& value, const StoredValueContext& context);
[[nodiscard]] std::optional<Json> decode_param_value(ConversionKind kind, const Json& stored, const StoredValueContext& context);

// The whole property; none for anything but {"keyframes": [...], "static": v} with keyframes made
// only of frame, value, easing, customEase and leaveEase (spatial tangents make it unstorable).
[[nodiscard]] std::optional<Json> store_property_value(const Json& property, ConversionKind kind, const StoredValueContext& context);
// The inverse; ignores "x-raw" and "x-int" (the object reader handles them).
[[nodiscard]] std::optional<Json> read_stored_property(const Json& stored, ConversionKind kind, const StoredValueContext& context);

// Adds "easing" (and "customEase" for a curve) to `keyframe` from a stored ease text and the
// optional "x-ease" name. False when the text is outside the vocabulary.
[[nodiscard]] bool ease_from_stored(std::string_view ease, const std::string* name, Json& keyframe);

// None when the object's members stand in canonical order (the canonical names it has, in that
// order); otherwise the array of its member names.
[[nodiscard]] std::optional<Json> member_order_note(const Json& object, const std::vector<std::string_view>& canonical);

// "cubic-bezier(x1, y1, x2, y2)"; none when a number is not finite.
[[nodiscard]] std::optional<std::string> cubic_bezier_text(double x1, double y1, double x2, double y2);
// Reads "cubic-bezier(a, b, c, d)" with exactly ", " between finite numbers.
[[nodiscard]] std::optional<std::array<double, 4>> read_cubic_bezier_text(std::string_view text);
// " / a".
[[nodiscard]] std::optional<std::string> alpha_suffix_text(double a);

// Every number inside value, depth first, in member and element order (pointers into value).
// False when the value nests deeper than the JSON depth limit.
[[nodiscard]] bool collect_value_numbers(const Json& value, std::vector<const Json*>& numbers);

}  // namespace lt::units
