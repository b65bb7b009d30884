#pragma once
// Naming the nodes of the wiring graph for link pairs, and dropping the edges a new link replaces.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/reading/document_records.hpp"
#include "lt/engine/links/wire_graph.hpp"
#include "lt/engine/links/wire_paths.hpp"

namespace lt::engine {

// One edge per pair: ("<driving clip>/<from>", "<driven clip>/<to>").
[[nodiscard]] std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view driving_clip,
                                                    std::string_view driven_clip);
[[nodiscard]] std::vector<WireEdge> wire_node_names(const std::vector<LinkPair>& pairs, std::string_view clip_id);
// The edges whose driven node is not in the list.
[[nodiscard]] std::vector<WireEdge> drop_edges_into(const std::vector<WireEdge>& edges,
                                                    const std::vector<std::string>& nodes);

// The component edges of every link, link after link, each in the order its axes pair; a link whose
// axes do not pair adds nothing.
[[nodiscard]] std::vector<WireEdge> link_component_edges(const std::vector<LinkPair>& links);

// The value of every component key in order, read through the caller's reader; none as a whole
// as soon as one key has no value. No keys give an empty list.
[[nodiscard]] std::optional<std::vector<double>> component_values(
    const std::vector<std::string>& keys, const std::function<std::optional<double>(std::string_view key)>& value_of);

}  // namespace lt::engine
