#include "lt/fusion/node_expansion.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lt/fusion/node_param_mapping.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/fusion/node_spec_table.hpp"
#include "lt/fusion/number_format.hpp"
#include "node_emitters.hpp"

namespace lt::fusion {
namespace {

const Json kNoParams = Json::object();

using Emitter = ChainResult (*)(const NodeEmit&);
struct DispatchRow {
  const char* type;
  Emitter emitter;
  double advance;
};
constexpr DispatchRow kDispatch[] = {
    {"pixelate", emit_pixelate, 220}, {"vignette", emit_vignette, 110}, {"fill", emit_fill, 330},
    {"tint", emit_tint, 110},         {"stroke", emit_stroke, 330},     {"sharpen", emit_sharpen, 220},
    {"huesat", emit_huesat, 110},     {"levels", emit_levels, 110},     {"posterize", emit_posterize, 110},
    {"displace", emit_displace, 330},
};

// Fusion's chain is one line: a node feeding two others is written with its branches one after the other.
void report_branches(const NodeGraph& graph, const std::vector<std::string>& order, FusionWarnings& warnings) {
  for (const std::string& id : order) {
    const auto fed = std::count_if(order.begin(), order.end(), [&](const std::string& other) {
      const auto input = graph.image_inputs.find(other);
      return input != graph.image_inputs.end() && input->second == id;
    });
    if (fed > 1) {
      warnings.push_back(fmt::format("effect node {} feeds {} effects; Fusion gets them as one chain, one after the other",
                                     units::quoted_text(id), fed));
    }
  }
}

}  // namespace

ToolExtras placed_tool(double x, double y) {
  ToolExtras extras;
  extras.position = std::pair{InputValue(x), InputValue(y)};
  return extras;
}

double param_number(const Json& params, const char* key, double fallback) {
  return spec_number(find_member(params, key), fallback);
}

ChainResult expand_node_chain(const Json& node_graph, const std::string& input_tool, const std::string& base,
                              const std::string& kind, int64_t frame_width, int64_t frame_height,
                              FusionWarnings* warnings) {
  ChainResult chain{"", input_tool};
  if (!has_graph_nodes(node_graph)) return chain;
  const NodeGraph graph = read_node_graph(node_graph);
  const std::vector<std::string> order = order_node_chain(graph, kind);
  const std::string letter = kind == "image" || kind.empty() ? "" : kind.substr(0, 1);
  if (warnings != nullptr) report_branches(graph, order, *warnings);
  ControlDeclarations controls;
  double x = 110.0;
  for (size_t n = 0; n < order.size(); ++n) {
    const Json& node = graph.nodes.at(order[n]);
    const Json* spec = find_node_spec(node);
    if (spec == nullptr) continue;
    const std::string type(string_member(node, "type"));
    const auto row = std::find_if(std::begin(kDispatch), std::end(kDispatch),
                                  [&](const DispatchRow& r) { return type == r.type; });
    // A node left to the generic tool must name a Fusion tool kind: motion blur's "Transform (common
    // controls)" or chromatic's "Transform + Custom" would make a tool line that does not even read.
    const bool no_tool = row == std::end(kDispatch) && !is_fusion_name(string_member(*spec, "fusion"));
    if (tier_refuses_node(*spec) || no_tool) {
      if (warnings != nullptr)
        warnings->push_back(fmt::format("the {} effect has no Fusion form yet and is left out", type));
      continue;
    }
    const Json* params = find_member(node, "params");
    const Json* keys = find_member(node, "paramKeyframes");
    NodeEmit emit{fmt::format("{}Nd{}{}{}", base, letter, n, capitalise_word(type)),
                  chain.output,
                  params != nullptr && params->is_object() ? *params : kNoParams,
                  keys != nullptr && !keys->is_null() ? keys : nullptr,
                  {},
                  x,
                  frame_width,
                  frame_height,
                  warnings};
    ChainResult step;
    double advance = 110.0;
    if (row != std::end(kDispatch)) {
      step = row->emitter(emit);
      advance = row->advance;
    } else {
      step = emit_mapped_tool(emit, MappedNodeContext{order[n], node, *spec, n, base, node_graph, graph, controls});
    }
    chain.text += step.text;
    chain.output = step.output;
    x += advance;
  }
  return chain;
}

}  // namespace lt::fusion
