#pragma once
// One list of payload objects as the layers of one comp: link sources built first, then masks,
// mattes, merge operators and copies in list order, parenting last.
#include <vector>

#include "plan/plan_build.hpp"

namespace lt::ae {

// `objects` is a JSON array (anything else counts as empty). Layers run bottom up.
[[nodiscard]] Json build_object_layers(const PlanFrame& frame, PlanBuild& build, const Json& objects);

// The Gaussian blur that draws a soft edge of `soft_edge` comp widths; axis 2 is horizontal,
// 3 vertical, 0 both.
[[nodiscard]] Json soft_edge_blur_effect(double soft_edge, double comp_width, int axis);

}  // namespace lt::ae
