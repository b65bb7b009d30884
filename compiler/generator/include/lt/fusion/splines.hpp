#pragma once
// Modifier tools that animate inputs: BezierSpline blocks with their KeyFrames rows, XYPath blocks
// over two splines (or expressions), and the input entry that reads a modifier's "Value".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lt/fusion/keyframes.hpp"

namespace lt::fusion {

struct SplineColour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// One row per key in ascending frame order (stable), joined by line feeds; the last row has no comma.
[[nodiscard]] std::string write_spline_keyframes(std::vector<PreparedKey> keys, bool locked_y);
[[nodiscard]] std::string write_bezier_spline(const std::string& name, SplineColour colour,
                                              const std::vector<PreparedKey>& keys);
// The XYPath and its two splines; ends with "\t\t}," and no line feed.
[[nodiscard]] std::string write_xy_path(const std::vector<PreparedKey>& x_keys, const std::vector<PreparedKey>& y_keys,
                                        const std::string& path, const std::string& x_spline,
                                        const std::string& y_spline);
// As write_xy_path, but an axis with an expression reads the expression in place of a spline.
[[nodiscard]] std::string write_xy_splines(const std::vector<PreparedKey>& x_keys,
                                           const std::vector<PreparedKey>& y_keys, const std::string& path,
                                           const std::string& x_spline, const std::string& y_spline,
                                           const std::optional<std::string>& x_expression,
                                           const std::optional<std::string>& y_expression);
// The input at four tabs reading the modifier's "Value"; ends with "}," and no line feed.
[[nodiscard]] std::string connect_input_to_value(const std::string& input, const std::string& modifier);

}  // namespace lt::fusion
