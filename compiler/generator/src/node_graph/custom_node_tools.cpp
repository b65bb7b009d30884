// Nodes rebuilt as Fusion Custom tools: the node's params on the number inputs, fixed expressions.
#include "lt/fusion/custom_expressions.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/number_format.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {
namespace {

struct NumberParam {
  const char* key;
  double fallback;
};

// "Image1" from the source, then one NumberIn per param (keyed, linked or still).
std::vector<FusionInput> number_inputs(const NodeEmit& emit, std::initializer_list<NumberParam> params,
                                       std::string& splines) {
  std::vector<FusionInput> inputs = {{"Image1", connect_input_to_output(emit.source)}};
  int number = 1;
  for (const NumberParam& param : params) {
    inputs.push_back({"NumberIn" + std::to_string(number++),
                      bind_linked_param_input(emit.params, emit.name, emit.keys != nullptr ? *emit.keys : Json(),
                                              splines, emit.links, param.key, param.fallback, emit.warnings)});
  }
  return inputs;
}

void add_text(std::vector<FusionInput>& inputs, const std::string& name, const std::string& text) {
  inputs.push_back({name, InputValue(TextValue{text})});
}

// Setups, intermediates, then the channel expressions, from one fixed expression set.
void add_expression_set(std::vector<FusionInput>& inputs, const std::vector<std::string>& texts, size_t setups,
                        size_t intermediates) {
  size_t at = 0;
  for (size_t i = 1; i <= setups; ++i) add_text(inputs, "Setup" + std::to_string(i), texts[at++]);
  for (size_t i = 1; i <= intermediates; ++i) add_text(inputs, "Intermediate" + std::to_string(i), texts[at++]);
  for (const char* channel : {"RedExpression", "GreenExpression", "BlueExpression", "AlphaExpression"})
    add_text(inputs, channel, at < texts.size() ? texts[at++] : std::string("a1"));
}

}  // namespace

ChainResult emit_vignette(const NodeEmit& emit) {
  std::string splines;
  auto inputs =
      number_inputs(emit, {{"amount", 0.5}, {"size", 0.4}, {"softness", 0.8}, {"roundness", 0.0}}, splines);
  const VignetteExpressions e = vignette_expressions();
  add_text(inputs, "Setup1", e.radius_x);
  add_text(inputs, "Setup2", e.radius_y);
  add_text(inputs, "Setup3", e.softness_floor);
  add_text(inputs, "Intermediate1", e.distance);
  add_text(inputs, "RedExpression", "r1*" + e.falloff);
  add_text(inputs, "GreenExpression", "g1*" + e.falloff);
  add_text(inputs, "BlueExpression", "b1*" + e.falloff);
  add_text(inputs, "AlphaExpression", "a1");
  return {splines + write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x, 150.0)), emit.name};
}

ChainResult emit_huesat(const NodeEmit& emit) {
  std::string splines;
  auto inputs = number_inputs(emit, {{"hue", 0.0}, {"saturation", 1.0}, {"lightness", 0.0}}, splines);
  add_expression_set(inputs, write_hsl_expressions(), 4, 7);
  return {splines + write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x, 150.0)), emit.name};
}

ChainResult emit_levels(const NodeEmit& emit) {
  std::string splines;
  auto inputs = number_inputs(
      emit, {{"inblack", 0.0}, {"inwhite", 1.0}, {"gamma", 1.0}, {"outblack", 0.0}, {"outwhite", 1.0}}, splines);
  add_expression_set(inputs, write_levels_expressions(), 4, 6);
  return {splines + write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x, 150.0)), emit.name};
}

ChainResult emit_posterize(const NodeEmit& emit) {
  std::string splines;
  auto inputs = number_inputs(emit, {{"levels", 6.0}}, splines);
  add_expression_set(inputs, write_posterize_expressions(), 2, 6);
  return {splines + write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x, 150.0)), emit.name};
}

ChainResult emit_sharpen(const NodeEmit& emit) {
  constexpr double kBlurPerRadius = 0.8696;
  const double radius = param_number(emit.params, "radius", 1.5);
  const double amount = param_number(emit.params, "amount", 1.0);
  const Json no_keys;
  const Json& keys = emit.keys != nullptr ? *emit.keys : no_keys;
  std::string splines;
  const auto bind = [&](const char* key, double scale, double still) -> InputBinding {
    const ParamInputResult result =
        write_node_param_input(emit.name, key, scale, still, keys, splines, emit.warnings);
    if (const auto* spline = std::get_if<ParamSpline>(&result)) return connect_input_to_source(spline->name, "Value");
    return InputValue(still * scale);
  };
  InputBinding radius_binding = bind("radius", kBlurPerRadius, radius);
  if (const auto link = emit.links.find("radius"); link != emit.links.end()) {
    radius_binding = ExpressionBinding{"(" + link->second + ") * " + format_fusion_float(kBlurPerRadius),
                                       InputValue(radius * kBlurPerRadius)};
  }
  InputBinding amount_binding = bind("amount", 1.0, amount);
  if (const auto link = emit.links.find("amount"); link != emit.links.end())
    amount_binding = ExpressionBinding{link->second, InputValue(amount)};
  const std::string blur = emit.name + "Blur";
  std::string text = splines;
  text += write_fusion_tool(blur, "Blur",
                            {{"Input", connect_input_to_output(emit.source)},
                             {"Filter", InputValue(FuIdValue{"Fast Gaussian"})},
                             {"XBlurSize", radius_binding},
                             {"YBlurSize", radius_binding}},
                            placed_tool(emit.x, 205.0));
  std::vector<FusionInput> inputs = {{"Image1", connect_input_to_output(emit.source)},
                                     {"Image2", connect_input_to_output(blur)},
                                     {"NumberIn1", amount_binding}};
  add_text(inputs, "RedExpression", sharpen_channel_expression('r'));
  add_text(inputs, "GreenExpression", sharpen_channel_expression('g'));
  add_text(inputs, "BlueExpression", sharpen_channel_expression('b'));
  add_text(inputs, "AlphaExpression", "a1");
  text += write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x + 110.0, 150.0));
  return {text, emit.name};
}

}  // namespace lt::fusion
