#include "links/link_filters.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "tracks/plan_track.hpp"

namespace lt::ae {

bool is_effect_param_reference(std::string_view param) {
  return param.starts_with("fx") && param.find('.') != std::string_view::npos;
}

std::vector<std::string> collect_from_clips(const Json* links) {
  std::vector<std::string> out;
  if (links == nullptr || !links->is_array()) return out;
  for (const Json& link : *links) {
    if (const Json* clip = member_of(link, "from_clip"); clip != nullptr && clip->is_string())
      out.push_back(clip->get<std::string>());
  }
  return out;
}

bool is_unread_copy_key(std::string_view name) {
  return name != "dx" && name != "dy" && name != "rot" && name != "scale" && name != "opacity";
}

std::vector<std::string> unread_copy_keys(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) {
    if (is_unread_copy_key(n)) out.push_back(n);
  }
  return out;
}

std::vector<std::pair<double, double>> collect_xy_points(const Json& array) {
  std::vector<std::pair<double, double>> out;
  if (!array.is_array()) return out;
  for (const Json& e : array) {
    if (e.is_array() && e.size() >= 2 && e[0].is_number() && e[1].is_number())
      out.emplace_back(e[0].get<double>(), e[1].get<double>());
  }
  return out;
}

void drop_edge_behavior_props(Json& props) {
  if (!props.is_object()) return;
  Json kept = Json::object();
  for (auto& [name, value] : props.items()) {
    if (name.find("Edge Behavior") == std::string::npos) kept[name] = std::move(value);
  }
  props = std::move(kept);
}

void keep_links_from_plan_clips(std::vector<ParamLink>& links, const PlanBuild& build) {
  std::erase_if(links, [&](const ParamLink& l) { return l.from_clip && !build.comp_layers.contains(*l.from_clip); });
}

void drop_unreadable_sender_links(std::vector<ParamLink>& links, const PlanBuild& build,
                                  std::vector<std::string>& notes) {
  std::erase_if(links, [&](const ParamLink& l) {
    if (!l.from_clip) return false;
    const auto layer = build.comp_layers.find(*l.from_clip);
    if (layer == build.comp_layers.end() || !is_effect_param_reference(l.from)) return false;
    if (layer->second.readable_fx_params.contains(l.from)) return false;
    notes.push_back(
        fmt::format("wire from another clip ({}): {} -> {}: the sender's layer cannot be read for this param, so the "
                    "baked value stays",
                    *l.from_clip, l.from, l.to));
    return true;
  });
}

void drop_links_of_gathered_layer(std::vector<ParamLink>& links, std::vector<std::string>& notes) {
  std::erase_if(links, [&](const ParamLink& l) {
    if (!l.from_clip || is_effect_param_reference(l.to)) return false;
    notes.push_back(
        fmt::format("wire from another clip ({}): {} -> {}: this layer is gathered into a precomp (its effects), where "
                    "the sender's "
                    "layer is not visible, so the baked value stays",
                    *l.from_clip, l.from, l.to));
    return true;
  });
}

}  // namespace lt::ae
