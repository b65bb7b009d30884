#include "lt/fusion/merge_tools.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/row_writers.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

constexpr SplineColour kBlendColour{214, 200, 127};

// Payload blend names, folded to lower case without separators, and Fusion's apply mode for each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kApplyModes{{
    {"normal", "Normal"},
    {"screen", "Screen"},
    {"dissolve", "Dissolve"},
    {"darken", "Darken"},
    {"multiply", "Multiply"},
    {"colorburn", "ColorBurn"},
    {"linearburn", "LinearBurn"},
    {"darkercolor", "DarkerColor"},
    {"lighten", "Lighten"},
    {"colordodge", "ColorDodge"},
    {"lineardodge", "LinearDodge"},
    {"add", "LinearDodge"},
    {"lightercolor", "LighterColor"},
    {"overlay", "Overlay"},
    {"softlight", "SoftLight"},
    {"hardlight", "HardLight"},
    {"vividlight", "VividLight"},
    {"linearlight", "LinearLight"},
    {"pinlight", "PinLight"},
    {"hardmix", "HardMix"},
    {"difference", "Difference"},
    {"exclusion", "Exclusion"},
    {"hue", "Hue"},
    {"saturation", "Saturation"},
    {"color", "Color"},
    {"luminosity", "Luminosity"},
}};

std::optional<std::string> text_member(const Json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string spline_input(const std::string& input, const std::string& spline) {
  return write_fusion_input(input, connect_input_to_source(spline, "Value"), 4);
}

}  // namespace

std::optional<std::string> fusion_apply_mode(const std::string& name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const auto& [word, mode] : kApplyModes) {
    if (folded == word) return std::string(mode);
  }
  return std::nullopt;
}

std::string merge_operator_name(const std::string& word) {
  if (word == "In" || word == "XOr" || word == "Atop") return word;
  if (word == "Out" || word == "HeldOut" || word == "Held Out") return "Held Out";
  return "Over";
}

std::vector<std::string> write_merge_mode_inputs(const std::optional<std::string>& apply_mode,
                                                 const std::optional<std::string>& merge_operator,
                                                 std::vector<std::string>& warnings) {
  std::vector<std::string> lines;
  if (apply_mode && !apply_mode->empty()) {
    const auto mode = fusion_apply_mode(*apply_mode);
    if (!mode) {
      warnings.push_back(fmt::format("apply mode {} is not a Fusion apply mode; the object is merged normally",
                                     quote_fusion_text(*apply_mode)));
    } else if (*mode != "Normal") {
      lines.push_back(fmt::format("\t\t\t\tApplyMode = Input {{ Value = FuID {{ {} }}, }},", quote_fusion_text(*mode)));
    }
  }
  if (merge_operator) {
    const std::string name = merge_operator_name(*merge_operator);
    if (name != "Over") {
      lines.push_back(fmt::format("\t\t\t\tOperator = Input {{ Value = FuID {{ {} }}, }},", quote_fusion_text(name)));
    }
  }
  return lines;
}

std::string write_merge_block(const std::string& name, const std::string& extra_lines, const std::string& background,
                              const std::string& foreground) {
  std::string out = fmt::format("\t\t{} = Merge {{\n\t\t\tInputs = {{\n", name);
  append_fusion_input(out, "Background", connect_input_to_output(background), 4);
  append_fusion_input(out, "Foreground", connect_input_to_output(foreground), 4);
  out += extra_lines;
  out += "\t\t\t},\n\t\t},\n";
  return out;
}

MergeToolText write_merge_tool(const Json& object, const std::string& number, const std::string& foreground,
                               const std::string& background, const std::string& prefix,
                               std::vector<std::string>& warnings) {
  const std::string name = prefix + "Merge" + number;
  std::string lines;
  for (const auto& line :
       write_merge_mode_inputs(text_member(object, "apply_mode"), text_member(object, "merge_operator"), warnings)) {
    lines += line + "\n";
  }
  std::string spline;
  const auto blend = object.is_object() ? object.find("blend_keyframes") : object.end();
  if (blend != object.end() && blend->is_array() && !blend->empty()) {
    const auto keys = collect_prepared_keys(*blend);
    if (!keys.empty()) {
      spline = write_bezier_spline(name + "Blend", kBlendColour, keys);
      lines += spline_input("Blend", name + "Blend");
    }
  }
  lines += "\t\t\t\tPerformDepthMerge = Input { Value = 0, },\n";
  return {spline + write_merge_block(name, lines, background, foreground), name};
}

SwitchKeys switch_keys(int64_t gate_start, std::optional<int64_t> gate_end, int64_t clip_duration) {
  SwitchKeys keys;
  if (gate_start < 1) {
    keys[0] = 1.0;
  } else {
    keys[gate_start - 1] = 0.0;
    keys[gate_start] = 1.0;
  }
  if (gate_end && *gate_end < clip_duration) {
    keys[std::max<int64_t>(*gate_end - 1, 0)] = 1.0;
    keys[*gate_end] = 0.0;
  }
  return keys;
}

std::string write_switch_spline(const std::string& name, const SwitchKeys& keys, bool step_in) {
  const auto rows = step_in ? write_step_rows(keys) : write_value_rows(keys);
  return fmt::format(
      "\t\t{} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 200, Green = 200, Blue = 200 }},\n\t\t\tNameSet = true,\n"
      "\t\t\tKeyFrames = {{\n{}\n\t\t\t}},\n\t\t}},\n",
      name, fmt::join(rows, ",\n"));
}

std::string write_gate_tool(const std::string& name, const std::string& background, const std::string& foreground,
                            int64_t gate_start, std::optional<int64_t> gate_end, int64_t clip_duration) {
  const std::string spline = name + "Blend";
  std::string lines = spline_input("Blend", spline);
  lines += "\t\t\t\tPerformDepthMerge = Input { Value = 0, },\n";
  return write_switch_spline(spline, switch_keys(gate_start, gate_end, clip_duration), false) +
         write_merge_block(name, lines, background, foreground);
}

std::string write_shape_render(const std::string& name, const std::string& input, int64_t x, int64_t width,
                               int64_t height) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(RawValue{fmt::format("{}", x)}), InputValue(100.0)};
  return write_fusion_tool(name, "sRender",
                           {{"Input", connect_input_to_output(input)},
                            {"Width", InputValue(RawValue{fmt::format("{}", width)})},
                            {"Height", InputValue(RawValue{fmt::format("{}", height)})},
                            {"UseFrameFormatSettings", InputValue(1.0)}},
                           extras);
}

std::string write_background_tool(const std::string& name, const FusionCompileSettings& settings) {
  return write_fusion_tool(name, "Background",
                           {{"GlobalOut", InputValue(RawValue{fmt::format("{}", settings.clip_duration - 1)})},
                            {"Width", InputValue(RawValue{fmt::format("{}", settings.frame_width)})},
                            {"Height", InputValue(RawValue{fmt::format("{}", settings.frame_height)})},
                            {"UseFrameFormatSettings", InputValue(1.0)},
                            {"TopLeftAlpha", InputValue(0.0)}});
}

}  // namespace lt::fusion
