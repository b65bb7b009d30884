#pragma once
// Collectors and filters the layer builders run over an object's links, copies and effect props.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan/plan_build.hpp"

namespace lt::ae {

// One parameter link of a layer while it is built.
struct ParamLink {
  std::string to;
  std::string from;
  std::optional<std::string> from_clip;
  double mul = 1.0;
  double add = 0.0;
  double to_k = 1.0;
  double from_k = 1.0;
};

// A param that names an effect param: begins "fx" and holds a dot.
[[nodiscard]] bool is_effect_param_reference(std::string_view param);

[[nodiscard]] std::vector<std::string> collect_from_clips(const Json* links);
[[nodiscard]] bool is_unread_copy_key(std::string_view name);
[[nodiscard]] std::vector<std::string> unread_copy_keys(const std::vector<std::string>& names);
[[nodiscard]] std::vector<std::pair<double, double>> collect_xy_points(const Json& array);
void drop_edge_behavior_props(Json& props);
void keep_links_from_plan_clips(std::vector<ParamLink>& links, const PlanBuild& build);
void drop_unreadable_sender_links(std::vector<ParamLink>& links, const PlanBuild& build,
                                  std::vector<std::string>& notes);
void drop_links_of_gathered_layer(std::vector<ParamLink>& links, std::vector<std::string>& notes);

}  // namespace lt::ae
