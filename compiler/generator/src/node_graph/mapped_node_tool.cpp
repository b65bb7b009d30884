#include <fmt/format.h>

#include "lt/fusion/input_entries.hpp"
#include "lt/fusion/node_keyed_params.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/node_spec_table.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {
namespace {

using PointKeys = std::map<std::string, std::map<int64_t, std::vector<PreparedKey>>>;

// The mask node wired into this node's EffectMask, when it is a node of the graph whose kind is mask.
const Json* mask_node(const MappedNodeContext& context) {
  const auto mask = context.graph.mask_inputs.find(context.id);
  if (mask == context.graph.mask_inputs.end()) return nullptr;
  const auto node = context.graph.nodes.find(mask->second);
  if (node == context.graph.nodes.end()) return nullptr;
  const Json* spec = find_node_spec(node->second);
  return spec != nullptr && string_member(*spec, "out") == "mask" ? &node->second : nullptr;
}

struct ControlDrive {
  std::string expression;
  double value = 0.0;
};

// The param reads the slider of control node `control`: declared on the first tool it drives, read
// as "{tool}.{name}" by every later one.
ControlDrive drive_from_control(const std::string& control, const NodeEmit& emit, const MappedNodeContext& context,
                                const MappedParam& mapped, InputEntries& entries, std::vector<UserControl>& sliders) {
  const Json& node = context.graph.nodes.at(control);
  const Json* own = find_member(node, "params");
  const Json& params = own != nullptr && own->is_object() ? *own : Json::object();
  const std::string_view label_text = string_member(params, "label");
  const std::string label = find_member(params, "label") != nullptr && find_member(params, "label")->is_string()
                                ? std::string(label_text)
                                : std::string("Control");
  const std::string name = control_name(label);
  const double value = spec_number(find_member(params, "value"), mapped.value);
  std::string reference;
  if (const auto declared = context.controls.find(control); declared != context.controls.end()) {
    reference = declared->second + "." + name;
  } else {
    const double minimum = spec_number(find_member(params, "min"), 0.0);
    const double maximum = spec_number(find_member(params, "max"), 100.0);
    sliders.push_back({name, slider_control_attributes(label, minimum, maximum, value)});
    entries.append(name, InputValue(value));
    context.controls.emplace(control, emit.name);
    reference = name;
  }
  std::string expression = reference;
  if (mapped.gain != 1.0) expression = fmt::format("({})*{}", reference, format_fusion_number(mapped.gain));
  if (mapped.offset != 0.0) expression += "+" + format_fusion_number(mapped.offset);
  return {expression, mapped.offset + mapped.gain * value};
}

}  // namespace

ChainResult emit_mapped_tool(const NodeEmit& emit, const MappedNodeContext& context) {
  ChainResult out;
  InputEntries entries;
  entries.set("Input", connect_input_to_output(emit.source));
  if (const Json* mask = mask_node(context)) {
    const std::string mask_name = fmt::format("{}Msk{}", context.base, context.position);
    out.text += write_mask_tool(mask_name, *mask, *find_node_spec(*mask), emit.frame_width, emit.frame_height, emit.x);
    entries.set("EffectMask", connect_input_to_source(mask_name, "Mask"));
  }
  PointAccumulator points;
  PointKeys point_keys;
  std::vector<UserControl> sliders;
  const auto drivers = context.graph.param_inputs.find(context.id);
  const Json* params = find_member(context.spec, "params");
  if (params != nullptr && params->is_array()) {
    for (const Json& param : *params) {
      auto mapped = map_param(param, emit.params, context.spec, static_cast<double>(emit.frame_width),
                              static_cast<double>(emit.frame_height), kExpansionRules);
      if (!mapped) continue;
      const std::string key(string_member(param, "key"));
      if (mapped->fuid || mapped->component) {
        write_mapped_param(*mapped, entries, points);
        if (const Json* track = mapped->component ? keyed_track(emit.keys, key) : nullptr) {
          auto keys = prepare_scaled_keys(*track, mapped->gain, mapped->offset, emit.warnings);
          if (!keys.empty()) {
            for (const std::string& target : mapped->targets) point_keys[target][*mapped->component] = keys;
          }
        }
        continue;
      }
      const Json* track = emit.keys != nullptr && emit.keys->is_object() ? find_member(*emit.keys, key) : nullptr;
      InputBinding binding = InputValue(mapped->mapped);
      if (drivers != context.graph.param_inputs.end() && drivers->second.count(key) != 0 &&
          context.graph.nodes.count(drivers->second.at(key)) != 0) {
        const ControlDrive drive =
            drive_from_control(drivers->second.at(key), emit, context, *mapped, entries, sliders);
        binding = ExpressionBinding{drive.expression, InputValue(drive.value)};
      } else if (track != nullptr && track->is_array() && mapped->offset == 0.0) {
        const ParamInputResult result = write_node_param_input(emit.name, key, mapped->gain, mapped->value,
                                                               *emit.keys, out.text, emit.warnings);
        if (const auto* spline = std::get_if<ParamSpline>(&result)) {
          binding = connect_input_to_source(spline->name, "Value");
        } else {
          binding = InputValue(RawValue{std::get<ParamValueText>(result).text});
        }
      }
      for (const std::string& target : mapped->targets) entries.set(target, binding);
    }
  }
  resolve_point_inputs(entries, points);
  for (const auto& [input, components] : point_keys) {
    const auto axis = [&](int64_t c) {
      if (const auto keys = components.find(c); keys != components.end() && !keys->second.empty()) return keys->second;
      const auto& still = points[input];
      const auto value = still.find(c);
      PreparedKey key;
      key.value = value != still.end() ? value->second : 0.0;
      return std::vector<PreparedKey>{key};
    };
    const std::string path = emit.name + input + "Path";
    out.text += write_xy_path(axis(0), axis(1), path, path + "X", path + "Y") + "\n";
    if (entries.contains(input)) entries.set(input, connect_input_to_source(path, "Value"));
  }
  ToolExtras extras = placed_tool(emit.x, 150.0);
  extras.trailing = write_user_controls(sliders, 3);
  out.text += write_fusion_tool(emit.name, std::string(string_member(context.spec, "fusion")), entries.finish(), extras);
  out.output = emit.name;
  return out;
}

}  // namespace lt::fusion
