#pragma once
// The ten placement design keys (x, y, width, height, rotate, scale, opacity, transformOrigin,
// fill, stroke): their slots, table rows, the reserved 3D names, the unsupported skew names and
// the deprecated old names. Names are compared byte for byte and case-sensitively.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

inline constexpr std::size_t kPlacementKeyCount = 10;
inline constexpr std::uint8_t kNoPlacementSlot = 255;

// One row of the placement key table.
struct PlacementKeyRow {
  std::string_view name;
  std::string_view unit;
  std::span<const std::string_view> accepts;
  Json default_value;         // null, a whole number or a string
  Json range;                 // null, or [0, null] / [0, 1]
  std::string_view internal;  // the stored mapping, published as written
  std::span<const std::string_view> old_names;
};

// The ten rows in slot order.
[[nodiscard]] std::span<const PlacementKeyRow, kPlacementKeyCount> placement_key_rows();

struct ReservedKeyRow {
  std::string_view name;
  std::string_view unit;
};
struct UnsupportedKeyRow {
  std::string_view name;
  std::string_view reason;
};
struct DeprecatedKeyRow {
  std::string_view name;
  std::string_view use;
};
[[nodiscard]] std::span<const ReservedKeyRow> reserved_placement_keys();        // z ... backfaceVisibility
[[nodiscard]] std::span<const UnsupportedKeyRow> unsupported_placement_keys();  // skew, skewX, skewY
[[nodiscard]] std::span<const DeprecatedKeyRow> deprecated_placement_keys();    // 13 old names in order

inline constexpr std::string_view kRemovedIn = "the release after next";

// Slot 0..9 of a placement key; 255 for every other name.
[[nodiscard]] std::uint8_t design_key_slot(std::string_view name);

// The refusal for a reserved or unsupported name; nothing for every other name.
[[nodiscard]] std::optional<DesignRefusal> placement_key_info(std::string_view name);

// {key, deprecated: true, use, removedIn} for an old name of the table (exact); nothing otherwise.
[[nodiscard]] std::optional<Json> deprecated_key_notice(std::span<const DeprecatedKeyRow> rows, std::string_view name);
// The notice for an old name of the deprecated placement table.
[[nodiscard]] std::optional<Json> deprecated_placement_key(std::string_view name);

// "<name>: <value> is outside 0..<hi>" with valid {range: [0.0, hi]}. An upper bound that is not
// finite is open: written null in the range, and the sentence says "is below 0".
[[nodiscard]] DesignRefusal out_of_range_refusal(std::string_view name, double value, double hi, const Json& example);

// One entry of a setter's change list: a transform.placement parameter name ("centerX", "angle",
// "size", "blend", "anchor" ...) or an entry cap and parameter ("shape.fill.color"), and its new value.
struct StoredChange {
  std::string key;
  Json value;

  friend bool operator==(const StoredChange&, const StoredChange&) = default;
};

[[nodiscard]] StoredChange stored_change(std::string_view key, const Json& value);

// {key, value} in this order: the example form of refusals that name another key to use.
[[nodiscard]] Json key_value_example(std::string_view key, const Json& value);

}  // namespace lt::units
