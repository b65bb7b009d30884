#pragma once
// Reachability over wires. Nodes are axis texts: bare axes within one clip, or "<clip id>/<axis>"
// across a scene. Walks visit each node once, so no graph, however malformed, makes them loop.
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
[[nodiscard]] bool wire_reaches(const std::vector<WireEdge>& edges, std::string_view start, std::string_view target);
// Whether the link closes a loop among the given links of one clip (bare axes as nodes).
[[nodiscard]] bool link_closes_cycle(const std::vector<LinkPair>& links, std::string_view from, std::string_view to);

}  // namespace lt::engine
