#include "lt/fusion/splines.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/fusion/number_format.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

constexpr SplineColour kXColour{255, 0, 255};
constexpr SplineColour kYColour{0, 255, 255};

std::string frame_text(double frame) {
  if (std::isfinite(frame) && frame == std::trunc(frame)) return plain_decimal_text(frame == 0.0 ? 0.0 : frame);
  return format_fusion_number(frame);
}

std::string spline_source_entry(const std::string& input, const std::string& spline) {
  return write_fusion_input(input, connect_input_to_source(spline, "Value"), 4);
}

}  // namespace

std::string write_spline_keyframes(std::vector<PreparedKey> keys, bool locked_y) {
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    const PreparedKey& key = keys[i];
    std::string parts = format_fusion_number(key.value);
    if (key.lh)
      parts += fmt::format(", LH = {{ {}, {} }}", format_fusion_number(key.lh->x), format_fusion_number(key.lh->y));
    if (key.rh)
      parts += fmt::format(", RH = {{ {}, {} }}", format_fusion_number(key.rh->x), format_fusion_number(key.rh->y));
    std::vector<std::string> flags;
    if (key.step_in) flags.emplace_back("StepIn = true");
    if (key.step_out) flags.emplace_back("StepOut = true");
    if (locked_y) flags.emplace_back("LockedY = true");
    if (!flags.empty()) parts += fmt::format(", Flags = {{ {} }}", fmt::join(flags, ", "));
    if (i > 0) out += "\n";
    out += fmt::format("\t\t\t\t[{}] = {{ {} }}{}", frame_text(key.frame), parts, i + 1 < keys.size() ? "," : "");
  }
  return out;
}

std::string write_bezier_spline(const std::string& name, SplineColour colour, const std::vector<PreparedKey>& keys) {
  return fmt::format(
      "\t\t{} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = {}, Green = {}, Blue = {} }},\n\t\t\tKeyFrames = "
      "{{\n{}\n\t\t\t}}\n\t\t}},\n",
      name, colour.red, colour.green, colour.blue, write_spline_keyframes(keys, false));
}

std::string write_xy_path(const std::vector<PreparedKey>& x_keys, const std::vector<PreparedKey>& y_keys,
                          const std::string& path, const std::string& x_spline, const std::string& y_spline) {
  return write_xy_splines(x_keys, y_keys, path, x_spline, y_spline, std::nullopt, std::nullopt);
}

std::string write_xy_splines(const std::vector<PreparedKey>& x_keys, const std::vector<PreparedKey>& y_keys,
                             const std::string& path, const std::string& x_spline, const std::string& y_spline,
                             const std::optional<std::string>& x_expression,
                             const std::optional<std::string>& y_expression) {
  const auto axis_input = [](const char* axis, const std::vector<PreparedKey>& keys, const std::string& spline,
                             const std::optional<std::string>& expression) {
    if (!expression) return spline_source_entry(axis, spline);
    const double first = keys.empty() ? 0.5 : keys.front().value;
    return write_fusion_input(axis, ExpressionBinding{*expression, InputValue(first)}, 4);
  };
  std::string out = fmt::format(
      "\t\t{} = XYPath {{\n\t\t\tDrawMode = \"ModifyOnly\",\n\t\t\tCtrlWZoom = false,\n"
      "\t\t\tInputs = {{\n",
      path);
  out += axis_input("X", x_keys, x_spline, x_expression);
  out += axis_input("Y", y_keys, y_spline, y_expression);
  out += "\t\t\t},\n\t\t},\n";
  if (!x_expression) out += write_bezier_spline(x_spline, kXColour, x_keys);
  if (!y_expression) out += write_bezier_spline(y_spline, kYColour, y_keys);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string connect_input_to_value(const std::string& input, const std::string& modifier) {
  std::string out = spline_source_entry(input, modifier);
  out.pop_back();
  return out;
}

}  // namespace lt::fusion
