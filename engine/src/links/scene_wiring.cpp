#include "lt/engine/links/scene_wiring.hpp"

#include <map>

#include "document_edits/links_and_ports/wire_edges.hpp"

namespace lt::engine {
namespace {

constexpr int kMaxGroupDepth = 64;

void read_clip(const Json& clip, int depth, SceneWiring& wiring);

void read_tracks(const Json& holder, int depth, SceneWiring& wiring) {
  if (depth > kMaxGroupDepth) return;
  for (const char* member : {"tracks", "audioTracks"}) {
    const auto tracks = holder.find(member);
    if (tracks == holder.end() || !tracks->is_array()) continue;
    for (const Json& track : *tracks) {
      const auto clips = track.is_object() ? track.find("clips") : track.end();
      if (!track.is_object() || clips == track.end() || !clips->is_array()) continue;
      for (const Json& clip : *clips) read_clip(clip, depth, wiring);
    }
  }
}

void read_clip(const Json& clip, int depth, SceneWiring& wiring) {
  if (!clip.is_object()) return;
  const auto id = clip.find("id");
  if (id != clip.end() && id->is_string()) {
    ClipWiring record{id->get<std::string>(), {}, {}, {}};
    if (const auto ports = clip.find("inPorts"); ports != clip.end()) record.in_ports = parse_port_records(*ports);
    if (const auto links = clip.find("paramLinks"); links != clip.end() && links->is_array()) {
      for (const Json& link : *links) {
        if (auto pair = read_link_pair(link)) record.param_links.push_back(std::move(*pair));
      }
    }
    record.edges = wire_node_names(record.param_links, record.clip_id);
    // A port carries its source parameter into this clip's "in.<port>" path.
    for (const PortRecord& port : record.in_ports) {
      if (port.clip.empty() || port.path.empty()) continue;
      record.edges.emplace_back(wire_node(port.clip, port.path), wire_node(record.clip_id, in_port_path(port.id)));
    }
    if (!record.in_ports.empty() || !record.param_links.empty()) wiring.clips.push_back(std::move(record));
  }
  read_tracks(clip, depth + 1, wiring);
}

// Nodes on a loop: the members of strongly connected parts with more than one node, and nodes
// with an edge to themselves. Iterative, so no wiring, however long, runs out of stack.
std::set<std::string> nodes_on_loops(const std::vector<WireEdge>& edges) {
  std::map<std::string, std::vector<std::string>> forward;
  std::map<std::string, std::vector<std::string>> backward;
  std::set<std::string> on_loop;
  for (const auto& [from, to] : edges) {
    forward[from].push_back(to);
    backward[to].push_back(from);
    forward.try_emplace(to);
    backward.try_emplace(from);
    if (from == to) on_loop.insert(from);
  }
  // First pass: finishing order by depth-first search on the forward graph.
  std::vector<std::string> order;
  std::set<std::string> seen;
  for (const auto& [start, unused] : forward) {
    if (!seen.insert(start).second) continue;
    std::vector<std::pair<std::string, std::size_t>> stack{{start, 0}};
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      const auto& outs = forward[node];
      if (next < outs.size()) {
        const std::string target = outs[next++];
        if (seen.insert(target).second) stack.emplace_back(target, 0);
      } else {
        order.push_back(node);
        stack.pop_back();
      }
    }
  }
  // Second pass: components on the reversed graph, in reverse finishing order.
  std::set<std::string> assigned;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!assigned.insert(*it).second) continue;
    std::vector<std::string> component{*it};
    for (std::size_t i = 0; i < component.size(); ++i) {
      for (const auto& from : backward[component[i]]) {
        if (assigned.insert(from).second) component.push_back(from);
      }
    }
    if (component.size() > 1) on_loop.insert(component.begin(), component.end());
  }
  return on_loop;
}

}  // namespace

SceneWiring read_clip_wiring(const Json& scene_or_clip) {
  SceneWiring wiring;
  if (!scene_or_clip.is_object()) return wiring;
  if (scene_or_clip.contains("id"))
    read_clip(scene_or_clip, 0, wiring);
  else
    read_tracks(scene_or_clip, 0, wiring);
  std::vector<WireEdge> edges;
  for (const auto& clip : wiring.clips) edges.insert(edges.end(), clip.edges.begin(), clip.edges.end());
  wiring.cycle_params = nodes_on_loops(edges);
  return wiring;
}

}  // namespace lt::engine
