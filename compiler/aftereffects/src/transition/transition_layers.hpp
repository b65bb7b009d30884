#pragma once
// A transition group lowered into ordinary payload members and objects: keyed blends, sizes and
// centres on the sides (or on groups around them), additive blending, and wipe or iris mattes.
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::ae {

struct TransitionLayers {
  std::vector<Json> children;
  std::vector<std::string> notes;
};

[[nodiscard]] TransitionLayers build_transition_layers(const Json& transition, std::vector<Json> children, double width,
                                                       double height);
// The corner fraction of a rounded rectangle nearest the superellipse of exponent 6 with these half extents.
[[nodiscard]] double fit_box_iris_corner(double ax, double ay);

}  // namespace lt::ae
