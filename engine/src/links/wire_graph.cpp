#include "lt/engine/links/wire_graph.hpp"

#include <fmt/format.h>

#include <set>

namespace lt::engine {

std::string wire_node(std::string_view clip_id, std::string_view axis) { return fmt::format("{}/{}", clip_id, axis); }

bool wire_reaches(const std::vector<WireEdge>& edges, std::string_view start, std::string_view target) {
  if (start == target) return true;
  std::vector<std::string> stack{std::string(start)};
  std::set<std::string, std::less<>> visited;
  while (!stack.empty()) {
    std::string node = std::move(stack.back());
    stack.pop_back();
    if (!visited.insert(node).second) continue;
    for (const WireEdge& edge : edges) {
      if (edge.first != node) continue;
      if (edge.second == target) return true;
      stack.push_back(edge.second);
    }
  }
  return false;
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
  for (const auto& [a, b] : *pairs) {
    if (wire_reaches(edges, b, a)) return true;
  }
  return false;
}

}  // namespace lt::engine
