#pragma once
// The design key schema rows of the thirteen shape, stroke and trim keys (strokeSoftEdge has no
// row of its own).
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

// {resolve, afterEffects}.
[[nodiscard]] Json host_status_pair(std::string_view resolve, std::string_view after_effects);

// One row: name, unit, accepts, default, range, animatable, internal, appliesTo, kelve,
// deprecatedNames (empty), status ("stable").
[[nodiscard]] Json shape_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value,
                                    Json range, std::string_view internal, std::string_view applies_to, Json kelve);

// The thirteen rows, borderRadius to trimOffset.
[[nodiscard]] Json shape_schema_rows();

}  // namespace lt::units
