// Stroke dashes, caps and trims: the trim window held by controller outlines, each dash clipped to it.
#include <fmt/format.h>

#include <algorithm>

#include "lt/fusion/node_params.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/shape_tools.hpp"

namespace lt::fusion {
namespace {

ToolExtras at(double x, double y) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(x), InputValue(y)};
  return extras;
}

InputBinding param_binding(const std::string& tool, const char* key, double still, const Json& keys,
                           std::string& splines) {
  const ParamInputResult result = write_node_param_input(tool, key, 1.0, still, keys, splines);
  if (const auto* spline = std::get_if<ParamSpline>(&result)) return connect_input_to_source(spline->name, "Value");
  return InputValue(RawValue{std::get<ParamValueText>(result).text});
}

}  // namespace

std::optional<int64_t> join_style_code(std::string_view corners) {
  if (corners == "bevel") return 0;
  if (corners == "round") return 1;
  if (corners == "sharp") return 2;
  return std::nullopt;
}

StrokeStyle read_stroke_style(const Json& stroke, const Json& object, const std::string& tool, std::string& splines) {
  StrokeStyle style;
  const Json* dash = find_member(stroke, "dash");
  const Json* count = dash != nullptr && dash->is_object() ? find_member(*dash, "count") : nullptr;
  if (count != nullptr && count->is_number_integer() && (count->is_number_unsigned() || count->get<int64_t>() >= 0)) {
    style.has_dash = true;
    // Each dash is one outline tool; a bound keeps a huge count from writing a huge file.
    constexpr uint64_t kMaxDashes = 512;
    style.dash_count = static_cast<int64_t>(std::clamp<uint64_t>(count->get<uint64_t>(), 1, kMaxDashes));
    const Json* fraction = find_member(*dash, "fraction");
    style.dash_fraction = fraction != nullptr && fraction->is_number() ? fraction->get<double>() : 0.5;
  }
  const Json* cap = find_member(stroke, "cap");
  const std::string cap_text = cap != nullptr && cap->is_string() ? cap->get<std::string>() : std::string();
  if (cap_text == "butt") style.cap = 0;
  if (cap_text == "round") style.cap = 1;
  if (cap_text == "square") style.cap = 2;
  if (style.has_dash && style.dash_fraction <= 0) style.cap = 1;
  const Json* trim_keys = find_member(object, "stroke_trim_keyframes");
  const Json keys = trim_keys != nullptr && !trim_keys->is_null() ? *trim_keys : Json();
  style.trim_keyed = !keys.is_null();
  if (const Json* trim = find_member(stroke, "trim"); trim != nullptr && !trim->is_null()) {
    const Json* start = find_member(*trim, "start");
    const Json* length = find_member(*trim, "length");
    style.trim_position =
        param_binding(tool, "position", start != nullptr && start->is_number() ? start->get<double>() : 0.5, keys, splines);
    style.trim_length =
        param_binding(tool, "length", length != nullptr && length->is_number() ? length->get<double>() : 1.0, keys, splines);
  }
  return style;
}

std::string write_trim_controls(const std::string& base, const StrokeStyle& style) {
  if (!style.trim_position || !style.trim_length) return {};
  const auto expression = [](std::string text, double value) {
    return InputBinding(ExpressionBinding{std::move(text), InputValue(value)});
  };
  std::string out = write_fusion_tool(base, "sOutline",
                                      {{"WritePosition", *style.trim_position}, {"WriteLength", *style.trim_length}},
                                      at(250, 160));
  out += write_fusion_tool(
      base + "N", "sOutline",
      {{"WritePosition", expression(fmt::format("({0}.WritePosition - floor({0}.WritePosition))", base), 0)},
       {"WriteLength", expression(fmt::format("min(max({}.WriteLength, 0), 1)", base), 1)}},
      at(250, 200));
  out += write_fusion_tool(
      base + "E", "sOutline",
      {{"WritePosition", expression(fmt::format("min({0}N.WritePosition + {0}N.WriteLength, 1)", base), 0)}},
      at(250, 240));
  out += write_fusion_tool(
      base + "F", "sOutline",
      {{"WritePosition", expression(fmt::format("({0}N.WritePosition + {0}N.WriteLength - 1)", base), 0)}},
      at(250, 280));
  return out;
}

std::vector<FusionInput> dash_segment_inputs(int64_t index, int64_t count, double fraction,
                                             const std::optional<std::string>& base, const std::string& width_input,
                                             const std::string& width,
                                             const std::optional<std::string>& width_expression) {
  const double n = static_cast<double>(count);
  const double c = static_cast<double>(index) / n;
  const double d = (static_cast<double>(index) + fraction) / n;
  const std::string ct = format_fusion_number(c);
  const std::string dt = format_fusion_number(d);
  const auto raw = [](std::string text) { return InputBinding(InputValue(RawValue{std::move(text)})); };
  const auto expression = [](std::string text, double value) {
    return InputBinding(ExpressionBinding{std::move(text), InputValue(value)});
  };
  if (!base) {
    InputBinding w = width_expression ? InputBinding(ExpressionBinding{*width_expression, InputValue(RawValue{width})})
                                      : raw(width);
    return {{width_input, w}, {"WritePosition", raw(ct)}, {"WriteLength", raw(format_fusion_number(d - c))}};
  }
  const std::string np = *base + "N.WritePosition";
  const std::string ep = *base + "E.WritePosition";
  const std::string fp = *base + "F.WritePosition";
  if (fraction > 0) {
    const std::string a = fmt::format("max({}, {})", ct, np);
    const std::string b = fmt::format("(min({}, {}) - {})", dt, ep, a);
    const std::string cc = fmt::format("(min({}, {}) - {})", dt, fp, ct);
    return {{width_input, expression(fmt::format("iif(max({}, {}) > 0, {}, 0)", b, cc, width), 0)},
            {"WritePosition", expression(fmt::format("iif({} > 0, {}, {})", b, a, ct), c)},
            {"WriteLength", expression(fmt::format("iif({} > 0, {}, max(0, {}))", b, b, cc), 0)}};
  }
  return {{width_input,
           expression(fmt::format("iif({0} >= {1}, iif({0} <= {2}, {3}, iif({0} <= {4}, {3}, 0)), iif({0} <= {4}, {3}, 0))",
                                  ct, np, ep, width, fp),
                      0)},
          {"WritePosition", raw(ct)},
          {"WriteLength", raw("0")}};
}

std::string write_outline_style_inputs(std::optional<int64_t> join, std::optional<int64_t> cap,
                                       const std::vector<FusionInput>& more) {
  std::string out;
  if (join) append_fusion_input(out, "JoinStyle", InputValue(RawValue{std::to_string(*join)}), 4);
  if (cap) append_fusion_input(out, "CapStyle", InputValue(RawValue{std::to_string(*cap)}), 4);
  for (const FusionInput& input : more) append_fusion_input(out, input.name, input.binding, 4);
  return out;
}

}  // namespace lt::fusion
