#pragma once
// Effect node parameters as effect property tracks, node look-ups for wires, and the small
// helpers the effect stacking builder uses.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "links/param_links.hpp"
#include "plan/plan_build.hpp"
#include "tracks/param_tracks.hpp"

namespace lt::ae {

struct EffectParamContext {
  PlanFrame comp;
  const Json* node = nullptr;
  double start_frame = 0.0;
  const Json* params = nullptr;
};

struct ScaledEffectParamContext {
  std::optional<FactorPair> factors;
  EffectParamContext base;
};

[[nodiscard]] Json write_effect_param(const EffectParamContext& c, std::string_view name, double fallback, double k);
[[nodiscard]] Json write_effect_param_linear(const EffectParamContext& c, std::string_view name, double fallback,
                                             double k, double offset);
[[nodiscard]] Json write_effect_colour_param(const EffectParamContext& c, std::string_view name, double fallback);
[[nodiscard]] Json write_scaled_effect_param(const ScaledEffectParamContext& c, std::string_view name, double fallback,
                                             double k);
[[nodiscard]] std::vector<double> read_param_components(const Json* params, std::string_view name, double fallback,
                                                        std::size_t first, std::size_t end);

// What a wire needs to know about one effect node.
struct FxNodeInfo {
  Json params = Json::object();
  double width = 1920.0;
  double height = 1080.0;
  double text_scale = 1.0;
  double angle = 0.0;
  bool folded = false;
  bool nonuniform = false;
};

[[nodiscard]] std::optional<FxNodeInfo> find_fx_node(const Json& nodes, double width, double height, double text_scale,
                                                     double angle, std::string_view node_id, const Json& plan_effects);
[[nodiscard]] std::string effect_instance_name(const Json& plan_effects, std::size_t position);

struct EffectReferenceContext {
  std::optional<std::size_t> bound;
  const Json* plan_effects = nullptr;
  std::string node_id;
  std::vector<std::pair<std::size_t, std::string>>* names = nullptr;
  bool* missing = nullptr;
};

// thisLayer.effect("<name>")("<property>") with both names quoted; "0" and the missing flag
// when the layer holds no such effect.
[[nodiscard]] std::string resolve_effect_reference(const EffectReferenceContext& context, std::string_view match_name,
                                                   std::string_view part, std::string_view property);

[[nodiscard]] bool transform_member_is(const Json& transform, std::string_view member,
                                       const std::vector<double>& expected, int count);
void scale_effect_prop_numbers(Json& track, double factor);
[[nodiscard]] std::vector<double> read_colour_channels(const std::vector<std::string_view>& names, const Json& params);
[[nodiscard]] std::optional<Json> retime_key(const Json& element, double offset, double source_first, double fps);
[[nodiscard]] Json collect_retime_keys(const Json& curve, double offset, double source_first, double fps);
[[nodiscard]] std::map<std::string, CompLayerFacts, std::less<>> copy_named_entries(
    const std::vector<ParamLink>& links, const std::map<std::string, CompLayerFacts, std::less<>>& table);
void push_cross_link_records(const std::vector<std::string>& ids, Json& list);

struct LinkableParam {
  std::string_view name;
  std::string_view static_member;
  std::string_view keys_member;
  std::optional<double> fallback;
};

[[nodiscard]] std::optional<LinkableParam> find_linkable_param(std::string_view name);
[[nodiscard]] bool is_av1_codec(const Json* codec);
[[nodiscard]] std::optional<Json> map_retime_curve(const Json* curve, double start_frame, double source_in, double fps);

}  // namespace lt::ae
