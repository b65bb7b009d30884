#include "lt/fusion/node_wire_targets.hpp"

#include <fmt/format.h>

#include "lt/fusion/node_graph.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/fusion/node_spec_table.hpp"

namespace lt::fusion {
namespace {

struct WireRow {
  const char* type;
  const char* key;
  const char* suffix;
  const char* input;
  double gain;
  const char* read;
  bool alone;
};

// The hand-built nodes' params, by the tools their emitters write.
constexpr WireRow kWireRows[] = {
    {"tint", "amount", "", "NumberIn1", 1.0, nullptr, true},
    {"huesat", "hue", "", "NumberIn1", 1.0, nullptr, true},
    {"huesat", "saturation", "", "NumberIn2", 1.0, nullptr, true},
    {"huesat", "lightness", "", "NumberIn3", 1.0, nullptr, true},
    {"levels", "inblack", "", "NumberIn1", 1.0, nullptr, true},
    {"levels", "inwhite", "", "NumberIn2", 1.0, nullptr, true},
    {"levels", "gamma", "", "NumberIn3", 1.0, nullptr, true},
    {"levels", "outblack", "", "NumberIn4", 1.0, nullptr, true},
    {"levels", "outwhite", "", "NumberIn5", 1.0, nullptr, true},
    {"sharpen", "amount", "", "NumberIn1", 1.0, nullptr, true},
    {"sharpen", "radius", "Blur", "XBlurSize", 0.8696, nullptr, true},
    {"vignette", "amount", "", "NumberIn1", 1.0, nullptr, true},
    {"vignette", "size", "", "NumberIn2", 1.0, nullptr, true},
    {"vignette", "softness", "", "NumberIn3", 1.0, nullptr, true},
    {"vignette", "roundness", "", "NumberIn4", 1.0, nullptr, true},
    {"pixelate", "size", "Down", "Width", 1.0, "1920 / {I}", true},
    {"pixelate", "hblocks", "Down", "Width", 1.0, nullptr, true},
    {"pixelate", "vblocks", "Down", "Height", 1.0, nullptr, true},
    {"posterize", "levels", "", "NumberIn1", 1.0, nullptr, true},
    {"chromatic", "falloff", "", "NumberIn1", 1.0, nullptr, true},
    {"chromatic", "x", "R", "Pivot", 1.0, nullptr, false},
    {"chromatic", "y", "R", "Pivot", 1.0, nullptr, false},
    {"chromatic", "red", "R", "Size", 1.0, nullptr, false},
    {"chromatic", "green", "R", "Size", 1.0, nullptr, false},
    {"chromatic", "blue", "R", "Size", 1.0, nullptr, false},
    {"chromatic", "amount", "R", "Size", 1.0, nullptr, false},
    {"chromatic", "angle", "R", "Center", 1.0, nullptr, false},
};

bool reads_exr_map(const Json& params) {
  const Json* map = find_member(params, "map");
  const Json* exr = map != nullptr ? find_member(*map, "exr") : nullptr;
  return exr != nullptr && exr->is_string();
}

}  // namespace

std::optional<WireInput> write_wire_input(const std::string& type, const std::string& key, const Json& params) {
  if (type == "displace" && key == "amount") {
    return WireInput{"", "XRefraction", (reads_exr_map(params) ? 2.0 : 4.56) / 1920.0, 0.0, std::nullopt, true};
  }
  for (const WireRow& row : kWireRows) {
    if (type != row.type || key != row.key) continue;
    WireInput out{row.suffix, row.input, row.gain, 0.0, std::nullopt, row.alone};
    if (row.read != nullptr) out.read = row.read;
    return out;
  }
  return std::nullopt;
}

Json build_node_wire_targets(const Json& node_graph, const std::string& prefix) {
  Json table = Json::object();
  if (!has_graph_nodes(node_graph)) return table;
  const NodeGraph graph = read_node_graph(node_graph);
  const std::vector<std::string> chain = order_node_chain(graph, "image");
  for (size_t i = 0; i < chain.size(); ++i) {
    const Json& node = graph.nodes.at(chain[i]);
    const Json* spec = find_node_spec(node);
    if (spec == nullptr) continue;
    const std::string type(string_member(node, "type"));
    const std::string tool = fmt::format("{}Nd{}{}", prefix, i, capitalise_word(type));
    Json params = Json::object();
    const Json* own_params = find_member(node, "params");
    if (const Json* list = find_member(*spec, "params"); list != nullptr && list->is_array()) {
      for (const Json& param : *list) {
        const std::string key(string_member(param, "key"));
        Json target;
        if (auto linear = read_param_spec(type, key)) {
          target = {{"input", linear->inputs}, {"gain", linear->gain}, {"offset", linear->offset}};
        } else if (auto point = read_point_param_spec(type, key)) {
          target = {{"input", Json::array({point->input + (point->component == 0 ? ".X" : ".Y")})},
                    {"gain", point->gain},
                    {"offset", point->offset}};
        } else if (auto wire = write_wire_input(type, key, own_params != nullptr ? *own_params : Json());
                   wire && wire->alone) {
          target = {{"input", Json::array({wire->input})}, {"gain", wire->gain}, {"offset", wire->offset}};
          if (!wire->tool_suffix.empty()) target["tool"] = tool + wire->tool_suffix;
          if (wire->read) target["read"] = *wire->read;
        } else {
          continue;
        }
        params[key] = std::move(target);
      }
    }
    table[chain[i]] = Json{{"tool", tool}, {"params", std::move(params)}};
  }
  return table;
}

}  // namespace lt::fusion
