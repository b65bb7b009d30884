// Tools between a shape and the rest of the chain: repeaters and the soft-edge blur.
#include <fmt/format.h>

#include <cmath>

#include "lt/fusion/node_params.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/shape_tools.hpp"

namespace lt::fusion {
namespace {

double number_or(const Json& object, const char* member, double fallback) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

// Halves away from zero; a whole JSON number stays as it is.
double rounded_or(const Json& object, const char* member, double fallback) {
  return std::round(number_or(object, member, fallback));
}

using Inputs = std::vector<std::pair<std::string, double>>;

Inputs repeater_inputs(const std::string& id, const Json& p) {
  if (id == "repeat") {
    const double scale = number_or(p, "scale", 1);
    return {{"Copies", std::max(std::trunc(rounded_or(p, "copies", 1)) - 1, 0.0)},
            {"XOffset", number_or(p, "dx", 0)},
            {"YOffset", number_or(p, "dy", 0)},
            {"ZRotation", number_or(p, "rot", 0)},
            {"XSize", scale},
            {"YSize", scale},
            {"OpacityGain", number_or(p, "fade", 1)}};
  }
  if (id == "grid") {
    return {{"CellsX", std::max(rounded_or(p, "cols", 3), 1.0)},
            {"CellsY", std::max(rounded_or(p, "rows", 3), 1.0)},
            {"XOffset", number_or(p, "gapx", 0.08)},
            {"YOffset", number_or(p, "gapy", 0.08)}};
  }
  if (id == "jitter") {
    const double a = std::abs(number_or(p, "amount", 0));
    return {{"RandomSeed", rounded_or(p, "seed", 1)},
            {"Shape.OffsetX.Min", -a},
            {"Shape.OffsetX.Max", a},
            {"Shape.OffsetY.Min", -a},
            {"Shape.OffsetY.Max", a}};
  }
  return {{"Amount", number_or(p, "amount", 0)}};
}

}  // namespace

std::string write_shape_repeaters(const Json& object, const std::string& shape_name, std::string& tools) {
  const Json* domain = find_member(object, "copy_domain");
  const bool geometry = domain != nullptr && *domain == Json("geometry");
  const Json* effects = find_member(object, "effects");
  std::vector<const Json*> candidates;
  if (effects != nullptr && effects->is_array()) {
    for (const Json& effect : *effects) {
      const Json* id = find_member(effect, "id");
      const bool copies = id != nullptr && (*id == Json("grid") || *id == Json("repeat") || *id == Json("jitter"));
      if (geometry || !copies) candidates.push_back(&effect);
    }
  }
  std::string previous = shape_name;
  int64_t column = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Json& effect = *candidates[i];
    if (effect.is_null()) continue;
    if (const Json* on = find_member(effect, "on"); on != nullptr && *on == Json(false)) continue;
    const Json* id_member = find_member(effect, "id");
    const std::string id = id_member != nullptr && id_member->is_string() ? id_member->get<std::string>() : "";
    static constexpr const char* kTypes[][2] = {
        {"repeat", "sDuplicate"}, {"grid", "sGrid"}, {"jitter", "sJitter"}, {"expand", "sExpand"}};
    const char* type = nullptr;
    for (const auto& row : kTypes) {
      if (id == row[0]) type = row[1];
    }
    if (type == nullptr) continue;
    const std::string name = fmt::format("{}Mul{}{}", shape_name, i, capitalise_word(id));
    const Json* params = find_member(effect, "params");
    std::string inputs;
    for (const auto& [input, value] : repeater_inputs(id, params != nullptr && params->is_object() ? *params : Json::object()))
      append_fusion_input(inputs, input, InputValue(RawValue{format_fusion_number(value)}), 4);
    tools += fmt::format(
        "\t\t{} = {} {{\n\t\t\tInputs = {{\n{}\t\t\t\tInput = Input {{\n\t\t\t\t\tSourceOp = {},\n"
        "\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}},\n\t\t\t}},\n\t\t\tViewInfo = OperatorInfo {{ Pos = {{ {}, -80 }} }},\n"
        "\t\t}},\n",
        name, type, inputs, quote_fusion_text(previous), column);
    previous = name;
    column += 110;
  }
  return previous;
}

std::string write_shape_soft_edge(const std::string& input, const std::string& blur, const Json& paint,
                                  const Json& object, const std::string& keys_member, std::string& tools) {
  constexpr double kBlurPerSoftEdge = 650.7;
  const double edge = number_or(paint, "soft_edge", 0.0);
  const Json* keys = find_member(object, keys_member);
  const bool keyed = keys != nullptr && keys->is_array() && !keys->empty();
  if (edge <= 0 && !keyed) return input;
  const Json tracks = keyed ? Json{{"soft_edge", *keys}} : Json();
  const ParamInputResult result = write_node_param_input(blur, "soft_edge", kBlurPerSoftEdge, edge, tracks, tools);
  const InputBinding size = std::holds_alternative<ParamSpline>(result)
                                ? connect_input_to_source(std::get<ParamSpline>(result).name, "Value")
                                : InputBinding(InputValue(RawValue{std::get<ParamValueText>(result).text}));
  tools += write_fusion_tool(blur, "Blur",
                             {{"XBlurSize", size},
                              {"ClippingMode", InputValue(FuIdValue{"Frame"})},
                              {"Input", connect_input_to_output(input)}});
  return blur;
}

}  // namespace lt::fusion
