// Displace: Fusion noise packed into an XY map (the usual way), or the editor's own baked noise read
// from an atlas image whose tile for each frame is moved onto the frame.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/fusion/custom_expressions.hpp"
#include "lt/fusion/node_keyed_params.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {
namespace {

// Linked amounts scale by these factors; keyed and still ones by the maps below, in their own order
// of operations (the written digits depend on it).
constexpr double kNoiseX = 0.002375;
constexpr double kNoiseY = 0.0019010416666666665;
constexpr double kAtlas = 0.0010416666666666667;

double json_number_only(const Json& object, const char* name, double fallback) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_number() ? member->get<double>() : fallback;
}

struct Refraction {
  InputBinding x;
  InputBinding y;
};

Refraction refraction(const NodeEmit& emit, double amount, const NumberFunction& map_x, const NumberFunction& map_y,
                      double gain_x, double gain_y, std::string& text) {
  Refraction out{write_keyed_param_input(emit.name + "AmountSpline", "amount", amount, emit.keys, map_x, text,
                                         emit.warnings),
                 write_keyed_param_input(emit.name + "AmountYSpline", "amount", amount, emit.keys, map_y, text,
                                         emit.warnings)};
  if (const auto link = emit.links.find("amount"); link != emit.links.end()) {
    out.x = ExpressionBinding{"(" + link->second + ") * " + format_fusion_float(gain_x), InputValue(gain_x * amount)};
    out.y = ExpressionBinding{"(" + link->second + ") * " + format_fusion_float(gain_y), InputValue(gain_y * amount)};
  }
  return out;
}

std::string write_displace(const NodeEmit& emit, const std::string& map, double offset, const Refraction& r) {
  return write_fusion_tool(emit.name, "Displace",
                           {{"Input", connect_input_to_output(emit.source)},
                            {"Foreground", connect_input_to_output(map)},
                            {"Type", InputValue(1.0)},
                            {"XChannel", InputValue(0.0)},
                            {"YChannel", InputValue(1.0)},
                            {"XOffset", InputValue(offset)},
                            {"YOffset", InputValue(offset)},
                            {"XRefraction", r.x},
                            {"YRefraction", r.y}},
                           placed_tool(emit.x + 110, 150));
}

// The atlas loader: the file name with forward slashes, quoted like every other text.
std::string write_atlas_loader(const std::string& name, std::string path, double x) {
  std::replace(path.begin(), path.end(), '\\', '/');
  const char* lines[] = {"ID = \"Clip1\",", nullptr, "FormatID = \"OpenEXRFormat\",", "StartFrame = -1,",
                         "LengthSetManually = true,", "TrimIn = 0,", "TrimOut = 0,", "ExtendFirst = 0,",
                         "ExtendLast = 0,", "Loop = 1,", "AspectMode = 0,", "Depth = 0,", "TimeCode = 0,",
                         "GlobalStart = -2000000000,", "GlobalEnd = 2000000000"};
  std::string out = "\t\t" + name + " = Loader {\n\t\t\tClips = {\n\t\t\t\tClip {\n";
  for (const char* line : lines) {
    out += "\t\t\t\t\t" + (line != nullptr ? std::string(line) : "Filename = " + quote_fusion_text(path) + ",") + "\n";
  }
  return out + "\t\t\t\t}\n\t\t\t},\n\t\t\tViewInfo = OperatorInfo { Pos = { " + plain_decimal_text(x - 110) +
         ", 205 } },\n\t\t},\n";
}

}  // namespace

std::vector<std::string> write_displace_map_expressions() { return {"r1", "r2", "0.5", "1"}; }

