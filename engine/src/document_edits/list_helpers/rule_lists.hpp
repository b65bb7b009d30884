#pragma once
// Lists built over the rules graph and animation presets.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lt/engine/animation/presets.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Ids, in node order, of the nodes that produce `output_kind` and are not fed by a node producing
// the same kind (`feeds` maps a node id to the id of the node feeding it).
[[nodiscard]] std::vector<std::string> chain_start_nodes(const Json& nodes, const Json& node_types,
                                                         std::string_view output_kind,
                                                         const std::map<std::string, std::string>& feeds,
                                                         const Json& graph);

// (property, start, end) for every preset row, all with the same placed span.
[[nodiscard]] std::vector<std::tuple<std::string, double, double>> preset_row_spans(std::span<const PresetTrack> rows,
                                                                                    double start, double end);

}  // namespace lt::engine
