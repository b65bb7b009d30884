#include "mattes/matte_merge.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "layers/layer_records.hpp"
#include "layers/object_layers.hpp"
#include "links/link_filters.hpp"
#include "mattes/mask_ranges.hpp"
#include "tracks/plan_track.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::ae {
namespace {

// The mask_ member when present, else the matte_ one.
const Json* mask_member(const Json& object, std::string_view suffix) {
  if (const Json* own = member_of(object, fmt::format("mask_{}", suffix))) return own;
  return member_of(object, fmt::format("matte_{}", suffix));
}

std::string layer_id(const Json& layer) {
  const Json* id = member_of(layer, "id");
  return id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
}

bool is_true(const Json* value) { return value != nullptr && value->is_boolean() && value->get<bool>(); }

void insert_front(Json& layer, Json effect) {
  if (!layer.contains("effects") || !layer["effects"].is_array()) layer["effects"] = Json::array();
  Json& effects = layer["effects"];
  effects.insert(effects.begin(), std::move(effect));
}

bool has_gaussian_blur(const Json& layer) {
  const Json* effects = member_of(layer, "effects");
  if (effects == nullptr || !effects->is_array()) return false;
  return std::any_of(effects->begin(), effects->end(), [](const Json& effect) {
    const Json* name = member_of(effect, "match_name");
    return name != nullptr && *name == "ADBE Gaussian Blur 2";
  });
}

double largest_out(const Json& layers) {
  double longest = 1.0;
  for (const Json& layer : layers) {
    const auto out = read_number_field(layer, "out");
    if (out && *out > longest) longest = *out;
  }
  return longest;
}

Json merge_precomp_layer(const PlanFrame& frame, const std::string& name, double duration, bool inverted) {
  Json layer = Json::object();
  layer["id"] = name;
  layer["type"] = "precomp";
  layer["precomp"] = name;
  layer["in"] = 0.0;
  layer["out"] = plan_number(duration);
  layer["anchor"] = plan_numbers({frame.width / 2, frame.height / 2});
  layer["transform"] = Json{{"position_x", static_track({frame.width / 2})},
                            {"position_y", static_track({frame.height / 2})},
                            {"scale", static_track({100.0, 100.0, 100.0})}};
  layer["matte"] = inverted ? "ALPHA_INVERTED" : "ALPHA";
  return layer;
}

void gather_below(const PlanFrame& frame, PlanBuild& build, const Json& object, const Json& layer, bool inverted,
                  LayerListState& list) {
  const std::string id = layer_id(layer);
  apply_parenting(frame.width, frame.height, build, list.out);
  Json taken = std::exchange(list.out, Json::array());
  const double duration = largest_out(taken);
  const std::string name = id + " below";
  Json precomp = Json::object();
  precomp["name"] = name;
  precomp["width"] = plan_number(frame.width);
  precomp["height"] = plan_number(frame.height);
  precomp["fps"] = plan_number(frame.fps);
  precomp["duration_frames"] = plan_number(duration);
  precomp["layers"] = std::move(taken);
  build.precomps.push_back(std::move(precomp));
  const std::string_view op = inverted ? "Held Out" : "In";
  push_report_note_owned(build.report, id,
                         fmt::format("merge operator {}: the layers below are this layer's {}alpha matte and are not "
                                     "drawn (as Fusion's {})",
                                     op, inverted ? "inverted " : "", op));
  const Json* copies = member_of(object, "copies");
  if (copies != nullptr && copies->is_array() && copies->size() > 1)
    push_report_note(build.report, id, "copies of an object with a merge operator: not mapped");
  list.out.push_back(finish_layer_record(layer, frame, build));
  list.out.push_back(merge_precomp_layer(frame, name, duration, inverted));
  list.mapped_below = false;
}

}  // namespace

