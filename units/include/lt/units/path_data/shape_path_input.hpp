#pragma once
// object.path in pixels: SVG path data (`d`) or `pointsPx` converted into the command's own stored
// form (points in frame fractions), with a report of what was read. Pure.
#include <optional>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

struct ShapePathInput {
  Json arguments;  // a copy: d and pointsPx gone, points, handles and closed set (the caller's closed wins)
  Json report;     // source, nodes, closed, space, d, [arcs], [boundsPx]
};

// None when there is nothing to convert (no object, or only the command's own `points`); a bad-path
// refusal for several forms at once or a path that does not read. W and H are the frame in px.
[[nodiscard]] DesignResult<std::optional<ShapePathInput>> shape_path_input(const Json& arguments, double frame_width,
                                                                           double frame_height);

}  // namespace lt::units
