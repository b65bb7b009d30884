#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "lt/fusion/node_layout.hpp"

namespace lt::fusion {
namespace {

constexpr std::array<std::string_view, 16> kModifierTypes{"BezierSpline",
                                                          "LinearSpline",
                                                          "NaturalCubicSpline",
                                                          "BSpline",
                                                          "MultiFrameSpline",
                                                          "AnimCurves",
                                                          "PolyPath",
                                                          "XYPath",
                                                          "Path",
                                                          "Expression",
                                                          "Calculation",
                                                          "Offset",
                                                          "Perturb",
                                                          "Probe",
                                                          "Shake",
                                                          "StyledTextFollower"};
constexpr double kColumnPitch = 160.0;
constexpr double kRowPitch = 70.0;
constexpr int kSweeps = 4;

using DepthMap = std::map<std::string, int64_t>;

// Memoised column of a tool: 0 without inputs, else one past its deepest input. Iterative, since a
// long chain of merges would otherwise recurse once per tool; an input met again while its own
// depth is open (a cycle) counts as 0 and is not stored.
int64_t node_depth(const std::string& root, const NeighbourMap& inputs, DepthMap& depths,
                   std::set<std::string>& visiting) {
  if (const auto known = depths.find(root); known != depths.end()) return known->second;
  if (visiting.count(root) != 0) return 0;
  struct Frame {
    std::string name;
    std::vector<std::string> inputs;
    size_t next = 0;
    int64_t deepest = -1;
  };
  const auto frame_of = [&](const std::string& name) {
    const auto it = inputs.find(name);
    return Frame{name, it == inputs.end() ? std::vector<std::string>{}
                                          : std::vector<std::string>(it->second.begin(), it->second.end())};
  };
  std::vector<Frame> stack{frame_of(root)};
  visiting.insert(root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.inputs.size()) {
      const std::string child = top.inputs[top.next++];
      if (const auto known = depths.find(child); known != depths.end()) {
        top.deepest = std::max(top.deepest, known->second);
      } else if (visiting.count(child) != 0) {
        top.deepest = std::max<int64_t>(top.deepest, 0);
      } else {
        visiting.insert(child);
        stack.push_back(frame_of(child));
      }
      continue;
    }
    const int64_t depth = top.inputs.empty() ? 0 : top.deepest + 1;
    visiting.erase(top.name);
    depths[top.name] = depth;
    stack.pop_back();
    if (!stack.empty()) stack.back().deepest = std::max(stack.back().deepest, depth);
  }
  return depths[root];
}

}  // namespace

double median_neighbour_position(const std::string& name, const NeighbourMap& neighbours,
                                 const PositionMap& positions) {
  std::vector<double> found;
  if (const auto it = neighbours.find(name); it != neighbours.end()) {
    for (const auto& neighbour : it->second) {
      if (const auto p = positions.find(neighbour); p != positions.end()) found.push_back(p->second);
    }
  }
  if (found.empty()) {
    const auto own = positions.find(name);
    return own == positions.end() ? 0.0 : own->second;
  }
  std::sort(found.begin(), found.end());
  const size_t middle = found.size() / 2;
  return found.size() % 2 == 1 ? found[middle] : (found[middle - 1] + found[middle]) * 0.5;
}

uint64_t count_layer_crossings(const LayerMap& layers, const NeighbourMap& neighbours, const PositionMap& positions) {
  if (layers.size() < 2) return 0;
  uint64_t crossings = 0;
  for (auto layer = std::next(layers.begin()); layer != layers.end(); ++layer) {
    std::vector<std::pair<double, double>> edges;
    for (const auto& name : layer->second) {
      const auto own = positions.find(name);
      const auto set = neighbours.find(name);
      if (own == positions.end() || set == neighbours.end()) continue;
      for (const auto& neighbour : set->second) {
        if (const auto p = positions.find(neighbour); p != positions.end()) edges.emplace_back(p->second, own->second);
      }
    }
    for (size_t i = 0; i < edges.size(); ++i) {
      for (size_t j = i + 1; j < edges.size(); ++j) {
        if ((edges[i].first - edges[j].first) * (edges[i].second - edges[j].second) < 0) ++crossings;
      }
    }
  }
  return crossings;
}

