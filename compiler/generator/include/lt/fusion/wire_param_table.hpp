#pragma once
// The params that links may drive on an object's own tools (transform, merge, Text+ and shape), with
// the members that hold their keys and still values and the colour of the spline that keys them.
#include <optional>
#include <span>
#include <string_view>

#include "lt/fusion/splines.hpp"

namespace lt::fusion {

struct WireParamRow {
  std::string_view id;
  std::string_view tool_kind;  // "transform", "merge", "text" or "shape"
  std::string_view input;
  std::string_view keyframes_member;
  std::optional<std::string_view> value_member;
  SplineColour colour;
  std::optional<double> fallback;  // Fusion's own default of the input
};

[[nodiscard]] std::span<const WireParamRow> wire_param_table();
[[nodiscard]] const WireParamRow* find_wire_param_row(std::string_view id);

}  // namespace lt::fusion
