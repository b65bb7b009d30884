#include "lt/fusion/mask_tools.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "lt/fusion/merge_tools.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/row_writers.hpp"
#include "lt/fusion/tool_text.hpp"

namespace lt::fusion {
namespace {

std::string source_line(const char* input, const std::string& tool, const char* output) {
  return fmt::format("\t\t\t\t{} = Input {{ SourceOp = {}, Source = \"{}\", }},\n", input, quote_fusion_text(tool), output);
}

double number_item(const Json* list, size_t index, double fallback) {
  return list != nullptr && list->is_array() && list->size() > index && (*list)[index].is_number()
             ? (*list)[index].get<double>()
             : fallback;
}

// Halves away from zero; NaN gives `fallback`; the result stays inside int64_t.
int64_t rounded_frame(const Json& value, int64_t fallback) {
  if (!value.is_number()) return fallback;
  const double rounded = std::round(value.get<double>());
  if (std::isnan(rounded)) return fallback;
  if (rounded >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (rounded <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

}  // namespace

std::string write_adjustment_gate(const std::string& name, const std::string& background,
                                  const std::string& foreground, int64_t gate_start, std::optional<int64_t> gate_end,
                                  int64_t clip_duration) {
  const std::string spline = name + "Mix";
  return write_switch_spline(spline, switch_keys(gate_start, gate_end, clip_duration), true) + "\t\t" + name +
         " = Dissolve {\n\t\t\tTransitions = { [0] = \"DFTDissolve\" },\n\t\t\tInputs = {\n" +
         source_line("Mix", spline, "Value") + source_line("Background", background, "Output") +
         source_line("Foreground", foreground, "Output") + "\t\t\t},\n\t\t},\n";
}

std::string write_effect_mask(const std::string& name, const std::string& background, const std::string& foreground,
                              const Json* region, double blend) {
  std::string out;
  std::string lines;
  if (region != nullptr && region->is_object()) {
    const Json* centre = find_member(*region, "center");
    const auto number = [&](const char* member, double fallback) {
      const Json* value = find_member(*region, member);
      return value != nullptr && value->is_number() ? value->get<double>() : fallback;
    };
    out += "\t\t" + name + "Mask = RectangleMask {\n\t\t\tInputs = {\n" +
           fmt::format("\t\t\t\tCenter = Input {{ Value = {{ {}, {} }}, }},\n",
                       format_fusion_number(number_item(centre, 0, 0.5)), format_fusion_number(number_item(centre, 1, 0.5))) +
           "\t\t\t\tWidth = Input { Value = " + format_fusion_number(number("width", 1)) + ", },\n" +
           "\t\t\t\tHeight = Input { Value = " + format_fusion_number(number("height", 1)) + ", },\n" +
           "\t\t\t\tAngle = Input { Value = " + format_fusion_number(number("angle", 0)) + ", },\n" +
           "\t\t\t},\n\t\t},\n";
    lines += source_line("EffectMask", name + "Mask", "Mask");
  }
  if (!(blend >= 0.999999999)) {
    lines += "\t\t\t\tBlend = Input { Value = " + format_fusion_number(std::isnan(blend) ? 0.0 : std::max(blend, 0.0)) +
             ", },\n";
  }
  out += "\t\t" + name + " = Merge {\n\t\t\tInputs = {\n" + source_line("Background", background, "Output") +
         source_line("Foreground", foreground, "Output") + lines + "\t\t\t},\n\t\t},\n";
  return out;
}

BlendInput write_blend_input(const std::string& name, const std::string& a, const std::string& b,
                             const FrameSpans& spans, int64_t clip_duration, bool b_outside, int64_t width,
                             int64_t height) {
  FrameValueMap keys;
  for (size_t i = 0; i < spans.size(); ++i) {
    const auto [start, end] = spans[i];
    if (start < 1) {
      keys[0] = 1.0;
    } else {
      if (i == 0) keys[0] = 0.0;
      keys[start - 1] = 0.0;
      keys[start] = 1.0;
    }
    if (end < clip_duration) {
      keys[std::max<int64_t>(end - 1, 0)] = 1.0;
      keys[end] = 0.0;
    }
  }
  if (spans.empty()) keys[0] = 0.0;
  const std::string spline = name + "Blend";
  const auto rows = write_blend_rows(keys, b_outside);
  const std::string spline_text = fmt::format(
      "\t\t{} = BezierSpline {{\n\t\t\tSplineColor = {{ Red = 200, Green = 200, Blue = 200 }},\n\t\t\tNameSet = true,\n"
      "\t\t\tKeyFrames = {{\n{}\n\t\t\t}},\n\t\t}},\n",
      spline, fmt::join(rows, ",\n"));
  const std::string lines = "\t\t\t\tBlend = Input {\n\t\t\t\t\tSourceOp = " + quote_fusion_text(spline) +
                            ",\n\t\t\t\t\tSource = \"Value\",\n\t\t\t\t},\n\t\t\t\tPerformDepthMerge = Input { Value = 0, },\n";
  if (b_outside) return {spline_text + write_merge_block(name, lines, b, a), name};
  const std::string white = name + "White";
  const std::string white_text = fmt::format(
      "\t\t{} = Background {{\n\t\t\tInputs = {{\n\t\t\t\tGlobalOut = Input {{ Value = {}, }},\n"
      "\t\t\t\tWidth = Input {{ Value = {}, }},\n\t\t\t\tHeight = Input {{ Value = {}, }},\n"
      "\t\t\t\tUseFrameFormatSettings = Input {{ Value = 1, }},\n\t\t\t\tTopLeftRed = Input {{ Value = 1, }},\n"
      "\t\t\t\tTopLeftGreen = Input {{ Value = 1, }},\n\t\t\t\tTopLeftBlue = Input {{ Value = 1, }},\n"
      "\t\t\t\tTopLeftAlpha = Input {{ Value = 1, }},\n\t\t\t}},\n\t\t}},\n",
      white, clip_duration, width, height);
  return {white_text + spline_text + write_merge_block(name, lines, a, white), name};
}

std::string insert_effect_masks(std::string text, const std::vector<PendingEffectMask>& masks) {
  for (const PendingEffectMask& mask : masks) {
    const size_t tool = text.rfind("\t\t" + mask.target + " = ");
    if (tool == std::string::npos) continue;
    const size_t close = text.find("\n\t\t\t},", tool);
    if (close == std::string::npos) continue;
    text.insert(close, "\n\t\t\t\tEffectMask = Input {\n\t\t\t\t\tSourceOp = " + quote_fusion_text(mask.mask) +
                           ",\n\t\t\t\t\tSource = \"Mask\",\n\t\t\t\t},");
  }
  return text;
}

std::optional<FrameSpans> read_mask_ranges(const Json& object, int64_t gate_start, int64_t end) {
  const Json* ranges = find_member(object, "mask_ranges");
  if (ranges == nullptr || !ranges->is_array()) return std::nullopt;
  const int64_t limit = std::max<int64_t>(end - gate_start, 0);
  FrameSpans spans;
  for (const Json& range : *ranges) {
    if (!range.is_array() || range.size() < 2 || !range[0].is_number() || !range[1].is_number()) continue;
    int64_t first = rounded_frame(range[0], 0);
    if (first < 1) first = 0;
    const int64_t last = std::min(rounded_frame(range[1], 0), limit);
    if (first < last) spans.emplace_back(first + gate_start, last + gate_start);
  }
  return spans;
}

}  // namespace lt::fusion
