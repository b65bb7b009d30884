#pragma once
// An object's effect node graph (`node_graph`: nodes, connections, param links) read into maps, and
// the chain order of one output kind: breadth-first from the chain's roots, each node once.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

struct NodeGraph {
  std::vector<std::string> order;  // ids by first appearance in `nodes`
  std::map<std::string, Json> nodes;
  std::map<std::string, std::string> image_inputs;                         // to -> from
  std::map<std::string, std::map<std::string, std::string>> param_inputs;  // to -> toParam -> from
  std::map<std::string, std::string> mask_inputs;                          // to -> from
};

// Accepts any value; wrong kinds of members are left out.
[[nodiscard]] NodeGraph read_node_graph(const Json& node_graph);
// The node table's `out` of the node's type, or none.
[[nodiscard]] std::optional<std::string> node_output_kind(const NodeGraph& graph, const std::string& id);
// The ids of one output kind ("image", "shape") in the order their tools are written.
[[nodiscard]] std::vector<std::string> order_node_chain(const NodeGraph& graph, const std::string& kind);
// True when the value is an object whose `nodes` is a non-empty list.
[[nodiscard]] bool has_graph_nodes(const Json& node_graph);

}  // namespace lt::fusion
