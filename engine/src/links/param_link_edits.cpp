#include "lt/engine/links/param_link_edits.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/document_edits/links_and_ports.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

EditOutcome refuse(LinkRefusal kind) { return refuse_edit(link_refusal_kind_name(kind)); }

std::optional<LinkRefusal> as_refusal(const EditOutcome& outcome) {
  if (outcome.done()) return std::nullopt;
  return parse_link_refusal_kind(outcome.message).value_or(LinkRefusal::Missing);
}

// A property path names an existing entry: prefix, entry id and param, the entry found by id
// in the prefix's container. The param itself is not tested.
bool property_path_exists(const Json& clip, std::string_view path) {
  const auto first = path.find('.');
  const auto second = first == std::string_view::npos ? first : path.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view prefix = path.substr(0, first);
  const std::string_view entry = path.substr(first + 1, second - first - 1);
  const char* container = prefix == "tr"    ? "transform"
                          : prefix == "src" ? "source"
                          : prefix == "fx"  ? "effects"
                                            : nullptr;
  if (container == nullptr) return false;
  const Json* entries = json_at_pointer(clip, std::string("/containers/") + container + "/entries");
  if (entries == nullptr || !entries->is_array()) return false;
  return std::any_of(entries->begin(), entries->end(), [&](const Json& e) {
    const auto id = e.is_object() ? e.find("id") : e.end();
    return e.is_object() && id != e.end() && id->is_string() && id->get_ref<const std::string&>() == entry;
  });
}

bool driver_exists(const Json& clip, std::string_view from) {
  if (const auto port = in_port_name(from)) {
    const auto list = clip.find("inPorts");
    if (list == clip.end() || !list->is_array()) return false;
    const auto ports = parse_port_records(*list);
    return find_port_by_id(ports, *port) != nullptr;
  }
  return property_path_exists(clip, from);
}

bool drives(const Json& link, std::string_view to) {
  const auto it = link.is_object() ? link.find("to") : link.end();
  return link.is_object() && it != link.end() && it->is_string() && it->get_ref<const std::string&>() == to;
}

}  // namespace

EditOutcome link_clip_params(Json& scene, std::string_view clip_id, std::string_view from, std::string_view to,
                             double mul, double add) {
  if (from == to) return refuse(LinkRefusal::Self);
  if (!std::isfinite(mul) || !std::isfinite(add)) return refuse(LinkRefusal::Type);
  if (!find_clip_path(scene, clip_id)) return refuse(LinkRefusal::Missing);
  if (clip_track_locked(scene, clip_id)) return refuse(LinkRefusal::Locked);
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr || !clip->is_object()) return refuse(LinkRefusal::Missing);
  if (!driver_exists(*clip, from)) return refuse(LinkRefusal::Missing);
  // A port can drive a link but never be driven by one.
  if (in_port_name(to) || !property_path_exists(*clip, to)) return refuse(LinkRefusal::Missing);
  if (stagger_drives_param(*clip, to)) return refuse(LinkRefusal::Busy);
  const auto links = clip->find("paramLinks");
  const Json stored = links != clip->end() ? *links : Json::array();
  if (link_closes_cycle(links_not_into(stored, to), from, to)) return refuse(LinkRefusal::Cycle);
  if (links != clip->end() && !links->is_array()) return refuse(LinkRefusal::Type);

  Json& list = (*clip)["paramLinks"];
  if (list.is_null()) list = Json::array();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& link) { return drives(link, to); }), list.end());
  list.push_back(Json{{"from", from}, {"to", to}, {"mul", mul}, {"add", add}});
  return edit_done();
}

EditOutcome remove_param_links_to(Json& scene, std::string_view clip_id, std::string_view to) {
  if (!find_clip_path(scene, clip_id)) return refuse(LinkRefusal::Missing);
  if (clip_track_locked(scene, clip_id)) return refuse(LinkRefusal::Locked);
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr || !clip->is_object()) return refuse(LinkRefusal::Missing);
  const auto links = clip->find("paramLinks");
  if (links == clip->end() || !links->is_array()) return refuse(LinkRefusal::Missing);
  const auto kept_end =
      std::remove_if(links->begin(), links->end(), [&](const Json& link) { return drives(link, to); });
  if (kept_end == links->end()) return refuse(LinkRefusal::Missing);
  links->erase(kept_end, links->end());
  return edit_done();
}

std::optional<LinkRefusal> connect_param_link(const ParamCatalogue& catalogue, Json& scene, std::string_view clip_id,
                                              std::string_view from, std::string_view to, double mul, double add) {
  if (!std::isfinite(mul) || !std::isfinite(add)) return LinkRefusal::Type;
  if (const auto refusal = check_link_endpoints(catalogue, scene, clip_id, from, to)) return refusal;
  return as_refusal(link_clip_params(scene, clip_id, from, to, mul, add));
}

std::optional<LinkRefusal> set_param_link_mul_add(Json& scene, std::string_view clip_id, std::string_view to,
                                                  double mul, double add) {
  return as_refusal(add_param_link(scene, clip_id, to, mul, add));
}

std::optional<LinkRefusal> cut_param_link(Json& scene, std::string_view clip_id, std::string_view to) {
  return as_refusal(remove_param_links_to(scene, clip_id, to));
}

}  // namespace lt::engine
