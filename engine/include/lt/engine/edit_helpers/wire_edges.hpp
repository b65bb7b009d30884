#pragma once
// Naming the nodes of the wiring graph for link pairs, and dropping the edges a new link replaces.
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edit_helpers/document_records.hpp"
#include "lt/engine/links/wire_graph.hpp"

namespace lt::engine {

// One edge per pair: ("<driving clip>/<from>", "<driven clip>/<to>").
[[nodiscard]] std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view driving_clip,
                                                    std::string_view driven_clip);
[[nodiscard]] std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view clip_id);
// The edges whose driven node is not in the list.
[[nodiscard]] std::vector<WireEdge> drop_edges_into(const std::vector<WireEdge>& edges,
                                                    const std::vector<std::string>& nodes);

}  // namespace lt::engine
