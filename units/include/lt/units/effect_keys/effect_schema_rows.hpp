#pragma once
// The design key schema rows of the 23 effect keys.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

// One row: name, unit, accepts, default, range, animatable (false for mixBlendMode, filter, mask
// and clipPath), internal, appliesTo, kelve (from effect_fidelity), deprecatedNames (empty), status.
[[nodiscard]] Json effect_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value,
                                     Json range, std::string_view internal, std::string_view applies_to);

// The 23 rows, blur to feather.
[[nodiscard]] Json effect_schema_rows();

}  // namespace lt::units
