#pragma once
// The design key schema rows of the ten text keys.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lt/units/design/placement_keys.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// One row: name, unit, accepts, default, range, animatable (fontSize, letterSpacing and lineHeight
// only), internal, deprecatedNames, status ("stable"), appliesTo (["text"]).
[[nodiscard]] Json text_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value,
                                   Json range, std::string_view internal, Json deprecated_names);

// The ten rows, fontSize to overflow.
[[nodiscard]] Json text_key_schema();

// {key, deprecated: true, use, removedIn} for one of the 14 old text key names (exact); nothing otherwise.
// The 14 old text key names with what to use instead, in order.
[[nodiscard]] std::span<const DeprecatedKeyRow> deprecated_text_keys();
[[nodiscard]] std::optional<Json> deprecated_text_key(std::string_view name);

// fontSize (0) ... whiteSpace (8); overflow for 9 and every index above.
[[nodiscard]] std::string_view text_key_name(std::uint8_t index);

}  // namespace lt::units
