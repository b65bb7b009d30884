// The shading elements of a Text+ tool: fill, outline or border of the glyphs, in colour or gradient,
// each a group of inputs numbered by the element.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/fusion/text_plus.hpp"

namespace lt::fusion {
namespace {

// Text+ draws at most eight shading elements.
constexpr size_t kMaxElements = 8;

std::string value_line(const std::string& input, const std::string& value) {
  return fmt::format("\t\t\t\t{} = Input {{ Value = {}, }},\n", input, value);
}

double number_or(const Json& object, const char* member, double fallback) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

std::string_view text_of(const Json& object, const char* member) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_string() ? std::string_view(value->get_ref<const std::string&>())
                                                : std::string_view();
}

double item_or(const Json& object, const char* member, size_t index, double fallback) {
  const Json* list = find_member(object, member);
  if (list == nullptr || !list->is_array() || list->size() <= index || !(*list)[index].is_number()) return fallback;
  return (*list)[index].get<double>();
}

double sort_number(const Json& value, const char* member) {
  const Json* number = value.is_object() ? find_member(value, member) : nullptr;
  return number != nullptr && number->is_number() ? number->get<double>() : 0.0;
}

std::vector<Json> sorted_by(const Json& list, const char* member) {
  std::vector<Json> out;
  if (list.is_array()) out.assign(list.begin(), list.end());
  std::stable_sort(out.begin(), out.end(),
                   [member](const Json& a, const Json& b) { return sort_number(a, member) < sort_number(b, member); });
  return out;
}

std::string frame_text(double frame) {
  if (std::isfinite(frame) && frame == std::trunc(frame)) return plain_decimal_text(frame);
  return format_fusion_float(frame);
}

struct Element {
  const Json& params;
  const Json& keys;  // null when the element has none
  std::string prefix;
  std::string& modifiers;
  std::string& inputs;
};

void scalar(Element& e, const char* setting, const std::string& input, double fallback) {
  const ParamInputResult result =
      write_node_param_input(e.prefix, setting, 1.0, number_or(e.params, setting, fallback), e.keys, e.modifiers);
  e.inputs += write_spline_input(input, result, "\t\t\t\t");
}

std::string point_input(const Json& keys, const std::string& prefix, const std::string& setting,
                        const std::string& input, double x, double y, std::string& modifiers) {
  if (keys.is_object()) {
    const Json* xs = find_member(keys, setting + "X");
    const Json* ys = find_member(keys, setting + "Y");
    const auto x_keys = xs != nullptr ? collect_prepared_keys(*xs) : std::vector<PreparedKey>{};
    const auto y_keys = ys != nullptr ? collect_prepared_keys(*ys) : std::vector<PreparedKey>{};
    if (!x_keys.empty() && !y_keys.empty()) {
      const std::string path = prefix + setting + "Path";
      modifiers += write_xy_path(x_keys, y_keys, path, path + "X", path + "Y");
      modifiers += "\n";
      return write_fusion_input(input, connect_input_to_source(path, "Value"), 4);
    }
  }
  return value_line(input, fmt::format("{{ {}, {} }}", format_fusion_number(x), format_fusion_number(y)));
}

void gradient(Element& e, size_t n) {
  const std::string number = std::to_string(n);
  e.inputs += value_line("Type" + number, "2");
  const Json* stops_keys = e.keys.is_object() ? find_member(e.keys, "stops") : nullptr;
  if (stops_keys != nullptr && stops_keys->is_array() && !stops_keys->empty()) {
    const std::string spline = e.prefix + "ShadingGradient" + number;
    std::vector<std::string> rows;
    for (const Json& key : sorted_by(*stops_keys, "frame")) {
      const Json* value = key.is_object() ? find_member(key, "value") : nullptr;
      rows.push_back(fmt::format(
          "\t\t\t\t[{}] = {{ 0, Flags = {{ Linear = true }}, Value = Gradient {{\n\t\t\t\t\t\tColors = {{\n{}\n"
          "\t\t\t\t\t\t}}\n\t\t\t\t\t}} }}",
          frame_text(sort_number(key, "frame")), write_gradient_stops(value != nullptr ? *value : Json(), "\t\t\t\t\t\t\t\t")));
    }
    e.modifiers += fmt::format(
        "\t\t{} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 255, Green = 0, Blue = 255 }},\n\t\t\tNameSet = true,\n"
        "\t\t\tKeyFrames = {{\n{}\n\t\t\t}}\n\t\t}},\n",
        spline, fmt::join(rows, ",\n"));
    e.inputs += write_fusion_input("ShadingGradient" + number, connect_input_to_source(spline, "Value"), 4);
  } else {
    const Json* stops = find_member(e.params, "stops");
    e.inputs += "\t\t\t\tShadingGradient" + number + " = Input {\n\t\t\t\t\tValue = Gradient {\n\t\t\t\t\t\tColors = {\n" +
                write_gradient_stops(stops != nullptr ? *stops : Json(), "\t\t\t\t\t\t") +
                "\n\t\t\t\t\t\t}\n\t\t\t\t\t},\n\t\t\t\t},\n";
  }
  scalar(e, "gradientAngle", "ShadingMappingAngle" + number, 0.0);
  scalar(e, "gradientSize", "ShadingMappingSize" + number, 1.0);
  scalar(e, "gradientAspect", "ShadingMappingAspect" + number, 1.0);
  if (text_of(e.params, "gradientMapping") == "aspect") e.inputs += value_line("ShadingMapping" + number, "1");
  const std::string_view level = text_of(e.params, "gradientLevel");
  const char* code = level == "image" ? "0" : level == "text" ? "1" : level == "line" ? "2" : level == "word" ? "3" : nullptr;
  if (code != nullptr) e.inputs += value_line("ShadingMappingLevel" + number, code);
}

void colour(Element& e, size_t n) {
  static constexpr const char* kChannels[] = {"Red", "Green", "Blue"};
  const Json* colour_keys = e.keys.is_object() ? find_member(e.keys, "color") : nullptr;
  for (size_t c = 0; c < 3; ++c) {
    Json channel_keys;
    if (e.keys.is_object())
      channel_keys = Json{{"color", colour_keys != nullptr ? colour_channel_keys(*colour_keys, c) : Json::array()}};
    const ParamInputResult result = write_node_param_input(e.prefix + kChannels[c], "color", 1.0,
                                                           item_or(e.params, "color", c, 1.0), channel_keys, e.modifiers);
    e.inputs += write_spline_input(kChannels[c] + std::to_string(n), result, "\t\t\t\t");
  }
}

}  // namespace

