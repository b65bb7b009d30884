#pragma once
// A payload shape object as the plan's shape record: geometry, fill, then stroke and trim.
#include <optional>

#include "gradients/plan_gradients.hpp"
#include "plan/plan_build.hpp"

namespace lt::ae {

// The shape record, or none for an object without `shape` or of a kind not mapped (noted).
[[nodiscard]] std::optional<Json> build_shape_layer(const PlanFrame& frame, Json& report, std::string_view subject,
                                                    const Json& object, double frame_offset);

// The geometry record of the shape's kind; none (with a note) for a kind not mapped.
[[nodiscard]] std::optional<Json> build_shape_geometry(const PlanFrame& frame, Json& report, std::string_view subject,
                                                       const Json& object, double frame_offset);
// The box around the static geometry in layer pixels, when it has one.
[[nodiscard]] std::optional<ShapeBox> shape_box_of(const Json& geometry);
[[nodiscard]] std::optional<Json> build_fill_record(const PlanFrame& frame, Json& report, std::string_view subject,
                                                    const Json& object, const std::optional<ShapeBox>& box,
                                                    double frame_offset);

}  // namespace lt::ae
