#pragma once
// A shape's stored design values read back as the CSS-like values a user or agent would write:
// lengths in px, percentages as text, CSS keywords, the dash pattern and gradients as text.
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"
#include "lt/units/shape_keys/shape_key_setter.hpp"

namespace lt::units {

// borderRadius | sides | points, innerRadius, softEdge, the stroke members, the trim members, fill,
// stroke: each only where it applies. Empty for an object that is not a shape. Never fails.
[[nodiscard]] Json stroke_design_values(const ShapeDesignValues& values);

// "<#colour> <p>%" of one stored stop at position p (fraction); nothing without three finite colour numbers.
[[nodiscard]] std::optional<std::string> gradient_stop_css(const Json& stop, double position);
[[nodiscard]] std::optional<std::vector<std::string>> collect_radial_stop_css(const Json& stops);
// Positions remapped from the stored segment of `segment_px` onto the CSS line of `line_px`.
[[nodiscard]] std::optional<std::vector<std::string>> collect_linear_stop_css(const Json& stops, double segment_px,
                                                                              double line_px);

}  // namespace lt::units
