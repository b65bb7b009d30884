#pragma once
// Where each effect node param lives in the written tools, so a wire can read it back: the table
// stored as the `fx` member of an object's `_wire_tools` (or `_from_tools`).
#include <optional>
#include <string>

#include "lt/units/json.hpp"

namespace lt::fusion {

// The input that carries one param of a hand-built node: on the node's main tool (empty suffix) or
// on "{tool}{suffix}"; input = param x gain + offset, or `read` turns the input "{I}" back into it.
// `alone` is clear when the input also carries other params.
struct WireInput {
  std::string tool_suffix;
  std::string input;
  double gain = 1.0;
  double offset = 0.0;
  std::optional<std::string> read;
  bool alone = true;
};
[[nodiscard]] std::optional<WireInput> write_wire_input(const std::string& type, const std::string& key,
                                                        const Json& params);

// {node id: {"tool": ..., "params": {key: {"input": [...], "gain", "offset", ["tool"], ["read"]}}}} in
// the image chain order, tools named as the node expansion names them under `prefix`.
[[nodiscard]] Json build_node_wire_targets(const Json& node_graph, const std::string& prefix);

}  // namespace lt::fusion
