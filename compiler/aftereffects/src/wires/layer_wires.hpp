#pragma once
// The live links of one layer as its plan "wires": one expression per After Effects property.
#include <vector>

#include "lt/units/json.hpp"
#include "wires/expression_text.hpp"

namespace lt::ae {

struct LayerWires {
  Json entries = Json::array();
  // Links whose numbers are not finite: no expression is written for them; the caller bakes.
  std::vector<LayerWireLink> not_live;
};

[[nodiscard]] LayerWires build_layer_wires(const WireContext& ctx, const std::vector<LayerWireLink>& links);
[[nodiscard]] LocalRead read_target_local(std::string_view target, const WireContext& ctx);

}  // namespace lt::ae
