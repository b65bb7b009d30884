#include "lt/engine/links/wire_graph.hpp"

#include <fmt/format.h>

#include <set>

namespace lt::engine {

std::string wire_node(std::string_view clip_id, std::string_view axis) { return fmt::format("{}/{}", clip_id, axis); }

WireGraph::WireGraph(const std::vector<WireEdge>& edges) {
  for (const WireEdge& edge : edges) add(edge);
}

void WireGraph::add(const WireEdge& edge) {
  auto found = driven_.find(edge.first);
  if (found == driven_.end()) found = driven_.emplace(edge.first, std::vector<std::string>{}).first;
  found->second.push_back(edge.second);
}

bool WireGraph::reaches(std::string_view start, std::string_view target) const {
  if (start == target) return true;
  // Views into the graph's own texts (and `start`), which outlive the walk.
  std::vector<std::string_view> stack{start};
  std::set<std::string_view> visited;
  while (!stack.empty()) {
    const std::string_view node = stack.back();
    stack.pop_back();
    if (!visited.insert(node).second) continue;
    const auto found = driven_.find(node);
    if (found == driven_.end()) continue;
    for (const std::string& next : found->second) {
      if (next == target) return true;
      stack.push_back(next);
    }
  }
  return false;
}

bool wire_reaches(const std::vector<WireEdge>& edges, std::string_view start, std::string_view target) {
  return WireGraph(edges).reaches(start, target);
}

bool link_closes_cycle(const std::vector<LinkPair>& links, std::string_view from, std::string_view to) {
  const auto pairs = pair_link_axes(from, to);
  if (!pairs) return false;
  std::vector<WireEdge> edges;
  for (const LinkPair& link : links) {
    if (const auto linked = pair_link_axes(link.first, link.second)) {
      for (const auto& [a, b] : *linked) edges.emplace_back(a, b);
    }
  }
  const WireGraph graph(edges);
  for (const auto& [a, b] : *pairs) {
    if (graph.reaches(b, a)) return true;
  }
  return false;
}

}  // namespace lt::engine
