#include "effects/effect_params.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "effects/effect_mappers.hpp"
#include "lt/units/text_helpers.hpp"
#include "plan/plan_colour.hpp"
#include "shapes/shape_mappers.hpp"
#include "wires/expression_text.hpp"

namespace lt::ae {
namespace {

const Json* param_keys(const EffectParamContext& c, std::string_view name) {
  if (c.node == nullptr) return nullptr;
  const Json* keyed = member_of(*c.node, "paramKeyframes");
  return keyed != nullptr && keyed->is_object() ? member_of(*keyed, name) : nullptr;
}

double static_param(const Json* params, std::string_view name, double fallback) {
  return params != nullptr ? number_or(*params, name, fallback) : fallback;
}

std::string text_member(const Json& object, std::string_view name) {
  const Json* v = member_of(object, name);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

constexpr std::array<LinkableParam, 9> kLinkableParams{{
    {"text_size", "text_size", "text_size_keyframes", 0.08},
    {"text_tracking", "character_spacing", "tracking_keyframes", 1.0},
    {"text_leading", "line_spacing", "line_spacing_keyframes", 1.0},
    {"text_word_spacing", "word_spacing", "word_spacing_keyframes", 1.0},
    {"shape_width", "width", "shape_width_keyframes", std::nullopt},
    {"shape_height", "height", "shape_height_keyframes", std::nullopt},
    {"shape_corner", "cornerRadius", "shape_corner_keyframes", std::nullopt},
    {"shape_sides", "sides", "shape_sides_keyframes", std::nullopt},
    {"shape_depth", "innerRadius", "shape_depth_keyframes", std::nullopt},
}};

}  // namespace

Json write_effect_param(const EffectParamContext& c, std::string_view name, double fallback, double k) {
  return write_effect_param_linear(c, name, fallback, k, 0.0);
}

Json write_effect_param_linear(const EffectParamContext& c, std::string_view name, double fallback, double k,
                               double offset) {
  if (auto track = build_plan_track(c.comp.fps, param_keys(c, name), c.start_frame, linear_key_value(k, offset)))
    return *track;
  return static_track({static_param(c.params, name, fallback) * k + offset});
}

std::vector<double> read_param_components(const Json* params, std::string_view name, double fallback, std::size_t first,
                                          std::size_t end) {
  const Json* member = params != nullptr ? member_of(*params, name) : nullptr;
  std::vector<double> out;
  for (std::size_t i = first; i < end; ++i) {
    const bool present = member != nullptr && member->is_array() && i < member->size() && (*member)[i].is_number();
    out.push_back(present ? (*member)[i].get<double>() : fallback);
  }
  return out;
}

Json write_effect_colour_param(const EffectParamContext& c, std::string_view name, double fallback) {
  if (auto track = build_plan_track(c.comp.fps, param_keys(c, name), c.start_frame, colour_key_value)) return *track;
  return static_track(encode_plan_colour_channels(read_param_components(c.params, name, fallback, 0, 3), 3));
}

Json write_scaled_effect_param(const ScaledEffectParamContext& c, std::string_view name, double fallback, double k) {
  if (!c.factors) return write_effect_param(c.base, name, fallback, k);
  return combine_param_tracks(c.base.comp.fps, c.base.start_frame,
                              ParamInputs{{param_keys(c.base, name)}, {static_param(c.base.params, name, fallback)}},
                              c.factors, mean_scale_mapper(k));
}

std::optional<FxNodeInfo> find_fx_node(const Json& nodes, double width, double height, double text_scale, double angle,
                                       std::string_view node_id, const Json& plan_effects) {
  if (!nodes.is_array()) return std::nullopt;
  for (const Json& node : nodes) {
    const Json* id = member_of(node, "id");
    if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>() != node_id) continue;
    FxNodeInfo info;
    if (const Json* params = member_of(node, "params")) info.params = *params;
    info.width = width;
    info.height = height;
    info.text_scale = text_scale;
    info.angle = angle;
    if (plan_effects.is_array()) {
      for (const Json& effect : plan_effects) {
        const Json* from = member_of(effect, "fx_node");
        if (from == nullptr || !from->is_string() || from->get_ref<const std::string&>() != node_id) continue;
        info.folded = member_of(effect, "fx_folded") != nullptr;
        info.nonuniform = member_of(effect, "fx_nonuniform") != nullptr;
        break;
      }
    }
    return info;
  }
  return std::nullopt;
}

std::string effect_instance_name(const Json& plan_effects, std::size_t position) {
  const std::string m = text_member(plan_effects[position], "match_name");
  std::size_t n = 0;
  for (std::size_t i = 0; i <= position; ++i) {
    const Json* match = member_of(plan_effects[i], "match_name");
    if (match != nullptr && match->is_string() && match->get_ref<const std::string&>() == m) ++n;
  }
  return n == 1 ? fmt::format("lt {}", m) : fmt::format("lt {} #{}", m, n);
}

std::string resolve_effect_reference(const EffectReferenceContext& context, std::string_view match_name,
                                     std::string_view part, std::string_view property) {
  const Json& effects = *context.plan_effects;
  for (std::size_t i = 0; effects.is_array() && i < effects.size(); ++i) {
    if (context.bound && i >= *context.bound) break;
    const Json& e = effects[i];
    const Json* node = member_of(e, "fx_node");
    const Json* match = member_of(e, "match_name");
    if (node == nullptr || !node->is_string() || node->get_ref<const std::string&>() != context.node_id) continue;
    if (match == nullptr || !match->is_string() || match->get_ref<const std::string&>() != match_name) continue;
    if (text_member(e, "fx_part") != part) continue;
    std::string name = effect_instance_name(effects, i);
    const std::string reference =
        fmt::format("thisLayer.effect({})({})", js_string_literal(name), js_string_literal(property));
    if (context.names != nullptr) context.names->emplace_back(i, std::move(name));
    return reference;
  }
  if (context.missing != nullptr) *context.missing = true;
  return "0";
}

bool transform_member_is(const Json& transform, std::string_view member, const std::vector<double>& e, int count) {
  const Json* track = member_of(transform, member);
  if (track == nullptr) return true;
  if (const Json* keys = member_of(*track, "keys"); keys != nullptr && keys->is_array() && !keys->empty()) return false;
  const Json* value = member_of(*track, "value");
  if (value == nullptr || !value->is_array()) return true;
  if (!value->empty() && (*value)[0].is_number() && !(std::abs((*value)[0].get<double>() - e[0]) < 0.5)) return false;
  if (count != 1 && value->size() >= 2 && (*value)[1].is_number() &&
      !(std::abs((*value)[1].get<double>() - e[1]) < 0.5))
    return false;
  return true;
}

void scale_effect_prop_numbers(Json& track, double f) {
  const auto scale_all = [f](Json& v) {
    if (v.is_number()) {
      v = plan_number(v.get<double>() * f);
    } else if (v.is_array()) {
      for (Json& e : v) {
        if (e.is_number()) e = plan_number(e.get<double>() * f);
      }
    }
  };
  if (!track.is_object()) return;
  if (const auto it = track.find("value"); it != track.end() && it->is_array()) scale_all(*it);
  if (const auto keys = track.find("keys"); keys != track.end() && keys->is_array()) {
    for (Json& key : *keys) {
      if (key.is_object() && key.contains("v")) scale_all(key["v"]);
    }
  }
}

std::vector<double> read_colour_channels(const std::vector<std::string_view>& names, const Json& params) {
  std::vector<double> out;
  for (const auto name : names) out.push_back(plan_colour_channel(number_or(params, name, 0.0)));
  return out;
}

std::optional<Json> retime_key(const Json& element, double offset, double source_first, double fps) {
  const Json* frame = member_of(element, "frame");
  const Json* value = member_of(element, "value");
  if (frame == nullptr || !frame->is_number() || value == nullptr || !value->is_number()) return std::nullopt;
  const double f = frame->is_number_float() ? std::trunc(frame->get<double>()) : frame->get<double>();
  return Json{{"f", plan_number(f + offset)}, {"t", plan_number((value->get<double>() + source_first) / fps)}};
}

Json collect_retime_keys(const Json& curve, double offset, double source_first, double fps) {
  Json out = Json::array();
  if (!curve.is_array()) return out;
  for (const Json& element : curve) {
    if (auto key = retime_key(element, offset, source_first, fps)) out.push_back(std::move(*key));
  }
  return out;
}

std::map<std::string, CompLayerFacts, std::less<>> copy_named_entries(
    const std::vector<ParamLink>& links, const std::map<std::string, CompLayerFacts, std::less<>>& table) {
  std::map<std::string, CompLayerFacts, std::less<>> out;
  for (const ParamLink& link : links) {
    if (!link.from_clip) continue;
    if (const auto it = table.find(*link.from_clip); it != table.end()) out[*link.from_clip] = it->second;
  }
  return out;
}

void push_cross_link_records(const std::vector<std::string>& ids, Json& list) {
  for (const auto& id : ids) list.push_back(Json{{"name", "lt from " + id}, {"stamp", "lt:" + id}});
}

std::optional<LinkableParam> find_linkable_param(std::string_view name) {
  for (const LinkableParam& row : kLinkableParams) {
    if (row.name == name) return row;
  }
  return std::nullopt;
}

bool is_av1_codec(const Json* codec) {
  if (codec == nullptr || !codec->is_string()) return false;
  const std::string lower = units::ascii_lower(codec->get_ref<const std::string&>());
  return lower == "av1" || lower == "av01";
}

std::optional<Json> map_retime_curve(const Json* curve, double start_frame, double source_in, double fps) {
  if (curve == nullptr) return std::nullopt;
  return collect_retime_keys(*curve, start_frame, source_in, fps);
}

}  // namespace lt::ae
