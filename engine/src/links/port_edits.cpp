#include "lt/engine/links/port_edits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

// The number after a port id's letter: digits with one optional leading "+", fitting 32 bits.
std::optional<std::uint32_t> port_number(std::string_view id) {
  if (id.empty() || static_cast<unsigned char>(id.front()) >= 0x80) return std::nullopt;
  std::string_view rest = id.substr(1);
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (result.ec != std::errc() || result.ptr != rest.data() + rest.size()) return std::nullopt;
  return value;
}

std::string trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool loop_through_port(const Json& scene, std::string_view receiving, std::string_view port_id,
                       std::string_view source_clip, std::string_view source_path) {
  const std::string port_path = in_port_path(port_id);
  const auto pairs = pair_link_axes(source_path, port_path);
  if (!pairs) return false;
  std::vector<std::string> targets;
  for (const std::string& axis : parse_link_target(port_path)) targets.push_back(wire_node(receiving, axis));
  std::vector<WireEdge> edges = scene_wire_edges(scene);
  // The port's present source is being replaced.
  std::erase_if(
      edges, [&](const WireEdge& e) { return std::find(targets.begin(), targets.end(), e.second) != targets.end(); });
  const WireGraph graph(edges);
  return std::any_of(pairs->begin(), pairs->end(), [&](const AxisPair& pair) {
    return graph.reaches(wire_node(receiving, pair.second), wire_node(source_clip, pair.first));
  });
}

}  // namespace

tl::expected<InPortResult, LinkRefusal> add_in_port(const ParamCatalogue& catalogue, Json& scene,
                                                    std::string_view source_clip_id, std::string_view source_path,
                                                    std::string_view receiving_clip_id,
                                                    const std::optional<std::string>& name) {
  if (source_clip_id == receiving_clip_id) return tl::unexpected(LinkRefusal::Self);
  const Json* receiving = find_clip(scene, receiving_clip_id);
  if (find_clip(scene, source_clip_id) == nullptr || receiving == nullptr) return tl::unexpected(LinkRefusal::Missing);
  if (clip_track_locked(scene, receiving_clip_id)) return tl::unexpected(LinkRefusal::Locked);
  const auto source = resolve_link_endpoint(catalogue, scene, source_clip_id, source_path);
  if (!source) return tl::unexpected(source.error());

  const auto ports = read_in_ports(*receiving);
  if (const PortRecord* existing = find_port_by_source(ports, source_clip_id, source_path)) {
    return InPortResult{existing->id, false};
  }
  std::uint32_t highest = 0;
  for (const PortRecord& port : ports) highest = std::max(highest, port_number(port.id).value_or(0));
  const std::string id = fmt::format("{}{}", wire_kind_letter(source->kind), static_cast<std::uint64_t>(highest) + 1);
  std::string label = name ? trimmed(*name) : std::string();
  if (label.empty()) {
    const auto dot = source_path.rfind('.');
    label = std::string(dot == std::string_view::npos ? source_path : source_path.substr(dot + 1));
  }

  Json* clip = find_clip_mut(scene, receiving_clip_id);
  if (clip == nullptr || !clip->is_object()) return tl::unexpected(LinkRefusal::Missing);
  const auto existing = clip->find("inPorts");
  if (existing != clip->end() && !existing->is_array()) return tl::unexpected(LinkRefusal::Type);
  Json& list = (*clip)["inPorts"];
  if (list.is_null()) list = Json::array();
  list.push_back(Json{{"id", id}, {"name", label}, {"clip", source_clip_id}, {"path", source_path}});
  return InPortResult{id, true};
}

std::optional<LinkRefusal> set_in_port_source(const ParamCatalogue& catalogue, Json& scene,
                                              std::string_view receiving_clip_id, std::string_view port_id,
                                              std::string_view source_clip_id, std::string_view source_path) {
  if (source_clip_id == receiving_clip_id) return LinkRefusal::Self;
  const Json* receiving = find_clip(scene, receiving_clip_id);
  if (receiving == nullptr) return LinkRefusal::Missing;
  if (find_port_by_id(read_in_ports(*receiving), port_id) == nullptr) return LinkRefusal::Missing;
  if (find_clip(scene, source_clip_id) == nullptr) return LinkRefusal::Missing;
  if (clip_track_locked(scene, receiving_clip_id)) return LinkRefusal::Locked;
  const auto source = resolve_link_endpoint(catalogue, scene, source_clip_id, source_path);
  if (!source) return source.error();
  const char letter = port_id.empty() ? 'n' : port_id.front();
  if (wire_kind_letter(source->kind) != letter) return LinkRefusal::Type;
  if (loop_through_port(scene, receiving_clip_id, port_id, source_clip_id, source_path)) return LinkRefusal::Cycle;

  Json* clip = find_clip_mut(scene, receiving_clip_id);
  if (clip == nullptr || !clip->is_object()) return LinkRefusal::Missing;
  const auto list = clip->find("inPorts");
  if (list == clip->end() || !list->is_array()) return LinkRefusal::Missing;
  for (Json& port : *list) {
    const auto id = port.is_object() ? port.find("id") : port.end();
    if (!port.is_object() || id == port.end() || !id->is_string() || id->get_ref<const std::string&>() != port_id)
      continue;
    port["clip"] = source_clip_id;
    port["path"] = source_path;
    return std::nullopt;
  }
  return LinkRefusal::Missing;
}

std::optional<LinkRefusal> remove_in_port(Json& scene, std::string_view clip_id, std::string_view port_id) {
  if (find_clip(scene, clip_id) == nullptr) return LinkRefusal::Missing;
  if (clip_track_locked(scene, clip_id)) return LinkRefusal::Locked;
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr || !clip->is_object()) return LinkRefusal::Missing;
  const auto list = clip->find("inPorts");
  if (list == clip->end() || !list->is_array()) return LinkRefusal::Missing;
  const auto names_port = [&](const Json& port) {
    const auto id = port.is_object() ? port.find("id") : port.end();
    return port.is_object() && id != port.end() && id->is_string() && id->get_ref<const std::string&>() == port_id;
  };
  if (std::none_of(list->begin(), list->end(), names_port)) return LinkRefusal::Missing;
  list->erase(std::remove_if(list->begin(), list->end(), names_port), list->end());
  if (list->empty()) remove_member_moving_last(*clip, "inPorts");

  const std::string port_path = in_port_path(port_id);
  const std::string axis_prefix = port_path + "#";
  const auto links = clip->find("paramLinks");
  if (links != clip->end() && links->is_array()) {
    const auto reads_port = [&](const Json& link) {
      const auto from = link.is_object() ? link.find("from") : link.end();
      return link.is_object() && from != link.end() && from->is_string() &&
             (from->get_ref<const std::string&>() == port_path ||
              from->get_ref<const std::string&>().starts_with(axis_prefix));
    };
    links->erase(std::remove_if(links->begin(), links->end(), reads_port), links->end());
  }
  return std::nullopt;
}

}  // namespace lt::engine
