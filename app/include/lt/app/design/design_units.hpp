#pragma once
// The units design values show paint, trim, shape-geometry and effect parameters in: a stored value
// is shown as value x scale + offset, in px, %, ° or plain. Two fixed tables, asked by the design-value
// formatter before its own rules; names are matched exactly.
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/design/object_design_values.hpp"

namespace lt::app {

struct UnitConversion {
  std::string unit;  // "px", "%", "°" or empty
  double scale = 1;
  double offset = 0;
  double third = 0;   // read by the formatter beside the scale
  double fourth = 0;

  friend bool operator==(const UnitConversion&, const UnitConversion&) = default;
};

// Paint, trim and shape-geometry parameters of a cap ("trim", "shape.stroke", ...).
[[nodiscard]] std::optional<UnitConversion> paint_param_unit(const units::ObjectDesignValues& values,
                                                             std::string_view cap, std::string_view param);
// Parameters of an effect kind ("blur", "shadow", ...).
[[nodiscard]] std::optional<UnitConversion> effect_param_unit(const units::ObjectDesignValues& values,
                                                              std::string_view kind, std::string_view param);

}  // namespace lt::app
