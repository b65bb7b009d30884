// Fill and stroke colours of shape tools, one input per channel: a number or a spline of keys.
#include "lt/fusion/colour_science.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/shape_tools.hpp"

namespace lt::fusion {

std::vector<ChannelValue> shape_colour_values(const std::string& tool, const std::vector<double>& colour,
                                              const Json* keys, const std::optional<std::string>& science,
                                              std::string& splines) {
  static constexpr const char* kChannels[] = {"Red", "Green", "Blue"};
  std::vector<double> still = colour;
  still.resize(3, 0.0);
  still = convert_colour_for_science(still, science);
  std::vector<ChannelValue> out;
  const bool keyed = keys != nullptr && keys->is_array() && !keys->empty();
  std::vector<std::vector<double>> converted;
  if (keyed) {
    for (const Json& key : *keys) {
      std::vector<double> value(3, 0.0);
      const Json* list = key.is_object() ? find_member(key, "value") : nullptr;
      for (size_t i = 0; list != nullptr && list->is_array() && i < 3 && i < list->size(); ++i)
        value[i] = (*list)[i].is_number() ? (*list)[i].get<double>() : 0.0;
      converted.push_back(convert_colour_for_science(value, science));
    }
  }
  for (size_t c = 0; c < 3; ++c) {
    if (!keyed) {
      out.emplace_back(format_fusion_number(still[c]));
      continue;
    }
    Json channel = Json::array();
    for (size_t k = 0; k < keys->size(); ++k) {
      Json key = (*keys)[k];
      if (key.is_object()) key["value"] = converted[k][c];
      channel.push_back(std::move(key));
    }
    const ParamInputResult result = write_node_param_input(tool + kChannels[c], "color", 1.0, still[c],
                                                           Json{{"color", std::move(channel)}}, splines);
    if (const auto* spline = std::get_if<ParamSpline>(&result)) {
      out.emplace_back(ChannelSpline{spline->name});
    } else {
      out.emplace_back(std::get<ParamValueText>(result).text);
    }
  }
  return out;
}

std::string write_fill_channel_input(const std::string& input, const ChannelValue& value) {
  if (const auto* spline = std::get_if<ChannelSpline>(&value))
    return write_fusion_input(input, connect_input_to_source(spline->name, "Value"), 4);
  return write_fusion_input(input, InputValue(RawValue{std::get<std::string>(value)}), 4);
}

InputBinding stroke_channel_binding(const ChannelValue& value) {
  if (const auto* spline = std::get_if<ChannelSpline>(&value)) return connect_input_to_source(spline->name, "Value");
  return InputValue(RawValue{std::get<std::string>(value)});
}

}  // namespace lt::fusion
