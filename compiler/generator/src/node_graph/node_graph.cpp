#include "lt/fusion/node_graph.hpp"

#include <algorithm>
#include <deque>

#include "lt/fusion/node_spec_table.hpp"

namespace lt::fusion {
namespace {

const std::string* string_at(const Json& object, const char* name) {
  const Json* member = find_member(object, name);
  return member != nullptr && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

}  // namespace

NodeGraph read_node_graph(const Json& node_graph) {
  NodeGraph graph;
  const Json* nodes = node_graph.is_object() ? find_member(node_graph, "nodes") : nullptr;
  if (nodes != nullptr && nodes->is_array()) {
    for (const Json& node : *nodes) {
      const std::string* id = node.is_object() ? string_at(node, "id") : nullptr;
      if (id == nullptr) continue;
      if (graph.nodes.insert_or_assign(*id, node).second) graph.order.push_back(*id);
    }
  }
  const Json* connections = node_graph.is_object() ? find_member(node_graph, "connections") : nullptr;
  if (connections != nullptr && connections->is_array()) {
    for (const Json& connection : *connections) {
      if (!connection.is_object()) continue;
      const std::string* from = string_at(connection, "from");
      const std::string* to = string_at(connection, "to");
      if (from == nullptr || to == nullptr) continue;
      if (const std::string* param = string_at(connection, "toParam")) {
        graph.param_inputs[*to][*param] = *from;
      } else if (const Json* mask = find_member(connection, "toMask"); mask != nullptr && *mask == Json(true)) {
        graph.mask_inputs[*to] = *from;
      } else {
        graph.image_inputs[*to] = *from;
      }
    }
  }
  return graph;
}

std::optional<std::string> node_output_kind(const NodeGraph& graph, const std::string& id) {
  const auto node = graph.nodes.find(id);
  if (node == graph.nodes.end()) return std::nullopt;
  const Json* spec = find_node_spec(node->second);
  const Json* out = spec != nullptr ? find_member(*spec, "out") : nullptr;
  if (out == nullptr || !out->is_string()) return std::nullopt;
  return out->get<std::string>();
}

std::vector<std::string> order_node_chain(const NodeGraph& graph, const std::string& kind) {
  std::map<std::string, std::vector<std::string>> consumers;
  for (const std::string& id : graph.order) {
    if (const auto input = graph.image_inputs.find(id); input != graph.image_inputs.end())
      consumers[input->second].push_back(id);
  }
  std::deque<std::string> queue;
  for (const std::string& id : graph.order) {
    if (node_output_kind(graph, id) != kind) continue;
    const auto input = graph.image_inputs.find(id);
    if (input == graph.image_inputs.end() || input->second == "source" ||
        node_output_kind(graph, input->second) != kind) {
      queue.push_back(id);
    }
  }
  std::vector<std::string> visited;
  std::vector<std::string> chain;
  while (!queue.empty()) {
    const std::string id = queue.front();
    queue.pop_front();
    if (std::find(visited.begin(), visited.end(), id) != visited.end()) continue;
    visited.push_back(id);
    if (node_output_kind(graph, id) != kind) continue;
    chain.push_back(id);
    if (const auto next = consumers.find(id); next != consumers.end())
      queue.insert(queue.end(), next->second.begin(), next->second.end());
  }
  return chain;
}

bool has_graph_nodes(const Json& node_graph) {
  const Json* nodes = node_graph.is_object() ? find_member(node_graph, "nodes") : nullptr;
  return nodes != nullptr && nodes->is_array() && !nodes->empty();
}

}  // namespace lt::fusion
