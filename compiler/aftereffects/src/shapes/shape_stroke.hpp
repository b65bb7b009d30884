#pragma once
// The shape record's stroke (colour, opacity, width, cap, join, dashes, gradient, alignment) and trim.
#include <optional>

#include "gradients/plan_gradients.hpp"
#include "plan/plan_build.hpp"

namespace lt::ae {

void write_shape_stroke(Json& shape, const Json& object, const Json& geometry, const std::optional<ShapeBox>& box,
                        const PlanFrame& frame, double frame_offset, Json& report, std::string_view subject);
void write_shape_trim(Json& shape, const Json& object, const Json& geometry, const PlanFrame& frame,
                      double frame_offset, Json& report, std::string_view subject);
[[nodiscard]] std::optional<double> measure_outline_length(const Json& geometry);
[[nodiscard]] std::optional<double> trim_start_offset(const Json& geometry);

}  // namespace lt::ae
