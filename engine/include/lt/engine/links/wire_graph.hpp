#pragma once
// Reachability over wires. Nodes are axis texts: bare axes within one clip, or "<clip id>/<axis>"
// across a scene. Walks visit each node once, so no graph, however malformed, makes them loop.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/links/wire_paths.hpp"

namespace lt::engine {

// (driving node, driven node): the value of the driven node follows the driving one.
using WireEdge = std::pair<std::string, std::string>;

// "<clip id>/<axis>".
[[nodiscard]] std::string wire_node(std::string_view clip_id, std::string_view axis);

// The edges indexed by driving node, each node's edges in the order they were added: built once,
// then asked (and grown) as often as needed without rescanning every edge per node.
class WireGraph {
 public:
  WireGraph() = default;
  explicit WireGraph(const std::vector<WireEdge>& edges);
  void add(const WireEdge& edge);
  [[nodiscard]] bool reaches(std::string_view start, std::string_view target) const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> driven_;
};

[[nodiscard]] bool wire_reaches(const std::vector<WireEdge>& edges, std::string_view start, std::string_view target);
// Whether the link closes a loop among the given links of one clip (bare axes as nodes).
[[nodiscard]] bool link_closes_cycle(const std::vector<LinkPair>& links, std::string_view from, std::string_view to);

}  // namespace lt::engine
