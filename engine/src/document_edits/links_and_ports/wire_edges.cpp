#include "document_edits/links_and_ports/wire_edges.hpp"

#include <algorithm>

namespace lt::engine {
namespace {

// The driven node of an edge, whether the edge record is a pair or a {from, to} record.
const std::string& driven_node(const std::pair<std::string, std::string>& edge) { return edge.second; }
template <class Edge>
const std::string& driven_node(const Edge& edge) {
  return edge.to;
}

}  // namespace

std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view driving_clip,
                                      std::string_view driven_clip) {
  std::vector<WireEdge> out;
  for (const auto& [from, to] : pairs) {
    out.push_back(WireEdge{wire_node(driving_clip, from), wire_node(driven_clip, to)});
  }
  return out;
}

std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view clip_id) {
  return wire_node_names(pairs, clip_id, clip_id);
}

std::vector<WireEdge> drop_edges_into(const std::vector<WireEdge>& edges, const std::vector<std::string>& nodes) {
  std::vector<WireEdge> out;
  for (const WireEdge& edge : edges) {
    if (std::find(nodes.begin(), nodes.end(), driven_node(edge)) == nodes.end()) out.push_back(edge);
  }
  return out;
}

std::vector<WireEdge> link_component_edges(const std::vector<LinkPair>& links) {
  std::vector<WireEdge> edges;
  for (const auto& [from, to] : links) {
    const auto pairs = pair_link_axes(from, to);
    if (!pairs) continue;
    for (const auto& [driving, driven] : *pairs) edges.emplace_back(driving, driven);
  }
  return edges;
}

std::optional<std::vector<double>> component_values(
    const std::vector<std::string>& keys, const std::function<std::optional<double>(std::string_view key)>& value_of) {
  std::vector<double> values;
  values.reserve(keys.size());
  for (const std::string& key : keys) {
    const auto value = value_of(key);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace lt::engine
