#pragma once
// The emitters of the node expansion: each writes the tools of one chain node and answers their
// text and the name of the tool that feeds the next node.
#include <cstdint>
#include <map>
#include <string>

#include "lt/fusion/node_expansion.hpp"
#include "lt/fusion/node_graph.hpp"
#include "lt/fusion/node_params.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

struct NodeEmit {
  std::string name;    // the node's tool name N
  std::string source;  // the tool whose output enters the node
  const Json& params;  // an object
  const Json* keys;    // the node's paramKeyframes, or null
  NodeParamLinks links;
  double x = 110.0;
  int64_t frame_width = 0;
  int64_t frame_height = 0;
  FusionWarnings* warnings = nullptr;
};

// Control node id -> the tool that declared its slider, shared along one chain.
using ControlDeclarations = std::map<std::string, std::string>;

struct MappedNodeContext {
  const std::string& id;
  const Json& node;
  const Json& spec;
  size_t position = 0;
  const std::string& base;
  const Json& node_graph;
  const NodeGraph& graph;
  ControlDeclarations& controls;
};

[[nodiscard]] ChainResult emit_mapped_tool(const NodeEmit& emit, const MappedNodeContext& context);
[[nodiscard]] ChainResult emit_fill(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_stroke(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_pixelate(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_tint(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_vignette(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_sharpen(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_huesat(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_levels(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_posterize(const NodeEmit& emit);
[[nodiscard]] ChainResult emit_displace(const NodeEmit& emit);

// Position extras (x, y) for a tool block.
[[nodiscard]] ToolExtras placed_tool(double x, double y);
// A params member through spec_number with that fallback.
[[nodiscard]] double param_number(const Json& params, const char* key, double fallback);

}  // namespace lt::fusion
