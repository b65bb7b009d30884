// Pixelate: flip, gamma encode, box resize down to the block counts, nearest resize back up, decode,
// flip back, so blocks average display values and Fusion's bottom-up cuts land on the canvas's rows.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "lt/fusion/node_building_blocks.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/number_format.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {

ChainResult emit_pixelate(const NodeEmit& emit) {
  const double w1 = std::max(static_cast<double>(emit.frame_width), 1.0);
  const double h1 = std::max(static_cast<double>(emit.frame_height), 1.0);
  const double size = std::min(std::max(param_number(emit.params, "size", 16.0), 1.0), 200.0);
  double hblocks = param_number(emit.params, "hblocks", std::max(std::round(1920.0 / size), 1.0));
  double vblocks = param_number(emit.params, "vblocks", std::max(std::round(1920.0 * h1 / (size * w1)), 1.0));
  // An explicit count of 0 or less would ask Fusion for an empty image.
  hblocks = std::max(hblocks, 1.0);
  vblocks = std::max(vblocks, 1.0);
  const std::string down = emit.name + "Down";
  const Json no_keys;
  const Json& keys = emit.keys != nullptr ? *emit.keys : no_keys;
  std::string text;
  InputBinding width = bind_param_input(down, keys, text, "hblocks", hblocks, emit.warnings);
  InputBinding height = bind_param_input(down, keys, text, "vblocks", vblocks, emit.warnings);
  if (const auto link = emit.links.find("size"); link != emit.links.end()) {
    const std::string z = "min(max((" + link->second + "), 1), 200)";
    width = ExpressionBinding{fmt::format("max(math.floor(1920 / {} + 0.5), 1)", z), InputValue(hblocks)};
    height = ExpressionBinding{fmt::format("max(math.floor(1920 * {} / ({} * {}) + 0.5), 1)", format_fusion_float(h1),
                                           format_fusion_float(w1), z),
                               InputValue(vblocks)};
  }
  if (const auto link = emit.links.find("hblocks"); link != emit.links.end())
    width = ExpressionBinding{link->second, InputValue(hblocks)};
  if (const auto link = emit.links.find("vblocks"); link != emit.links.end())
    height = ExpressionBinding{link->second, InputValue(vblocks)};
  const auto resize = [&](const std::string& name, const std::string& from, InputBinding w, InputBinding h,
                          double filter, double x) {
    return write_fusion_tool(name, "BetterResize",
                             {{"Input", connect_input_to_output(from)},
                              {"UseFrameFormatSettings", InputValue(0.0)},
                              {"Width", std::move(w)},
                              {"Height", std::move(h)},
                              {"KeepAspect", InputValue(0.0)},
                              {"ChangePixelAspect", InputValue(0.0)},
                              {"HiQOnly", InputValue(0.0)},
                              {"FilterMethod", InputValue(filter)}},
                             placed_tool(x, 150.0));
  };
  text += write_flip_transform_tool(emit.name + "FlipIn", emit.source, emit.x - 220.0, 150.0);
  text += write_gamut_convert_tool(emit.name + "GammaUp", emit.name + "FlipIn", 0.0, 1.0, emit.x - 110.0, 150.0);
  text += resize(down, emit.name + "GammaUp", width, height, 1.0, emit.x);
  text += resize(emit.name + "Up", down, InputValue(w1), InputValue(h1), 0.0, emit.x + 110.0);
  text += write_gamut_convert_tool(emit.name + "GammaDown", emit.name + "Up", 1.0, 0.0, emit.x + 220.0, 150.0);
  text += write_flip_transform_tool(emit.name + "FlipOut", emit.name + "GammaDown", emit.x + 330.0, 150.0);
  return {text, emit.name + "FlipOut"};
}

}  // namespace lt::fusion
