#include "lt/fusion/node_building_blocks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

std::string decode(const std::string& x) {
  return fmt::format("if({0}<0.081,{0}/4.5,(({0}+0.099)/1.099)^2.2222222222)", x);
}

ToolExtras placed_at(double x, double y) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(x), InputValue(y)};
  return extras;
}

}  // namespace

std::string write_gamut_convert_tool(const std::string& name, const std::string& source, double remove_gamma,
                                     double add_gamma, double x, double y) {
  return write_fusion_tool(name, "GamutConvert",
                           {{"Input", connect_input_to_output(source)},
                            {"SourceSpace", InputValue(FuIdValue{"Rec709"})},
                            {"OutputSpace", InputValue(FuIdValue{"Rec709"})},
                            {"RemoveGamma", InputValue(remove_gamma)},
                            {"AddGamma", InputValue(add_gamma)}},
                           placed_at(x, y + 55));
}

std::string write_flip_transform_tool(const std::string& name, const std::string& source, double x, double y) {
  return write_fusion_tool(name, "Transform",
                           {{"Input", connect_input_to_output(source)}, {"FlipVert", InputValue(1.0)}},
                           placed_at(x, y + 110));
}

TintExpressions write_tint_expressions() {
  TintExpressions out;
  const auto setups = encode_custom_channels({2, 3, 4, 5, 6, 7});
  std::copy(setups.begin(), setups.end(), out.setups.begin());
  const char channels[] = {'r', 'g', 'b'};
  for (int j = 0; j < 3; ++j)
    out.intermediates[j] = encode_rec709_expression(fmt::format("(max({}1,0)/max(a1,0.0001))", channels[j]));
  out.intermediates[3] = "0.299*i1+0.587*i2+0.114*i3";
  for (int j = 0; j < 3; ++j) {
    const std::string mix = fmt::format("((1-n1)*i{0}+n1*(s{0}+i4*(s{1}-s{0})))", j + 1, j + 4);
    out.channels[j] = fmt::format("if(a1<=0.0001,{}1,a1*{})", channels[j], decode(mix));
  }
  return out;
}

double substitute_and_evaluate(std::vector<double> values, size_t index, const NumberMap& formula, double v) {
  if (index < values.size()) values[index] = v;
  return formula(values);
}

double noise_displacement_x(double v) { return v * 4.56 / 1920; }
double noise_displacement_y(double v) { return v * 3.65 / 1920; }
double noise_size_x(double v) { return 1575 / (std::isnan(v) ? 1.0 : std::max(v, 1.0)); }
double noise_size_y(double v) { return 556 / (std::isnan(v) ? 1.0 : std::max(v, 1.0)); }
double map_displacement_x(double v) { return 2 * v / 1920; }
double map_displacement_y(double v) { return -2 * v / 1920; }
double chromatic_size(double a, double w, double s) { return 1 + a * w * s; }
double chromatic_centre_x(double a, double w, double t) {
  return 0.5 + a * w * std::cos(t * std::numbers::pi / 180) / 1920;
}
double chromatic_centre_y(double a, double w, double t, double width, double height) {
  return 0.5 + a * w * std::sin(t * std::numbers::pi / 180) * width / (1920 * height);
}

std::optional<Json> find_connection_to(const Json& param_links, const std::string& node, const std::string& key) {
  if (!param_links.is_array()) return std::nullopt;
  const std::string target = node + "." + key;
  for (const auto& link : param_links) {
    if (!link.is_object()) continue;
    const auto to = link.find("to");
    if (to != link.end() && to->is_string() && to->get_ref<const std::string&>() == target) return link;
  }
  return std::nullopt;
}

std::vector<std::string> json_string_list(const Json* value) {
  std::vector<std::string> out;
  if (value == nullptr) return out;
  if (value->is_string()) out.push_back(value->get<std::string>());
  if (value->is_array()) {
    for (const auto& item : *value) {
      if (item.is_string()) out.push_back(item.get<std::string>());
    }
  }
  return out;
}

std::string wrap_mul_add_expression(const std::string& text, double multiplier, double addend) {
  if (multiplier == 1.0 && addend == 0.0) return text;
  if (addend != 0.0)
    return fmt::format("({}) * {} + {}", text, format_fusion_float(multiplier), format_fusion_float(addend));
  return fmt::format("({}) * {}", text, format_fusion_float(multiplier));
}

std::optional<std::string> scale_optional_expression(const std::optional<std::string>& text, double multiplier,
                                                     double addend) {
  if (!text) return std::nullopt;
  return wrap_mul_add_expression(*text, multiplier, addend);
}

}  // namespace lt::fusion
