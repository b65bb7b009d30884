#pragma once
// Outline and expand effects of a shape object as shape operations: the outline becomes a
// stroke in the fill's colour (trimmed for a partial stretch), expands an Offset Paths amount.
#include "plan/plan_build.hpp"

namespace lt::ae {

void apply_outline_effects(Json& shape, const Json& object, const PlanFrame& frame, Json& report,
                           std::string_view subject);

}  // namespace lt::ae
