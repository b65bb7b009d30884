#pragma once
// CSS linear-gradient() and radial-gradient() text for a shape's fill or stroke, turned into the
// stored gradient {mode, start, end, stops}: points as fractions of the object's box (y down),
// stop colours in linear light. And back: a stored gradient as CSS text.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"
#include "lt/units/shape_keys/shape_key_setter.hpp"

namespace lt::units {

struct ParsedGradient {
  Json notes;   // {angle | radialShape[, circleOnNonSquareBox][, afterEffects], interpolation}
  Json stored;  // {mode, start, end, stops}
};

// A string that, without leading white space and A-Z lowered, starts "linear-gradient(" or
// "radial-gradient(".
[[nodiscard]] bool is_gradient_text(const Json& value);

// The value is neither "none" nor a gradient: the caller treats it as a colour.
struct NotAGradient {};
using GradientPaintAnswer = std::variant<NotAGradient, ShapeKeyWrites, DesignRefusal>;

// `key` is "fill" (the shape.fill entry) or anything else (shape.stroke).
[[nodiscard]] GradientPaintAnswer set_gradient_paint(std::string_view key, const Json& value,
                                                     const ShapeDesignValues& values);

[[nodiscard]] DesignResult<ParsedGradient> parse_css_gradient(const Json& value, double box_width,
                                                              double box_height);

// left/top 0, center 0.5, right/bottom 1, else a % or px length of `side`.
[[nodiscard]] DesignResult<double> radial_position_fraction(std::string_view token, double side);

[[nodiscard]] DesignRefusal bad_gradient_refusal(std::string_view message);

struct ResolvedStop {
  double position = 0;
  double red = 0;  // linear light
  double green = 0;
  double blue = 0;
  double alpha = 1;
};
[[nodiscard]] Json gradient_stops_json(const std::vector<ResolvedStop>& stops);

// The CSS text of a stored gradient on a box of the given size; nothing when it has no CSS form
// (malformed, a linear segment off the box centre, a stop without a usable colour).
[[nodiscard]] std::optional<std::string> gradient_to_css(const Json& gradient, double box_width, double box_height);

}  // namespace lt::units
