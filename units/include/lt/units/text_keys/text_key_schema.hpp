#pragma once
// The design key schema rows of the ten text keys.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

// One row: name, unit, accepts, default, range, animatable (fontSize, letterSpacing and lineHeight
// only), internal, deprecatedNames, status ("stable"), appliesTo (["text"]).
[[nodiscard]] Json text_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value,
                                   Json range, std::string_view internal, Json deprecated_names);

// The ten rows, fontSize to overflow.
[[nodiscard]] Json text_key_schema();

}  // namespace lt::units
