#pragma once
// The views of a layer's links from other clips: senders, stamps, missing senders, wire links.
#include <map>
#include <string>
#include <vector>

#include "links/param_links.hpp"

namespace lt::ae {

struct LayerLink {
  const ParamLink* link = nullptr;
  const CompLayerFacts* sender = nullptr;  // the sender's layer, when it is one of this comp
};

[[nodiscard]] std::vector<std::string> collect_link_senders(const std::vector<ParamLink>& links);
[[nodiscard]] std::vector<std::string> format_sender_stamps(const std::vector<std::string>& clip_ids);
[[nodiscard]] std::vector<std::string> missing_link_senders(const std::vector<ParamLink>& links,
                                                            const std::set<std::string, std::less<>>& layer_ids);
[[nodiscard]] std::vector<LayerLink> collect_layer_links(
    const std::vector<const ParamLink*>& links, const std::map<std::string, CompLayerFacts, std::less<>>& table);
// The layer's "cross_from": the senders' stamps, sorted and once each; none without senders.
[[nodiscard]] std::optional<Json> cross_from_stamps(const std::vector<ParamLink>& links);

}  // namespace lt::ae
