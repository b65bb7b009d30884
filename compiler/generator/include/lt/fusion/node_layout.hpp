#pragma once
// Places the flow tools of a finished tool text on Fusion's node grid (sources left, MediaOut alone
// in the rightmost column, rows ordered by median sweeps to reduce crossings) and writes each place
// into the tool's ViewInfo entry. Works on the text alone; deterministic (ties broken by name).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lt::fusion {

struct ToolBlock {
  std::string name;
  std::string tool;
  size_t start = 0;
  size_t end = 0;
};
using LinkMap = std::map<std::string, std::set<std::string>>;
using NodePositions = std::map<std::string, std::pair<double, double>>;
using NeighbourMap = std::map<std::string, std::set<std::string>>;
using PositionMap = std::map<std::string, double>;
using LayerMap = std::map<int64_t, std::vector<std::string>>;

// The median of the neighbours' positions; the tool's own position (or 0) without placed neighbours.
[[nodiscard]] double median_neighbour_position(const std::string& name, const NeighbourMap& neighbours,
                                               const PositionMap& positions);
// Crossing edge pairs into each layer after the first; edges that share an end never cross.
[[nodiscard]] uint64_t count_layer_crossings(const LayerMap& layers, const NeighbourMap& neighbours,
                                             const PositionMap& positions);
[[nodiscard]] int compare_by_position_then_name(const std::string& a, const std::string& b,
                                                const PositionMap& positions);

struct ViewPositionsText {
  std::string text;
  size_t replaced = 0;
  size_t inserted = 0;
};
[[nodiscard]] ViewPositionsText write_view_positions(const std::string& text, const std::vector<ToolBlock>& tools,
                                                     const NodePositions& positions);
[[nodiscard]] bool braces_balanced(const std::string& text);

// Sort number and sort text of each tool while a column is ordered.
using LayoutSortKeys = std::map<std::string, std::pair<double, std::string>>;
// Whether `a` sorts before `b`: smaller number first, then the text byte by byte. A name missing
// from the map, or a number that cannot be ordered, sorts as equal, so a stable sort keeps it in place.
[[nodiscard]] bool compare_layout_names(const LayoutSortKeys& keys, const std::string& a, const std::string& b);

[[nodiscard]] bool is_flow_tool(const ToolBlock& tool);
[[nodiscard]] NodePositions layout_fusion_nodes(const std::vector<ToolBlock>& tools, const LinkMap& links);

[[nodiscard]] std::pair<std::vector<ToolBlock>, LinkMap> read_tool_blocks(const std::string& head);
[[nodiscard]] std::string layout_tool_text(const std::string& text);
// The laid-out text, or the text unchanged when the result's braces do not balance (or `enabled` is off).
[[nodiscard]] std::string apply_node_layout(const std::string& text, bool enabled = true);

}  // namespace lt::fusion
