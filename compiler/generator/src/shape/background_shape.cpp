// The background shape kind: one frame-filling Background tool, solid or a linear or radial gradient,
// with a luminance mask cut from the stops' alpha when any stop is transparent.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/row_writers.hpp"
#include "lt/fusion/shape_tools.hpp"

namespace lt::fusion {
namespace {

double number_or(const Json& object, const char* name, double fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_number() ? member->get<double>() : fallback;
}

std::pair<double, double> point_or(const Json& object, const char* name, double x, double y) {
  const Json* list = find_member(object, name);
  if (list == nullptr || !list->is_array() || list->size() < 2) return {x, y};
  return {(*list)[0].is_number() ? (*list)[0].get<double>() : x, (*list)[1].is_number() ? (*list)[1].get<double>() : y};
}

std::string line(const std::string& input, const std::string& value) {
  return "\t\t\t\t" + input + " = Input { Value = " + value + ", },\n";
}

}  // namespace

SceneResult write_background_shape(const Json& fill, const Json& object, int64_t frame_width, int64_t frame_height,
                                   const std::string& shape_name, const std::vector<ChannelValue>& channels,
                                   const std::string& side) {
  const auto duration = json_whole_member(object, "duration_frames");
  const int64_t global_out = std::max<int64_t>((duration ? *duration : 90) - 1, 0);
  const Json* gradient = find_member(fill, "gradient");
  const Json* mode = gradient != nullptr ? find_member(*gradient, "mode") : nullptr;
  const Json* stops = gradient != nullptr ? find_member(*gradient, "stops") : nullptr;
  const bool linear = mode != nullptr && *mode == Json("linear");
  const bool radial = mode != nullptr && *mode == Json("radial");
  if (!(linear || radial) || stops == nullptr || !stops->is_array() || stops->empty()) {
    static constexpr const char* kInputs[] = {"TopLeftRed", "TopLeftGreen", "TopLeftBlue"};
    std::vector<FusionInput> inputs = {{"GlobalOut", InputValue(static_cast<double>(global_out))},
                                       {"Width", InputValue(static_cast<double>(frame_width))},
                                       {"Height", InputValue(static_cast<double>(frame_height))},
                                       {"UseFrameFormatSettings", InputValue(1.0)}};
    for (size_t c = 0; c < 3; ++c) inputs.push_back({kInputs[c], stroke_channel_binding(channels[c])});
    inputs.push_back({"TopLeftAlpha", InputValue(number_or(fill, "opacity", 1.0))});
    ToolExtras extras;
    extras.position = std::pair{InputValue(110.0), InputValue(100.0)};
    return FusionSceneOutput{side + write_fusion_tool(shape_name, "Background", inputs, extras), shape_name};
  }
  std::vector<Json> sorted(stops->begin(), stops->end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Json& a, const Json& b) { return number_or(a, "p", 0) < number_or(b, "p", 0); });
  const auto [sx, sy] = point_or(*gradient, "start", 0.0, 0.5);
  const auto [ex, ey] = point_or(*gradient, "end", 1.0, 0.5);
  const std::string common =
      line("GlobalOut", std::to_string(global_out)) + line("Width", std::to_string(frame_width)) +
      line("Height", std::to_string(frame_height)) + line("UseFrameFormatSettings", "1") +
      line("Type", "FuID { \"Gradient\" }") + line("GradientType", linear ? "FuID { \"Linear\" }" : "FuID { \"Radial\" }") +
      line("Start", fmt::format("{{ {}, {} }}", format_fusion_number(sx), format_fusion_number(1 - sy))) +
      line("End", fmt::format("{{ {}, {} }}", format_fusion_number(ex), format_fusion_number(1 - ey)));
  std::string colours;
  std::string alphas;
  bool transparent = false;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Json& stop = sorted[i].is_object() ? sorted[i] : Json::object();
    if (i > 0) {
      colours += "\n";
      alphas += "\n";
    }
    colours += "\t\t\t\t\t\t" + write_shape_stop_row(stop).substr(7);
    const std::string p = format_fusion_number(number_or(stop, "p", 0));
    const std::string a = format_fusion_number(number_or(stop, "a", 1));
    alphas += fmt::format("\t\t\t\t\t\t\t[{}] = {{ {}, {}, {}, 1 }},", p, a, a, a);
    transparent = transparent || std::abs(number_or(stop, "a", 1) - 1) > std::numeric_limits<double>::epsilon();
  }
  std::string alpha_tools;
  std::string mask;
  if (transparent) {
    alpha_tools = "\t\t" + shape_name + "AlphaBG = Background {\n\t\t\tInputs = {\n" + common +
                  "\t\t\t\tGradient = Input { Value = Gradient { Colors = {\n" + alphas + "\n\t\t\t\t\t\t} }, },\n" +
                  "\t\t\t},\n\t\t},\n" + "\t\t" + shape_name + "AlphaMask = BitmapMask {\n\t\t\tInputs = {\n" +
                  "\t\t\t\tImage = Input { SourceOp = " + quote_fusion_text(shape_name + "AlphaBG") +
                  ", Source = \"Output\", },\n" + "\t\t\t\tChannel = Input { Value = FuID { \"Luminance\" }, },\n" +
                  "\t\t\t},\n\t\t},\n";
    mask = "\n\t\t\t\tEffectMask = Input { SourceOp = " + quote_fusion_text(shape_name + "AlphaMask") +
           ", Source = \"Mask\", },";
  }
  const std::string tool = "\t\t" + shape_name + " = Background {\n\t\t\tInputs = {\n" + common +
                           "\t\t\t\tGradient = Input {\n\t\t\t\t\tValue = Gradient {\n\t\t\t\t\t\tColors = {\n" + colours +
                           "\n\t\t\t\t\t\t}\n\t\t\t\t\t},\n\t\t\t\t}," + mask +
                           "\n\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { 110, 100 } },\n\t\t},\n";
  return FusionSceneOutput{side + alpha_tools + tool, shape_name};
}

}  // namespace lt::fusion