int compare_by_position_then_name(const std::string& a, const std::string& b, const PositionMap& positions) {
  const double pa = positions.at(a);
  const double pb = positions.at(b);
  if (pa < pb) return -1;
  if (pa > pb) return 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool compare_layout_names(const LayoutSortKeys& keys, const std::string& a, const std::string& b) {
  const auto ka = keys.find(a);
  const auto kb = keys.find(b);
  if (ka == keys.end() || kb == keys.end()) return false;
  if (ka->second.first < kb->second.first) return true;
  if (ka->second.first > kb->second.first || ka->second.first != kb->second.first) return false;
  return ka->second.second < kb->second.second;
}

bool is_flow_tool(const ToolBlock& tool) {
  return std::find(kModifierTypes.begin(), kModifierTypes.end(), tool.tool) == kModifierTypes.end();
}

NodePositions layout_fusion_nodes(const std::vector<ToolBlock>& tools, const LinkMap& links) {
  std::vector<const ToolBlock*> flow;
  std::set<std::string> flow_set;
  for (const auto& tool : tools) {
    if (!is_flow_tool(tool)) continue;
    flow.push_back(&tool);
    flow_set.insert(tool.name);
  }
  if (flow.empty()) return {};
  NeighbourMap inputs;
  for (const auto* tool : flow) {
    auto& set = inputs[tool->name];
    if (const auto it = links.find(tool->name); it != links.end()) {
      for (const auto& name : it->second) {
        if (flow_set.count(name) != 0) set.insert(name);
      }
    }
  }
  NeighbourMap outputs;
  for (const auto& [name, set] : inputs) {
    for (const auto& input : set) outputs[input].insert(name);
  }
  DepthMap depths;
  std::set<std::string> visiting;
  for (const auto* tool : flow) node_depth(tool->name, inputs, depths, visiting);
  int64_t deepest = 0;
  for (const auto& [name, depth] : depths) deepest = std::max(deepest, depth);
  const int64_t media_out_column = depths.empty() ? 1 : deepest + 1;
  for (const auto* tool : flow) {
    if (tool->tool == "MediaOut") depths[tool->name] = media_out_column;
  }
  const DepthMap settled = depths;
  for (const auto* tool : flow) {
    const auto consumers = outputs.find(tool->name);
    if (!inputs[tool->name].empty() || consumers == outputs.end()) continue;
    int64_t leftmost = std::numeric_limits<int64_t>::max();
    for (const auto& consumer : consumers->second) leftmost = std::min(leftmost, settled.at(consumer));
    depths[tool->name] = leftmost - 1;
  }
  LayerMap layers;
  for (const auto* tool : flow) layers[depths[tool->name]].push_back(tool->name);
  PositionMap rows;
  const auto number_rows = [&rows](const std::vector<std::string>& column) {
    for (size_t i = 0; i < column.size(); ++i) rows[column[i]] = static_cast<double>(i);
  };
  for (const auto& [column, names] : layers) number_rows(names);
  LayerMap best = layers;
  uint64_t best_count = count_layer_crossings(layers, inputs, rows);
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    const NeighbourMap& neighbours = sweep % 2 == 0 ? inputs : outputs;
    const auto visit = [&](std::vector<std::string>& column) {
      LayoutSortKeys keys;
      for (const auto& name : column) keys[name] = {median_neighbour_position(name, neighbours, rows), name};
      std::stable_sort(column.begin(), column.end(), [&keys](const std::string& a, const std::string& b) {
        return compare_layout_names(keys, a, b);
      });
      number_rows(column);
    };
    if (sweep % 2 == 0) {
      for (auto& [column, names] : layers) visit(names);
    } else {
      for (auto it = layers.rbegin(); it != layers.rend(); ++it) visit(it->second);
    }
    const uint64_t count = count_layer_crossings(layers, inputs, rows);
    if (count < best_count) {
      best = layers;
      best_count = count;
    }
  }
  NodePositions positions;
  for (const auto& [column, names] : best) {
    for (size_t r = 0; r < names.size(); ++r) {
      positions[names[r]] = {static_cast<double>(column) * kColumnPitch, static_cast<double>(r) * kRowPitch};
    }
  }
  return positions;
}

}  // namespace lt::fusion
