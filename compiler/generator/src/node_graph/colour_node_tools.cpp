// Fill, stroke and tint nodes: colour over the picture's own alpha, an outline grown from it, and a
// duotone Custom tool.
#include <array>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/node_building_blocks.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {
namespace {

constexpr std::array<double, 4> kDefaultColour = {1.0, 0.75, 0.2, 1.0};

std::array<double, 4> node_colour(const Json& params) {
  std::array<double, 4> colour = kDefaultColour;
  const Json* list = find_member(params, "color");
  if (list == nullptr || !list->is_array()) return colour;
  for (size_t i = 0; i < colour.size() && i < list->size(); ++i) {
    if ((*list)[i].is_number()) colour[i] = (*list)[i].get<double>();
  }
  return colour;
}

std::vector<FusionInput> solid_inputs(const NodeEmit& emit, double use_frame_format, const std::array<double, 4>& c,
                                      double alpha) {
  return {{"Width", InputValue(static_cast<double>(emit.frame_width))},
          {"Height", InputValue(static_cast<double>(emit.frame_height))},
          {"UseFrameFormatSettings", InputValue(use_frame_format)},
          {"TopLeftRed", InputValue(c[0])},
          {"TopLeftGreen", InputValue(c[1])},
          {"TopLeftBlue", InputValue(c[2])},
          {"TopLeftAlpha", InputValue(alpha)}};
}

}  // namespace

ChainResult emit_fill(const NodeEmit& emit) {
  const auto colour = node_colour(emit.params);
  const std::string solid = emit.name + "Background";
  std::string text = write_fusion_tool(solid, "Background", solid_inputs(emit, 0.0, colour, colour[3]),
                                       placed_tool(emit.x, 150.0));
  text += write_fusion_tool(emit.name, "Merge",
                            {{"Operator", InputValue(FuIdValue{"In"})},
                             {"Background", connect_input_to_output(emit.source)},
                             {"Foreground", connect_input_to_output(solid)},
                             {"PerformDepthMerge", InputValue(0.0)}},
                            placed_tool(emit.x + 110.0, 150.0));
  return {text, emit.name};
}

ChainResult emit_stroke(const NodeEmit& emit) {
  const auto colour = node_colour(emit.params);
  const double opacity = param_number(emit.params, "opacity", 1.0);
  const double width = param_number(emit.params, "width", 0.01);
  const std::string dilate = emit.name + "Dilate";
  const std::string paint = emit.name + "Paint";
  const std::string merge = emit.name + "Merge";
  std::string text = write_fusion_tool(dilate, "ErodeDilate",
                                       {{"Input", connect_input_to_output(emit.source)},
                                        {"XAmount", InputValue(std::max(width, 0.0))},
                                        {"Filter", InputValue(3.0)},
                                        {"ProcessRed", InputValue(0.0)},
                                        {"ProcessGreen", InputValue(0.0)},
                                        {"ProcessBlue", InputValue(0.0)},
                                        {"ProcessAlpha", InputValue(1.0)}},
                                       placed_tool(emit.x, 150.0));
  auto paint_inputs = solid_inputs(emit, 1.0, colour, opacity * colour[3]);
  paint_inputs.push_back({"EffectMask", connect_input_to_output(dilate)});
  text += write_fusion_tool(paint, "Background", paint_inputs, placed_tool(emit.x + 110.0, 150.0));
  text += write_fusion_tool(merge, "Merge",
                            {{"Background", connect_input_to_output(paint)},
                             {"Foreground", connect_input_to_output(emit.source)},
                             {"PerformDepthMerge", InputValue(0.0)}},
                            placed_tool(emit.x + 220.0, 150.0));
  return {text, merge};
}

ChainResult emit_tint(const NodeEmit& emit) {
  static constexpr const char* kChannels[] = {"red", "green", "blue"};
  // Each keyed colour becomes one key list per channel.
  Json channel_keys = Json::object();
  for (const char* colour : {"dark", "light"}) {
    const Json* track = emit.keys != nullptr ? find_member(*emit.keys, colour) : nullptr;
    if (track == nullptr || !track->is_array() || track->empty()) continue;
    for (size_t j = 0; j < 3; ++j) channel_keys[std::string(colour) + kChannels[j]] = colour_channel_keys(*track, j);
  }
  if (const Json* amount = emit.keys != nullptr ? find_member(*emit.keys, "amount") : nullptr)
    channel_keys["amount"] = *amount;
  std::string splines;
  const double amount = param_number(emit.params, "amount", 1.0);
  std::vector<FusionInput> inputs = {{"Image1", connect_input_to_output(emit.source)}};
  InputBinding amount_binding = bind_param_input(emit.name, channel_keys, splines, "amount", amount, emit.warnings);
  if (const auto link = emit.links.find("amount"); link != emit.links.end())
    amount_binding = ExpressionBinding{link->second, InputValue(amount)};
  inputs.push_back({"NumberIn1", amount_binding});
  int number = 2;
  for (const char* colour : {"dark", "light"}) {
    const double fallback = std::string_view(colour) == "dark" ? 0.0 : 1.0;
    const Json* list = find_member(emit.params, colour);
    for (size_t j = 0; j < 3; ++j) {
      const double value =
          list != nullptr && list->is_array() && list->size() > j && (*list)[j].is_number() ? (*list)[j].get<double>()
                                                                                              : fallback;
      inputs.push_back({"NumberIn" + std::to_string(number++),
                        bind_param_input(emit.name, channel_keys, splines, std::string(colour) + kChannels[j], value,
                                         emit.warnings)});
    }
  }
  const TintExpressions expressions = write_tint_expressions();
  for (size_t i = 0; i < expressions.setups.size(); ++i)
    inputs.push_back({"Setup" + std::to_string(i + 1), InputValue(TextValue{expressions.setups[i]})});
  for (size_t i = 0; i < expressions.intermediates.size(); ++i)
    inputs.push_back({"Intermediate" + std::to_string(i + 1), InputValue(TextValue{expressions.intermediates[i]})});
  inputs.push_back({"RedExpression", InputValue(TextValue{expressions.channels[0]})});
  inputs.push_back({"GreenExpression", InputValue(TextValue{expressions.channels[1]})});
  inputs.push_back({"BlueExpression", InputValue(TextValue{expressions.channels[2]})});
  inputs.push_back({"AlphaExpression", InputValue(TextValue{"a1"})});
  return {splines + write_fusion_tool(emit.name, "Custom", inputs, placed_tool(emit.x, 150.0)), emit.name};
}

}  // namespace lt::fusion
