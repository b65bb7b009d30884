#include "links/layer_link_lists.hpp"

#include <algorithm>

namespace lt::ae {

std::vector<std::string> collect_link_senders(const std::vector<ParamLink>& links) {
  std::vector<std::string> out;
  for (const auto& l : links) {
    if (l.from_clip) out.push_back(*l.from_clip);
  }
  return out;
}

std::vector<std::string> format_sender_stamps(const std::vector<std::string>& clip_ids) {
  std::vector<std::string> out;
  for (const auto& id : clip_ids) out.push_back("lt:" + id);
  return out;
}

std::vector<std::string> missing_link_senders(const std::vector<ParamLink>& links,
                                              const std::set<std::string, std::less<>>& layer_ids) {
  std::vector<std::string> out;
  for (const auto& l : links) {
    if (l.from_clip && !layer_ids.contains(*l.from_clip)) out.push_back(*l.from_clip);
  }
  return out;
}

std::vector<LayerLink> collect_layer_links(const std::vector<const ParamLink*>& links,
                                           const std::map<std::string, CompLayerFacts, std::less<>>& table) {
  std::vector<LayerLink> out;
  for (const ParamLink* l : links) {
    if (is_effect_param_reference(l->to)) continue;
    const CompLayerFacts* sender = nullptr;
    if (l->from_clip && !table.empty()) {
      if (const auto it = table.find(*l->from_clip); it != table.end()) sender = &it->second;
    }
    out.push_back({l, sender});
  }
  return out;
}

std::optional<Json> cross_from_stamps(const std::vector<ParamLink>& links) {
  auto senders = collect_link_senders(links);
  if (senders.empty()) return std::nullopt;
  std::sort(senders.begin(), senders.end());
  senders.erase(std::unique(senders.begin(), senders.end()), senders.end());
  return Json(format_sender_stamps(senders));
}

}  // namespace lt::ae
