#include "links/param_links.hpp"

#include <algorithm>

#include "effects/fx_property_table.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

struct KeyedMember {
  std::string_view param;
  std::string_view member;
  bool one_key_counts;
};

constexpr KeyedMember kKeyedMembers[] = {
    {"angle", "angle_keyframes", false},
    {"blend", "blend_keyframes", false},
    {"pos_x", "center_x_keyframes", false},
    {"pos_y", "center_y_keyframes", false},
    {"fill_r", "fill_color_keyframes", true},
    {"fill_g", "fill_color_keyframes", true},
    {"fill_b", "fill_color_keyframes", true},
    {"anchor_x", "anchor_x_keyframes", true},
    {"anchor_y", "anchor_y_keyframes", true},
    {"stroke_r", "stroke_color_keyframes", true},
    {"stroke_g", "stroke_color_keyframes", true},
    {"stroke_b", "stroke_color_keyframes", true},
    {"text_size", "text_size_keyframes", true},
    {"shape_width", "shape_width_keyframes", true},
    {"shape_sides", "shape_sides_keyframes", true},
    {"shape_depth", "shape_depth_keyframes", true},
    {"text_leading", "line_spacing_keyframes", true},
    {"shape_height", "shape_height_keyframes", true},
    {"shape_corner", "shape_corner_keyframes", true},
    {"text_tracking", "tracking_keyframes", true},
    {"text_word_spacing", "word_spacing_keyframes", true},
};

std::size_t key_count(const Json& object, std::string_view member) {
  const Json* keys = member_of(object, member);
  return keys != nullptr && keys->is_array() ? keys->size() : 0;
}

std::string text_or(const Json& object, std::string_view name, std::string_view fallback) {
  const Json* v = member_of(object, name);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool reference_passes(const Json& object, std::string_view param, bool driven) {
  if (!is_effect_param_reference(param)) return true;
  const auto node = find_graph_node(object, param);
  if (!node || !is_ae_fx_param_known(node->first, node->second)) return false;
  if (driven && node->first == "huesat" && node->second == "saturation") return false;
  if (!driven && node->first == "shadow" &&
      (node->second == "red" || node->second == "green" || node->second == "blue"))
    return false;
  return true;
}

}  // namespace

bool param_has_keyframes(const Json& object, std::string_view param) {
  if (param == "scale_x" || param == "scale_y") {
    const auto axis = key_count(object, param == "scale_x" ? "scale_x_keyframes" : "scale_y_keyframes");
    return axis >= 2 || key_count(object, "size_keyframes") >= 2;
  }
  for (const KeyedMember& row : kKeyedMembers) {
    if (row.param != param) continue;
    const Json* keys = member_of(object, row.member);
    if (keys == nullptr || !keys->is_array()) return false;
    return keys->size() >= 2 || (keys->size() == 1 && row.one_key_counts);
  }
  return false;
}

std::optional<std::pair<std::string, std::string>> find_graph_node(const Json& object, std::string_view reference) {
  const auto dot = reference.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const Json* nodes = json_at_pointer(object, "/node_graph/nodes");
  if (nodes == nullptr || !nodes->is_array()) return std::nullopt;
  for (const Json& node : *nodes) {
    const Json* id = member_of(node, "id");
    if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>() != reference.substr(0, dot)) continue;
    const Json* type = member_of(node, "type");
    if (type == nullptr || !type->is_string()) return std::nullopt;
    return std::pair{type->get<std::string>(), std::string(reference.substr(dot + 1))};
  }
  return std::nullopt;
}

std::vector<JudgedLink> build_param_links(const Json& object) {
  std::vector<JudgedLink> out;
  const Json* links = member_of(object, "param_links");
  if (links == nullptr || !links->is_array()) return out;
  const std::string kind = text_or(object, "kind", "");
  const Json* shape_kind_value = json_at_pointer(object, "/shape/kind");
  const std::string shape_kind = shape_kind_value != nullptr && shape_kind_value->is_string()
                                     ? shape_kind_value->get<std::string>()
                                     : std::string();
  const bool size_keyed = param_has_keyframes(object, "shape_width") || param_has_keyframes(object, "shape_height");
  for (const Json& raw : *links) {
    ParamLink link;
    link.to = text_or(raw, "to", "?");
    link.from = text_or(raw, "from", "?");
    if (const Json* clip = member_of(raw, "from_clip"); clip != nullptr && clip->is_string())
      link.from_clip = clip->get<std::string>();
    const bool references_pass = reference_passes(object, link.to, true) && reference_passes(object, link.from, false);
    const std::string driving = is_effect_param_reference(link.from) ? "fx_from" : link.from;
    AeLinkVerdict outcome;
    if (param_has_keyframes(object, link.to)) {
      outcome = AeLinkVerdict::refused("the driven param has keyframes, so its animation is kept");
    } else if (!link.from_clip) {
      outcome = !references_pass
                    ? AeLinkVerdict::baked()
                    : check_ae_link(kind, shape_kind, is_effect_param_reference(link.to) ? "fx_to" : link.to, driving,
                                    param_has_keyframes(object, link.from), size_keyed);
    } else {
      outcome =
          check_ae_wire(kind, shape_kind, is_effect_param_reference(link.to) ? "fx" : link.to,
                        text_or(raw, "from_kind", "text"), text_or(raw, "from_shape_kind", ""), driving, size_keyed);
    }
    link.mul = number_or(raw, "mul", 1.0);
    link.add = number_or(raw, "add", 0.0);
    link.to_k = number_or(raw, "to_k", 1.0);
    link.from_k = number_or(raw, "from_k", 1.0);
    out.push_back({std::move(link), std::move(outcome)});
  }
  return out;
}

std::vector<std::string> collect_link_param_refs(const std::vector<JudgedLink>& links,
                                                 const std::vector<std::string>& more) {
  std::vector<std::string> out;
  for (const auto& l : links) {
    if (!l.link.from_clip) out.push_back(l.link.from);
  }
  for (const auto& l : links) out.push_back(l.link.to);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

std::vector<std::pair<std::size_t, std::string>> collect_fx_driver_links(const std::vector<JudgedLink>& links) {
  std::vector<std::pair<std::size_t, std::string>> out;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (!links[i].link.from_clip && is_effect_param_reference(links[i].link.from))
      out.emplace_back(i, links[i].link.from);
  }
  return out;
}

std::vector<JudgedLink> links_outside_positions(const std::vector<JudgedLink>& links,
                                                const std::vector<std::size_t>& positions) {
  std::vector<JudgedLink> out;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (std::find(positions.begin(), positions.end(), i) == positions.end()) out.push_back(links[i]);
  }
  return out;
}

}  // namespace lt::ae
