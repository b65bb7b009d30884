#pragma once
// An object's effect node graph written as a chain of Fusion tools: the nodes of one output kind in
// chain order, each fed by the tool written before it; most kinds become one tool mapped by the node
// spec table, a fixed set is rebuilt from several tools or Custom-tool expressions.
#include <cstdint>
#include <string>

#include "lt/fusion/node_params.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

struct ChainResult {
  std::string text;
  std::string output;  // the last tool written, or the input tool
};

// `kind` is "image" or "shape"; tool names are `base` + "Nd" + kind letter + position + type word.
// Problems that do not stop the compile (a refused key list, a node kind left out) go to `warnings`.
[[nodiscard]] ChainResult expand_node_chain(const Json& node_graph, const std::string& input_tool,
                                            const std::string& base, const std::string& kind, int64_t frame_width,
                                            int64_t frame_height, FusionWarnings* warnings = nullptr);

}  // namespace lt::fusion
