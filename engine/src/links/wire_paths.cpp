#include "lt/engine/links/wire_paths.hpp"

#include <fmt/format.h>

#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

// Split at the first two dots; the third part is the rest of the text.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  const auto first = path.find('.');
  if (first == std::string_view::npos) return {path};
  parts.push_back(path.substr(0, first));
  const auto second = path.find('.', first + 1);
  if (second == std::string_view::npos) {
    parts.push_back(path.substr(first + 1));
    return parts;
  }
  parts.push_back(path.substr(first + 1, second - first - 1));
  parts.push_back(path.substr(second + 1));
  return parts;
}

void append_scope_clips(const Json& node, std::vector<const Json*>& out);

void append_track_list(const Json* tracks, std::vector<const Json*>& out) {
  if (tracks == nullptr || !tracks->is_array()) return;
  for (const Json& track : *tracks) {
    const Json* clips = find_member(track, "clips");
    if (clips == nullptr || !clips->is_array()) continue;
    for (const Json& clip : *clips) {
      out.push_back(&clip);
      append_scope_clips(clip, out);
    }
  }
}

void append_scope_clips(const Json& node, std::vector<const Json*>& out) {
  append_track_list(find_member(node, "tracks"), out);
  append_track_list(find_member(node, "audioTracks"), out);
}

}  // namespace

std::vector<LinkPair> read_param_links(const Json& clip) {
  std::vector<LinkPair> links;
  const Json* list = find_member(clip, "paramLinks");
  if (list == nullptr || !list->is_array()) return links;
  for (const Json& link : *list) {
    if (auto pair = read_link_pair(link)) links.push_back(std::move(*pair));
  }
  return links;
}

std::vector<ParamLinkRecord> read_param_link_records(const Json& clip) {
  std::vector<ParamLinkRecord> links;
  const Json* list = find_member(clip, "paramLinks");
  if (list == nullptr || !list->is_array()) return links;
  for (const Json& link : *list) {
    const Json* from = find_member(link, "from");
    const Json* to = find_member(link, "to");
    if (from == nullptr || to == nullptr || !from->is_string() || !to->is_string()) continue;
    ParamLinkRecord record{from->get<std::string>(), to->get<std::string>()};
    if (const Json* mul = find_member(link, "mul"); mul != nullptr && mul->is_number()) record.mul = mul->get<double>();
    if (const Json* add = find_member(link, "add"); add != nullptr && add->is_number()) record.add = add->get<double>();
    links.push_back(std::move(record));
  }
  return links;
}

std::optional<std::string> in_port_name(std::string_view path) {
  constexpr std::string_view kPrefix = "in.";
  if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view id = path.substr(kPrefix.size());
  if (id.empty() || id.find('.') != std::string_view::npos) return std::nullopt;
  return std::string(id);
}

std::string in_port_path(std::string_view port_id) { return fmt::format("in.{}", port_id); }

char wire_kind_letter(WireKind kind) {
  switch (kind) {
    case WireKind::Point:
      return 'p';
    case WireKind::Colour:
      return 'c';
    case WireKind::Number:
      break;
  }
  return 'n';
}

WireKind path_value_kind(std::string_view path) {
  const auto parts = split_path(path);
  if (parts.size() == 3 && parts[0] == "src" && parts[2] == "color") return WireKind::Colour;
  if (parts.size() == 3 && parts[0] == "tr" && (parts[2] == "anchor" || parts[2] == "position")) {
    return WireKind::Point;
  }
  if (parts.size() == 2 && parts[0] == "in" && !parts[1].empty()) {
    if (parts[1].front() == 'p') return WireKind::Point;
    if (parts[1].front() == 'c') return WireKind::Colour;
  }
  return WireKind::Number;
}

