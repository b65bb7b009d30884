#pragma once
// Small fixed pieces shared by the effect-graph expansions: a gamma GamutConvert, a vertical flip,
// the tint Custom tool's expressions, the number maps from node params to Fusion inputs, and
// lookups over a node graph's links.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

[[nodiscard]] std::string write_gamut_convert_tool(const std::string& name, const std::string& source,
                                                   double remove_gamma, double add_gamma, double x, double y);
[[nodiscard]] std::string write_flip_transform_tool(const std::string& name, const std::string& source, double x,
                                                    double y);

// The tint Custom tool: setups 1-6, intermediates 1-4, then the red, green and blue results.
struct TintExpressions {
  std::array<std::string, 6> setups;
  std::array<std::string, 4> intermediates;
  std::array<std::string, 3> channels;
};
[[nodiscard]] TintExpressions write_tint_expressions();

using NumberMap = std::function<double(const std::vector<double>&)>;
// The formula's value with the element at `index` replaced by v.
[[nodiscard]] double substitute_and_evaluate(std::vector<double> values, size_t index, const NumberMap& formula,
                                             double v);

[[nodiscard]] double noise_displacement_x(double v);
[[nodiscard]] double noise_displacement_y(double v);
[[nodiscard]] double noise_size_x(double v);
[[nodiscard]] double noise_size_y(double v);
[[nodiscard]] double map_displacement_x(double v);
[[nodiscard]] double map_displacement_y(double v);
// a, w, t: amount, channel weight, angle in degrees; s the fringe scale; W, H the frame size.
[[nodiscard]] double chromatic_size(double a, double w, double s);
[[nodiscard]] double chromatic_centre_x(double a, double w, double t);
[[nodiscard]] double chromatic_centre_y(double a, double w, double t, double width, double height);

// The first link of `_param_links` whose "to" is exactly "{node}.{key}".
[[nodiscard]] std::optional<Json> find_connection_to(const Json& param_links, const std::string& node,
                                                     const std::string& key);
[[nodiscard]] std::vector<std::string> json_string_list(const Json* value);

// "({text}) * {m} + {c}", dropping the parts that change nothing.
[[nodiscard]] std::string wrap_mul_add_expression(const std::string& text, double multiplier, double addend);
[[nodiscard]] std::optional<std::string> scale_optional_expression(const std::optional<std::string>& text,
                                                                   double multiplier, double addend);

}  // namespace lt::fusion