std::string write_gradient_stops(const Json& stops, const std::string& indent) {
  std::vector<std::string> rows;
  for (const Json& stop : sorted_by(stops, "pos")) {
    const Json& s = stop.is_object() ? stop : Json::object();
    rows.push_back(fmt::format("{}[{}] = {{ {}, {}, {}, {} }}", indent, format_fusion_number(number_or(s, "pos", 0.0) / 100),
                               format_fusion_number(item_or(s, "color", 0, 1.0)),
                               format_fusion_number(item_or(s, "color", 1, 1.0)),
                               format_fusion_number(item_or(s, "color", 2, 1.0)),
                               format_fusion_number(number_or(s, "alpha", 1.0))));
  }
  if (rows.empty()) return indent + "[0] = { 1, 1, 1, 1 }";
  return fmt::format("{}", fmt::join(rows, ",\n"));
}

TextPaint write_text_paint(const Json& object, const std::string& tool, FusionWarnings* warnings) {
  TextPaint out;
  const Json* layers = find_member(object, "text_layers");
  if (layers == nullptr || !layers->is_array()) return out;
  for (size_t i = 0; i < layers->size(); ++i) {
    const Json& layer = (*layers)[i];
    const size_t n = i + 1;
    if (layer.is_null()) continue;
    if (n > kMaxElements) {
      if (warnings != nullptr)
        warnings->push_back(fmt::format("Text+ has {} shading elements; element {} and later are left out",
                                        kMaxElements, n));
      break;
    }
    const std::string number = std::to_string(n);
    const Json* own_params = layer.is_object() ? find_member(layer, "params") : nullptr;
    const Json& params = own_params != nullptr && own_params->is_object() ? *own_params : Json::object();
    const bool default_on = n == 1;
    const Json* on_member = layer.is_object() ? find_member(layer, "on") : nullptr;
    const bool on = on_member != nullptr && on_member->is_boolean() ? on_member->get<bool>() : default_on;
    const std::string_view paint = text_of(params, "paint");
    if (paint == "none") {
      if (n == 1) out.inputs += value_line("Enabled1", "0");
      continue;
    }
    if (on != default_on) out.inputs += value_line("Enabled" + number, on ? "1" : "0");
    if (!on) continue;
    const Json* own_keys = layer.is_object() ? find_member(layer, "param_keyframes") : nullptr;
    const Json no_keys;
    Element e{params, own_keys != nullptr && own_keys->is_object() ? *own_keys : no_keys,
              tool + "Layer" + number, out.modifiers, out.inputs};
    const std::string_view shape = text_of(params, "shape");
    e.inputs += value_line("ElementShape" + number,
                           shape == "outline" ? "1" : shape == "borderfill" ? "2" : shape == "borderoutline" ? "3" : "0");
    if (paint == "gradient") {
      gradient(e, n);
    } else {
      colour(e, n);
    }
    scalar(e, "opacity", "Opacity" + number, 1.0);
    e.inputs += point_input(e.keys, e.prefix, "offset", "Offset" + number, item_or(params, "offset", 0, 0.0),
                            item_or(params, "offset", 1, 0.0), e.modifiers);
    scalar(e, "rotate", "AngleZ" + number, 0.0);
    const double scale = number_or(params, "scale", 1.0);
    scalar(e, "scaleX", "SizeX" + number, scale);
    scalar(e, "scaleY", "SizeY" + number, scale);
    const double ax = item_or(params, "anchor", 0, 0.0);
    const double ay = item_or(params, "anchor", 1, 0.0);
    const auto keyed = [&](const char* name) {
      const Json* list = e.keys.is_object() ? find_member(e.keys, name) : nullptr;
      return list != nullptr && list->is_array() && !list->empty();
    };
    if (std::abs(ax) > 1e-9 || std::abs(ay) > 1e-9 || (keyed("anchorX") && keyed("anchorY")))
      e.inputs += point_input(e.keys, e.prefix, "anchor", "Pivot" + number, ax, ay, e.modifiers);
    const ParamInputResult blur =
        write_node_param_input(e.prefix, "blur", 1.0, number_or(params, "blur", 0.0), e.keys, e.modifiers);
    e.inputs += write_spline_input("SoftnessX" + number, blur, "\t\t\t\t");
    e.inputs += write_spline_input("SoftnessY" + number, blur, "\t\t\t\t");
    scalar(e, "glow", "SoftnessGlow" + number, 0.0);
    if (shape == "outline" || shape == "borderoutline") scalar(e, "thickness", "Thickness" + number, 0.02);
    if (shape == "outline") {
      const auto is_true = [&](const char* name) {
        const Json* v = find_member(params, name);
        return v != nullptr && *v == Json(true);
      };
      if (is_true("outsideOnly")) e.inputs += value_line("OutsideOnly" + number, "1");
      if (is_true("cleanJoins")) e.inputs += value_line("CleanIntersections" + number, "1");
      const std::string_view corners = text_of(params, "corners");
      if (corners == "sharp") e.inputs += value_line("JoinStyle" + number, "0");
      if (corners == "bevel") e.inputs += value_line("JoinStyle" + number, "2");
      const std::string_view line = text_of(params, "line");
      if (line == "dashed") e.inputs += value_line("LineStyle" + number, "1");
      if (line == "dotted") e.inputs += value_line("LineStyle" + number, "2");
    }
  }
  return out;
}

}  // namespace lt::fusion
