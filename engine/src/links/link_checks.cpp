#include "lt/engine/links/link_checks.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/engine/stagger/stagger_card.hpp"

namespace lt::engine {
namespace {

std::string clip_id_of(const Json& clip) {
  const Json* id = find_member(clip, "id");
  return id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
}

std::vector<WireEdge> edges_between(const std::vector<AxisPair>& pairs, std::string_view from_clip,
                                    std::string_view to_clip) {
  std::vector<WireEdge> edges;
  for (const auto& [a, b] : pairs) edges.emplace_back(wire_node(from_clip, a), wire_node(to_clip, b));
  return edges;
}

// Visits every stored wire of the scene in wiring order: ports first, then links, per clip.
template <class Visit>
void for_each_stored_wire(const Json& scene, Visit&& visit) {
  for (const Json* clip : collect_wire_clips(scene)) {
    const std::string id = clip_id_of(*clip);
    for (const PortRecord& port : read_in_ports(*clip)) {
      const std::string port_path = in_port_path(port.id);
      if (const auto pairs = pair_link_axes(port.path, port_path)) {
        visit(edges_between(*pairs, port.clip, id), wire_node(id, port_path));
      }
    }
    for (const LinkPair& link : read_param_links(*clip)) {
      if (const auto pairs = pair_link_axes(link.first, link.second))
        visit(edges_between(*pairs, id, id), wire_node(id, link.second));
    }
  }
}

std::optional<std::pair<std::string_view, std::string_view>> transform_entry_param(std::string_view path) {
  const auto first = path.find('.');
  if (first == std::string_view::npos || path.substr(0, first) != "tr") return std::nullopt;
  const auto second = path.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return std::pair{path.substr(first + 1, second - first - 1), path.substr(second + 1)};
}

bool is_unit_clash(LinkUnit a, LinkUnit b) {
  return (a == LinkUnit::Degrees && b == LinkUnit::Pixels) || (a == LinkUnit::Pixels && b == LinkUnit::Degrees);
}

}  // namespace

std::vector<PortRecord> read_in_ports(const Json& clip) {
  const Json* ports = find_member(clip, "inPorts");
  return ports == nullptr ? std::vector<PortRecord>() : parse_port_records(*ports);
}

tl::expected<LinkEndpoint, LinkRefusal> resolve_link_endpoint(const ParamCatalogue& catalogue, const Json& scene,
                                                              std::string_view clip_id, std::string_view path,
                                                              int depth) {
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return tl::unexpected(LinkRefusal::Missing);
  const auto port_id = in_port_name(path);
  if (!port_id) return param_link_unit(catalogue, *clip, path);
  if (depth > kMaxPortChainDepth) return tl::unexpected(LinkRefusal::Cycle);
  const auto ports = read_in_ports(*clip);
  const PortRecord* port = find_port_by_id(ports, *port_id);
  if (port == nullptr) return tl::unexpected(LinkRefusal::Missing);
  const auto source = resolve_link_endpoint(catalogue, scene, port->clip, port->path, depth + 1);
  if (!source) return source;
  if (source->kind != path_value_kind(path)) return tl::unexpected(LinkRefusal::Type);
  return source;
}

std::vector<WireEdge> scene_wire_edges(const Json& scene) {
  std::vector<WireEdge> edges;
  for_each_stored_wire(scene, [&](std::vector<WireEdge> wire, const std::string&) {
    edges.insert(edges.end(), std::make_move_iterator(wire.begin()), std::make_move_iterator(wire.end()));
  });
  return edges;
}

bool link_would_cycle(const Json& scene, std::string_view clip_id, std::string_view from, std::string_view to) {
  const auto pairs = pair_link_axes(from, to);
  if (!pairs) return false;
  std::vector<std::string> targets;
  for (const std::string& axis : parse_link_target(to)) targets.push_back(wire_node(clip_id, axis));
  std::vector<WireEdge> edges = scene_wire_edges(scene);
  // The link that drives `to` now would be replaced.
  std::erase_if(
      edges, [&](const WireEdge& e) { return std::find(targets.begin(), targets.end(), e.second) != targets.end(); });
  const WireGraph graph(edges);
  return std::any_of(pairs->begin(), pairs->end(), [&](const AxisPair& pair) {
    return graph.reaches(wire_node(clip_id, pair.second), wire_node(clip_id, pair.first));
  });
}

std::set<std::string> broken_wire_nodes(const Json& scene) {
  WireGraph accepted;
  std::set<std::string> broken;
  for_each_stored_wire(scene, [&](std::vector<WireEdge> wire, const std::string& node) {
    const bool closes =
        std::any_of(wire.begin(), wire.end(), [&](const WireEdge& e) { return accepted.reaches(e.second, e.first); });
    if (closes) {
      broken.insert(node);
    } else {
      for (const WireEdge& edge : wire) accepted.add(edge);
    }
  });
  return broken;
}

std::string in_port_status(const ParamCatalogue& catalogue, const Json& scene, std::string_view clip_id,
                           std::string_view port_id) {
  const std::string missing(link_refusal_kind_name(LinkRefusal::Missing));
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return missing;
  const auto ports = read_in_ports(*clip);
  const PortRecord* port = find_port_by_id(ports, port_id);
  if (port == nullptr) return missing;
  if (!resolve_link_endpoint(catalogue, scene, port->clip, port->path)) return missing;
  const std::string port_path = in_port_path(port_id);
  if (!resolve_link_endpoint(catalogue, scene, clip_id, port_path)) return missing;
  if (broken_wire_nodes(scene).count(wire_node(clip_id, port_path)) > 0) {
    return std::string(link_refusal_kind_name(LinkRefusal::Cycle));
  }
  return "";
}

bool stagger_drives_param(const Json& clip, std::string_view path) {
  const auto card = find_stagger_entry(clip);
  return card && stagger_card_connects(*card, path);
}

bool axes_driven_elsewhere(const std::vector<LinkPair>& links, std::string_view to,
                           const std::vector<std::string>& axes) {
  for (const LinkPair& link : links) {
    if (link.second == to) continue;
    for (const std::string& axis : parse_link_target(link.second)) {
      if (std::find(axes.begin(), axes.end(), axis) != axes.end()) return true;
    }
  }
  return false;
}

bool transform_param_keyed(const Json& clip, std::string_view entry_id, std::string_view param) {
  const Json* properties = find_member(clip, "properties");
  if (properties == nullptr) return false;
  const Json* property = find_member(*properties, fmt::format("tr.{}.{}", entry_id, param));
  const Json* keys = property == nullptr ? nullptr : find_member(*property, "keyframes");
  return keys != nullptr && keys->is_array() && !keys->empty();
}

bool scale_companion_keyed(const Json& clip, std::string_view path) {
  const auto entry_param = transform_entry_param(path);
  if (!entry_param) return false;
  const auto [entry, param] = *entry_param;
  const auto keyed = [&](std::string_view companion) { return transform_param_keyed(clip, entry, companion); };
  if (param == "scaleX" || param == "scaleY") return keyed("scaleUniform") || keyed("scale");
  if (param == "scaleUniform") return keyed("scaleX") || keyed("scaleY") || keyed("scale");
  return false;
}

std::optional<LinkRefusal> check_link_endpoints(const ParamCatalogue& catalogue, Json& scene, std::string_view clip_id,
                                                std::string_view from, std::string_view to) {
  if (from == to) return LinkRefusal::Self;
  if (find_clip_mut(scene, clip_id) == nullptr) return LinkRefusal::Missing;
  if (clip_track_locked(scene, clip_id)) return LinkRefusal::Locked;
  if (in_port_name(to)) return LinkRefusal::Readonly;
  const auto driver = resolve_link_endpoint(catalogue, scene, clip_id, from);
  if (!driver) return driver.error();
  const auto driven = resolve_link_endpoint(catalogue, scene, clip_id, to);
  if (!driven) return driven.error();
  const Json* clip = find_clip(scene, clip_id);
  if (clip == nullptr) return LinkRefusal::Missing;
  if (is_unit_clash(driver->unit, driven->unit)) return LinkRefusal::Unit;
  const auto from_axes = parse_link_target(from);
  const auto to_axes = parse_link_target(to);
  for (const std::string& axis : from_axes) {
    if (std::find(to_axes.begin(), to_axes.end(), axis) != to_axes.end()) return LinkRefusal::Self;
  }
  if (!pair_link_axes(from, to)) return driven->kind == WireKind::Number ? LinkRefusal::Axis : LinkRefusal::Type;
  if (stagger_drives_param(*clip, to)) return LinkRefusal::Busy;
  if (axes_driven_elsewhere(read_param_links(*clip), to, to_axes)) return LinkRefusal::Busy;
  if (scale_companion_keyed(*clip, to)) return LinkRefusal::Keyed;
  if (link_would_cycle(scene, clip_id, from, to)) return LinkRefusal::Cycle;
  return std::nullopt;
}

}  // namespace lt::engine