ChainResult emit_displace(const NodeEmit& emit) {
  const double amount = param_number(emit.params, "amount", 20);
  const double size = param_number(emit.params, "size", 120);
  const double evolution = param_number(emit.params, "evolution", 0);
  const double seed = std::round(param_number(emit.params, "seed", 1));
  const double width = std::max(static_cast<double>(emit.frame_width), 1.0);
  const double height = std::max(static_cast<double>(emit.frame_height), 1.0);
  const Json* map = find_member(emit.params, "map");
  const Json* exr = map != nullptr && map->is_object() ? find_member(*map, "exr") : nullptr;
  std::string text;
  if (exr != nullptr && exr->is_string()) {
    text += write_atlas_loader(emit.name + "MapLoader", exr->get<std::string>(), emit.x);
    std::string picture = emit.name + "MapLoader";
    const Json* atlas = find_member(*map, "atlas");
    const Json* segments = atlas != nullptr && atlas->is_object() ? find_member(*atlas, "segments") : nullptr;
    std::vector<std::pair<double, double>> pairs;
    if (segments != nullptr && segments->is_array()) {
      for (const Json& segment : *segments) {
        const Json* from = find_member(segment, "from");
        const Json* tile = find_member(segment, "tile");
        if (from != nullptr && tile != nullptr && from->is_number() && tile->is_number())
          pairs.emplace_back(from->get<double>(), tile->get<double>());
      }
    }
    if (!pairs.empty()) {
      const double cols = std::max(json_number_only(*atlas, "cols", 1), 1.0);
      const double rows = std::max(json_number_only(*atlas, "rows", 1), 1.0);
      std::vector<PreparedKey> xs;
      std::vector<PreparedKey> ys;
      const auto add = [&](double frame, double tile, bool step_in) {
        PreparedKey x;
        x.frame = frame;
        x.value = 0.5 * cols - std::fmod(tile, cols);
        x.step_in = step_in;
        PreparedKey y = x;
        y.value = std::floor(tile / cols) + 1 - 0.5 * rows;
        xs.push_back(x);
        ys.push_back(y);
      };
      for (size_t k = 0; k < pairs.size(); ++k) add(pairs[k].first, pairs[k].second, k > 0);
      add(pairs.back().first + 1, pairs.back().second, true);
      const std::string path = emit.name + "AtlasPath";
      text += write_bezier_spline(emit.name + "AtlasX", {255, 0, 255}, xs);
      text += write_bezier_spline(emit.name + "AtlasY", {0, 255, 255}, ys);
      text += "\t\t" + path + " = XYPath {\n\t\t\tDrawMode = \"ModifyOnly\",\n\t\t\tCtrlWZoom = false,\n\t\t\tInputs = {\n" +
              connect_input_to_value("X", emit.name + "AtlasX") + "\n" +
              connect_input_to_value("Y", emit.name + "AtlasY") + "\n\t\t\t},\n\t\t},\n";
      text += write_fusion_tool(emit.name + "AtlasTile", "Transform",
                                {{"UseSizeAndAspect", InputValue(0.0)},
                                 {"XSize", InputValue(cols)},
                                 {"YSize", InputValue(rows)},
                                 {"Center", connect_input_to_source(path, "Value")},
                                 {"Input", connect_input_to_output(picture)}},
                                placed_tool(emit.x, 205));
      picture = emit.name + "AtlasTile";
    }
    const Refraction r = refraction(
        emit, amount, [](double u) { return (u + u) / 1920; }, [](double u) { return u * -2 / 1920; }, kAtlas, -kAtlas,
        text);
    text += write_displace(emit, picture, -0.5, r);
    return {text, emit.name};
  }
  const Refraction r = refraction(
      emit, amount, [](double u) { return u * 4.56 / 1920; }, [](double u) { return u * 3.65 / 1920; }, kNoiseX, kNoiseY,
      text);
  const double still_size = std::isnan(size) ? 1.0 : std::max(size, 1.0);
  const auto safe = [](double u) { return std::isnan(u) ? 1.0 : std::max(u, 1.0); };
  const InputBinding x_scale = write_keyed_param_input(emit.name + "SizeSpline", "size", still_size, emit.keys,
                                                       [&](double u) { return 1575 / safe(u); }, text, emit.warnings);
  const InputBinding y_scale = write_keyed_param_input(emit.name + "YSizeSpline", "size", still_size, emit.keys,
                                                       [&](double u) { return 556 / safe(u); }, text, emit.warnings);
  const InputBinding seethe = write_keyed_param_input(emit.name + "EvolutionSpline", "evolution", evolution, emit.keys,
                                                      [](double u) { return u; }, text, emit.warnings);
  const auto noise = [&](const std::string& name, double sigma, double y) {
    return write_fusion_tool(name, "FastNoise",
                             {{"UseFrameFormatSettings", InputValue(0.0)},
                              {"Width", InputValue(width)},
                              {"Height", InputValue(height)},
                              {"Detail", InputValue(1.0)},
                              {"XScale", x_scale},
                              {"LockXY", InputValue(0.0)},
                              {"YScale", y_scale},
                              {"Seethe", seethe},
                              {"Seed", InputValue(sigma)},
                              {"Center", InputValue(std::vector<double>{0.5 + 13.7 * sigma, 0.5 + 9.3 * sigma})}},
                             placed_tool(emit.x - 110, y));
  };
  text += noise(emit.name + "NoiseX", seed, 205);
  text += noise(emit.name + "NoiseY", seed + 1, 95);
  const auto expressions = write_displace_map_expressions();
  text += write_fusion_tool(emit.name + "Map", "Custom",
                            {{"Image1", connect_input_to_output(emit.name + "NoiseX")},
                             {"Image2", connect_input_to_output(emit.name + "NoiseY")},
                             {"RedExpression", InputValue(TextValue{expressions[0]})},
                             {"GreenExpression", InputValue(TextValue{expressions[1]})},
                             {"BlueExpression", InputValue(TextValue{expressions[2]})},
                             {"AlphaExpression", InputValue(TextValue{expressions[3]})}},
                            placed_tool(emit.x, 205));
  text += write_displace(emit, emit.name + "Map", -0.557, r);
  return {text, emit.name};
}

}  // namespace lt::fusion
