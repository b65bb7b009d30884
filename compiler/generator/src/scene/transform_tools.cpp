#include "lt/fusion/transform_tools.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "lt/fusion/center_path.hpp"
#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

struct SizeAxis {
  const char* input;
  const char* keys;
  const char* wire;
  const char* mirror;
  SplineColour colour;
};
constexpr SizeAxis kSizeAxes[] = {{"XSize", "scale_x_keyframes", "scale_x", "FlipHoriz", {111, 214, 168}},
                                  {"YSize", "scale_y_keyframes", "scale_y", "FlipVert", {168, 214, 111}}};
constexpr SplineColour kAngleColour{217, 200, 90};
constexpr int kMaxParents = 32;

std::optional<std::vector<PreparedKey>> key_list(const Json& object, const char* member) {
  const auto it = object.find(member);
  if (it == object.end() || !it->is_array()) return std::nullopt;
  auto keys = collect_prepared_keys(*it);
  if (keys.empty()) return std::nullopt;
  return keys;
}

// Whole numbers keep one decimal ("2.0"); others take the general number form.
std::string decimal_text(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e16) return fmt::format("{:.1f}", v);
  return format_fusion_number(v);
}

std::string value_line(const std::string& input, const std::string& value) {
  return fmt::format("\t\t\t\t{} = Input {{ Value = {}, }},", input, value);
}

std::string connection_block(const std::string& input, const std::string& tool, const char* output) {
  std::string out = write_fusion_input(input, connect_input_to_source(tool, output), 4);
  out.pop_back();
  return out;
}

std::string expression_block(const std::string& input, const std::string& value, const std::string& expression) {
  std::string out = write_fusion_input(input, ExpressionBinding{expression, InputValue(RawValue{value})}, 4);
  out.pop_back();
  return out;
}

std::optional<std::string> ask(const WireLookup& wires, const std::string& param) {
  return wires ? wires(param) : std::nullopt;
}

double number_or(const Json& object, const char* member, double fallback) {
  return json_number_or(object, member, fallback);
}

void write_size_axis(const SizeAxis& axis, const std::string& name, const Json& object,
                     const std::optional<std::vector<PreparedKey>>& size_keys, const WireLookup& wires,
                     std::string& modifiers, std::vector<std::string>& inputs) {
  auto keys = key_list(object, axis.keys);
  if (!keys) keys = size_keys;
  const auto size = object.find("size");
  const bool size_is_number = size != object.end() && size->is_number();
  if (!keys || keys->size() < 2) {
    if (const auto expression = ask(wires, axis.wire)) {
      const double v = keys ? keys->front().value : (size_is_number ? size->get<double>() : 1.0);
      inputs.push_back(expression_block(axis.input, format_fusion_number(std::fabs(v)), *expression));
      return;
    }
    if (!keys) {
      const double v = size_is_number ? size->get<double>() : 1.0;
      if (v < 0) {
        inputs.push_back(value_line(axis.mirror, "1"));
        inputs.push_back(value_line(axis.input, decimal_text(std::fabs(v))));
      } else if (size_is_number && size->is_number_integer()) {
        inputs.push_back(value_line(axis.input, format_fusion_value(*size)));
      } else {
        inputs.push_back(value_line(axis.input, decimal_text(v)));
      }
      return;
    }
  }
  if (std::any_of(keys->begin(), keys->end(), [](const PreparedKey& k) { return k.value < 0; })) {
    std::vector<PreparedKey> sorted = *keys;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::vector<PreparedKey> mirror;
    for (const auto& key : sorted)
      mirror.push_back({key.frame, key.value < 0 ? 1.0 : 0.0, std::nullopt, std::nullopt, false, false});
    const bool constant =
        std::all_of(mirror.begin(), mirror.end(), [&](const auto& k) { return k.value == mirror.front().value; });
    if (constant) {
      inputs.push_back(value_line(axis.mirror, "1"));
    } else {
      modifiers += write_bezier_spline(name + axis.mirror, axis.colour, mirror);
      inputs.push_back(connection_block(axis.mirror, name + axis.mirror, "Value"));
    }
    for (auto& key : *keys) key.value = std::fabs(key.value);
  }
  modifiers += write_bezier_spline(name + axis.input, axis.colour, *keys);
  inputs.push_back(connection_block(axis.input, name + axis.input, "Value"));
}

