#pragma once
// An object's parameter links, each judged live, baked or refused for After Effects.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "links/link_filters.hpp"
#include "wires/link_verdicts.hpp"

namespace lt::ae {

struct JudgedLink {
  ParamLink link;
  AeLinkVerdict outcome;
};

[[nodiscard]] std::vector<JudgedLink> build_param_links(const Json& object);
[[nodiscard]] bool param_has_keyframes(const Json& object, std::string_view param);
// The node type and the param name of an effect-param reference ("fx_3.size").
[[nodiscard]] std::optional<std::pair<std::string, std::string>> find_graph_node(const Json& object,
                                                                                 std::string_view reference);

[[nodiscard]] std::vector<std::string> collect_link_param_refs(const std::vector<JudgedLink>& links,
                                                               const std::vector<std::string>& more);
[[nodiscard]] std::vector<std::pair<std::size_t, std::string>> collect_fx_driver_links(
    const std::vector<JudgedLink>& links);
[[nodiscard]] std::vector<JudgedLink> links_outside_positions(const std::vector<JudgedLink>& links,
                                                              const std::vector<std::size_t>& positions);

}  // namespace lt::ae