std::string_view matte_type_of(const Json& object) {
  const Json* channel = mask_member(object, "channel");
  bool luma = false;
  if (channel != nullptr && channel->is_string()) {
    const std::string& text = channel->get_ref<const std::string&>();
    luma = text.size() >= 3 && units::ascii_lower(text.substr(0, 3)) == "lum";
  }
  const bool inverted = is_true(mask_member(object, "invert"));
  if (luma) return inverted ? "LUMA_INVERTED" : "LUMA";
  return inverted ? "ALPHA_INVERTED" : "ALPHA";
}

void attach_matte(const PlanFrame& frame, PlanBuild& build, const Json& object, Json layer, LayerListState& list) {
  const std::string id = layer_id(layer);
  if (!list.mapped_below || (!list.out.empty() && list.out.back().is_object() && list.out.back().contains("matte"))) {
    push_report_note(build.report, id, "mask with no mapped object below it: left out");
    list.mapped_below = false;
    return;
  }
  const std::string type(matte_type_of(object));
  if (const Json* xy = mask_member(object, "soft_edge_xy");
      xy != nullptr && xy->is_array() && xy->size() >= 2 && (*xy)[0].is_number() && (*xy)[1].is_number() &&
      layer.is_object()) {
    const double x = (*xy)[0].get<double>(), y = (*xy)[1].get<double>();
    if (x > 0 && y > 0) {
      insert_front(layer, soft_edge_blur_effect(y, frame.width, 3));
      insert_front(layer, soft_edge_blur_effect(x, frame.width, 2));
    }
  }
  double uniform = 0.0;
  if (const Json* soft = mask_member(object, "soft_edge"); soft != nullptr && soft->is_number())
    uniform = soft->get<double>();
  if (uniform > 0 && layer.is_object()) insert_front(layer, soft_edge_blur_effect(uniform, frame.width, 0));
  if (has_gaussian_blur(layer) || uniform > 0)
    push_report_note(build.report, id,
                     "mask feather: drawn as a Gaussian Blur of the matte layer, blurriness 3.55 per px of sigma "
                     "(approximate; a scaled layer scales its blur)");
  if (layer.is_object()) layer.erase("blend_mode");
  Json record = finish_layer_record(std::move(layer), frame, build);
  if (const Json* ranges = member_of(object, "mask_ranges"); ranges != nullptr && ranges->is_array()) {
    auto cut = build_mask_ranges(frame, build, id, std::move(record), type, collect_xy_points(*ranges));
    if (!cut) {
      list.mapped_below = false;
      return;
    }
    record = std::move(*cut);
  }
  if (record.is_object()) record["matte"] = type;
  list.out.push_back(std::move(record));
  list.mapped_below = false;
}

MergeOutcome apply_merge_operator(const PlanFrame& frame, PlanBuild& build, const Json& object, const Json& layer,
                                  LayerListState& list) {
  const Json* op = member_of(object, "merge_operator");
  if (op == nullptr || !op->is_string() || *op == "Over") return MergeOutcome::kNormal;
  const std::string& text = op->get_ref<const std::string&>();
  const std::string id = layer_id(layer);
  if (text == "In") {
    if (list.out.empty()) {
      push_report_note(build.report, id,
                       "merge operator In over an empty background: nothing shows (as in Resolve); layer left out");
      list.mapped_below = false;
      return MergeOutcome::kLeftOut;
    }
    gather_below(frame, build, object, layer, false, list);
    return MergeOutcome::kGathered;
  }
  if (text == "Held Out" || text == "HeldOut" || text == "Out") {
    if (list.out.empty()) return MergeOutcome::kNormal;
    gather_below(frame, build, object, layer, true, list);
    return MergeOutcome::kGathered;
  }
  if (text == "Atop" || text == "XOr") {
    push_report_note_owned(build.report, id, fmt::format("merge operator {} not mapped yet", text));
  } else {
    push_report_note_owned(build.report, id,
                           fmt::format("merge operator '{}' is not a Fusion operator; Resolve draws it as Over", text));
  }
  return MergeOutcome::kNormal;
}

}  // namespace lt::ae