void write_motion_blur(const Json& object, std::vector<std::string>& inputs) {
  const auto blur = object.find("motion_blur");
  if (blur == object.end() || blur->is_null()) return;
  const double shutter = blur->is_object() ? number_or(*blur, "shutter", 180.0) : 180.0;
  double samples = 16.0;
  if (blur->is_object()) {
    const auto it = blur->find("samples");
    if (it != blur->end() && it->is_number())
      samples = it->is_number_float() ? std::round(it->get<double>()) : it->get<double>();
  }
  if (!(shutter > 0.01)) return;
  inputs.push_back(value_line("MotionBlur", "1"));
  inputs.push_back(value_line("Quality", format_fusion_number(samples)));
  inputs.push_back(value_line("ShutterAngle", format_fusion_number(shutter)));
  inputs.push_back(value_line("SampleSpread", "0.5"));
  inputs.push_back(value_line("CenterBias", "0"));
}

std::optional<std::string> text_member(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string write_transform_keys(const std::string& name, const std::string& input, const Json& object,
                                 const WireLookup& wires) {
  std::string modifiers;
  std::vector<std::string> inputs;
  const auto size_keys = key_list(object, "size_keyframes");
  for (const auto& axis : kSizeAxes) write_size_axis(axis, name, object, size_keys, wires, modifiers, inputs);

  const auto angle_keys = key_list(object, "angle_keyframes");
  const auto angle_wire = ask(wires, "angle");
  if (angle_wire && (!angle_keys || angle_keys->size() == 1)) {
    inputs.push_back(expression_block("Angle", "0", *angle_wire));
  } else if (angle_keys) {
    modifiers += write_bezier_spline(name + "Angle", kAngleColour, *angle_keys);
    inputs.push_back(connection_block("Angle", name + "Angle", "Value"));
  }

  const auto center_x = key_list(object, "center_x_keyframes");
  const auto center_y = key_list(object, "center_y_keyframes");
  std::optional<std::string> center_path;
  if (const auto path_keys = write_center_path(object)) {
    center_path = write_key_spline(*path_keys, name + "Path", name + "PathDisplacement");
  }
  if (center_path) {
    modifiers += *center_path;
    inputs.push_back(connection_block("Center", name + "Path", "Position"));
  } else if (center_x && center_y) {
    const std::string path = name + "Path";
    const auto x_wire = center_x->size() < 2 ? ask(wires, "pos_x") : std::nullopt;
    const auto y_wire = center_y->size() < 2 ? ask(wires, "pos_y") : std::nullopt;
    modifiers += write_xy_splines(*center_x, *center_y, path, path + "X", path + "Y", x_wire, y_wire);
    inputs.push_back(connection_block("Center", path, "Value"));
  }

  const auto anchor_x = key_list(object, "anchor_x_keyframes");
  const auto anchor_y = key_list(object, "anchor_y_keyframes");
  const auto anchor = object.find("anchor");
  const bool has_anchor = anchor != object.end() && anchor->is_array() && anchor->size() >= 2 &&
                          (*anchor)[0].is_number() && (*anchor)[1].is_number();
  if (anchor_x && anchor_y) {
    const std::string pivot = name + "Pivot";
    modifiers += write_xy_path(*anchor_x, *anchor_y, pivot, pivot + "X", pivot + "Y");
    inputs.push_back(connection_block("Pivot", pivot, "Value"));
  } else {
    const double px = has_anchor ? (*anchor)[0].get<double>() : 0.5;
    const double py = has_anchor ? (*anchor)[1].get<double>() : 0.5;
    const std::string point = fmt::format("{{ {}, {} }}", decimal_text(px), decimal_text(py));
    if (const auto expression =
            ask(wires, fmt::format("pivot:{}:{}", format_fusion_float(px), format_fusion_float(py)))) {
      inputs.push_back(expression_block("Pivot", point, *expression));
    } else if (has_anchor && (std::fabs(px - 0.5) > 1e-9 || std::fabs(py - 0.5) > 1e-9)) {
      inputs.push_back(value_line("Pivot", point));
    }
  }
  write_motion_blur(object, inputs);

  if (!modifiers.empty() && modifiers.back() != '\n') modifiers += '\n';
  std::string out = modifiers;
  out += fmt::format("\t\t{} = Transform {{\n\t\t\tInputs = {{\n\t\t\t\tUseSizeAndAspect = Input {{ Value = 0, }},\n",
                     name);
  for (const auto& line : inputs) out += line + "\n";
  out += fmt::format(
      "\t\t\t\tInput = Input {{\n\t\t\t\t\tSourceOp = {},\n\t\t\t\t\tSource = \"Output\",\n\t\t\t\t}}\n"
      "\t\t\t}},\n\t\t}},\n",
      quote_fusion_text(input));
  return out;
}

std::optional<PlacedTools> write_copy_tools(const Json& object, const std::string& base, const std::string& input) {
  if (text_member(object, "copy_domain") == "geometry") return std::nullopt;
  const auto copies = object.find("copies");
  if (copies == object.end() || !copies->is_array() || copies->size() < 2) return std::nullopt;
  PlacedTools placed{"", input};
  for (size_t i = 1; i < copies->size(); ++i) {
    const Json& copy = (*copies)[i];
    const int x = static_cast<int>(200 + 40 * std::min<size_t>(i, 1u << 20));
    const std::string xform = fmt::format("{}Copy{}Xform", base, i);
    const std::string merge = fmt::format("{}Copy{}Merge", base, i);
    const double scale = number_or(copy, "scale", 1.0);
    placed.text += write_fusion_tool(
        xform, "Transform",
        {{"UseSizeAndAspect", InputValue(0.0)},
         {"Center",
          InputValue(std::vector<double>{number_or(copy, "dx", 0.0) + 0.5, 0.5 - number_or(copy, "dy", 0.0)})},
         {"Angle", InputValue(-number_or(copy, "rot", 0.0))},
         {"XSize", InputValue(scale)},
         {"YSize", InputValue(scale)},
         {"Input", connect_input_to_output(input)}},
        ToolExtras{"", "", std::nullopt, std::pair{InputValue(static_cast<double>(x)), InputValue(-160.0)}});
    placed.text += write_fusion_tool(
        merge, "Merge",
        {{"Blend", InputValue(number_or(copy, "opacity", 1.0))},
         {"Background", connect_input_to_output(placed.output)},
         {"Foreground", connect_input_to_output(xform)},
         {"PerformDepthMerge", InputValue(0.0)}},
        ToolExtras{"", "", std::nullopt, std::pair{InputValue(static_cast<double>(x)), InputValue(-100.0)}});
    placed.output = merge;
  }
  return placed;
}

PlacedTools write_parent_chain(const Json& objects, const std::unordered_map<std::string, size_t>& index,
                               size_t position, const std::string& prefix, const std::string& input,
                               std::vector<std::string>& warnings) {
  PlacedTools placed{"", input};
  std::set<std::string> visited;
  int depth = 0;
  auto id = text_member(objects[position], "parent_id");
  while (id) {
    if (!visited.insert(*id).second || depth > kMaxParents - 1 || index.empty()) break;
    const auto found = index.find(*id);
    if (found == index.end()) break;
    const Json& parent = objects[found->second];
    if (text_member(parent, "kind") == "adjustment") {
      warnings.push_back(fmt::format(
          "object {} follows an adjustment object, which has no transform; that parent is left out", position + 1));
    } else {
      ++depth;
      const std::string name = fmt::format("Obj{}{}Parent{}", prefix, position + 1, depth);
      const std::string of = fmt::format("Obj{}{}Xform", prefix, found->second + 1);
      const auto follow = [&](const std::string& expression, InputValue value) {
        return InputBinding(ExpressionBinding{expression, std::move(value)});
      };
      std::string tool = write_fusion_tool(
          name, "Transform",
          {{"UseSizeAndAspect", InputValue(0.0)},
           {"Center", follow(fmt::format("Point({0}.Center.X, {0}.Center.Y)", of), std::vector<double>{0.5, 0.5})},
           {"Pivot", follow(fmt::format("Point({0}.Pivot.X, {0}.Pivot.Y)", of), std::vector<double>{0.5, 0.5})},
           {"XSize", follow(of + ".XSize", 1.0)},
           {"YSize", follow(of + ".YSize", 1.0)},
           {"Angle", follow(of + ".Angle", 0.0)},
           {"Input", connect_input_to_output(placed.output)}});
      // The last input closes without a comma, as the tool's other Transform blocks do.
      const auto last = tool.rfind("\t\t\t\t},\n\t\t\t},\n");
      if (last != std::string::npos) tool.replace(last, 7, "\t\t\t\t}\n");
      placed.text += tool;
      placed.output = name;
    }
    id = text_member(parent, "parent_id");
  }
  return placed;
}

}  // namespace lt::fusion