std::vector<std::string> parse_link_target(std::string_view path) {
  const auto parts = split_path(path);
  if (parts.size() == 3 && parts[0] == "tr") {
    const std::string_view entry = parts[1];
    if (parts[2] == "scale") return {fmt::format("tr.{}.scaleX", entry), fmt::format("tr.{}.scaleY", entry)};
    if (parts[2] == "positionX") return {fmt::format("tr.{}.position#0", entry)};
    if (parts[2] == "positionY") return {fmt::format("tr.{}.position#1", entry)};
  }
  int axes = 0;
  switch (path_value_kind(path)) {
    case WireKind::Point:
      axes = 2;
      break;
    case WireKind::Colour:
      axes = 3;
      break;
    case WireKind::Number:
      return {std::string(path)};
  }
  std::vector<std::string> out;
  for (int i = 0; i < axes; ++i) out.push_back(fmt::format("{}#{}", path, i));
  return out;
}

std::optional<std::vector<AxisPair>> pair_link_axes(std::string_view from, std::string_view to) {
  const auto a = parse_link_target(from);
  const auto b = parse_link_target(to);
  std::vector<AxisPair> pairs;
  if (a.size() == 1) {
    for (const std::string& axis : b) pairs.emplace_back(a[0], axis);
    return pairs;
  }
  if (a.size() != b.size()) return std::nullopt;
  for (std::size_t i = 0; i < a.size(); ++i) pairs.emplace_back(a[i], b[i]);
  return pairs;
}

std::optional<EntryCap> path_entry_cap(const Json& clip, std::string_view path) {
  const auto parts = split_path(path);
  if (parts.size() < 3) return std::nullopt;
  std::string container;
  if (parts[0] == "src") {
    container = "source";
  } else if (parts[0] == "tr") {
    container = "transform";
  } else if (parts[0] == "fx") {
    container = "effects";
  } else {
    return std::nullopt;
  }
  const Json* entries = json_at_pointer(clip, fmt::format("/containers/{}/entries", container));
  if (entries == nullptr || !entries->is_array()) return std::nullopt;
  for (const Json& entry : *entries) {
    const Json* id = find_member(entry, "id");
    if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>() != parts[1]) continue;
    const Json* cap = find_member(entry, "cap");
    if (cap == nullptr || !cap->is_string()) return std::nullopt;
    return EntryCap{cap->get<std::string>(), std::string(parts[2])};
  }
  return std::nullopt;
}

tl::expected<LinkEndpoint, LinkRefusal> param_link_unit(const ParamCatalogue& catalogue, const Json& clip,
                                                        std::string_view path) {
  const auto entry = path_entry_cap(clip, path);
  if (!entry) return tl::unexpected(LinkRefusal::Missing);
  // The placement's single axes are wired without a catalogue row of their own.
  if (entry->cap == "transform.placement") {
    if (entry->param == "positionX" || entry->param == "positionY")
      return LinkEndpoint{WireKind::Number, LinkUnit::Pixels};
    if (entry->param == "scaleX" || entry->param == "scaleY" || entry->param == "scaleUniform") {
      return LinkEndpoint{WireKind::Number, LinkUnit::Other};
    }
  }
  if (entry->cap == "stagger") return tl::unexpected(LinkRefusal::Type);
  const ParamSpec* row = find_param_spec(catalogue, entry->cap, entry->param);
  if (row == nullptr) return tl::unexpected(LinkRefusal::Missing);
  const auto kind = param_link_kind(*row);
  if (!kind) return tl::unexpected(kind.error());
  LinkEndpoint endpoint;
  endpoint.kind = *kind == ParamLinkKind::Point    ? WireKind::Point
                  : *kind == ParamLinkKind::Colour ? WireKind::Colour
                                                   : WireKind::Number;
  endpoint.unit = row->unit == "px" ? LinkUnit::Pixels : row->unit == "deg" ? LinkUnit::Degrees : LinkUnit::Other;
  return endpoint;
}

std::vector<const Json*> collect_wire_clips(const Json& scene) {
  std::vector<const Json*> clips;
  append_scope_clips(scene, clips);
  return clips;
}

}  // namespace lt::engine
