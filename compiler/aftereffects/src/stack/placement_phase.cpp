#include <cmath>

#include "layers/layer_records.hpp"
#include "motion/motion_tracks.hpp"
#include "stack/object_layer_stack.hpp"
#include "tracks/param_tracks.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

bool near_one(double r) { return std::abs(r - 1.0) < 1e-9; }

std::optional<std::pair<double, double>> number_pair(const Json* array) {
  if (array == nullptr || !array->is_array() || array->size() < 2 || !(*array)[0].is_number() ||
      !(*array)[1].is_number())
    return std::nullopt;
  return std::pair{(*array)[0].get<double>(), (*array)[1].get<double>()};
}

void refit_axis(Json& object, std::string_view member, double ratio, double offset) {
  if (near_one(ratio)) return;
  const auto it = object.find(member);
  if (it == object.end() || !it->is_array()) return;
  for (Json& key : *it) {
    const Json* value = member_of(key, "value");
    if (value == nullptr || !value->is_number()) continue;
    key["value"] = plan_number(((value->get<double>() - 0.5) - offset) / ratio + 0.5);
  }
}

// Centre keys re-expressed for media drawn at another size than its box.
void apply_media_fit(StackState& state) {
  const Json* fit = member_of(state.working, "media_fit");
  if (fit == nullptr) return;
  const auto ratio = number_pair(member_of(*fit, "center_ratio"));
  if (!ratio || (near_one(ratio->first) && near_one(ratio->second))) return;
  const auto offset = number_pair(member_of(*fit, "center_offset")).value_or(std::pair{0.0, 0.0});
  Json copy = state.working;
  refit_axis(copy, "center_x_keyframes", ratio->first, offset.first);
  refit_axis(copy, "center_y_keyframes", ratio->second, offset.second);
  state.working = std::move(copy);
}

double element_or(const Json& array, std::size_t i, double fallback) {
  return array.is_array() && i < array.size() && array[i].is_number() ? array[i].get<double>() : fallback;
}

}  // namespace

void build_placement_phase(const PlanFrame& frame, PlanBuild& build, StackState& state) {
  apply_media_fit(state);
  Json transform = build_motion_tracks(frame, state.working, state.start_frame, &build.report);
  if (!(state.text_scale == 1.0) && transform.is_object() && transform.contains("scale"))
    scale_track_values(transform["scale"], {state.text_scale, state.text_scale, 1.0});
  Json& layer = state.layer;
  layer["transform"] = std::move(transform);
  const Json base_anchor = layer.contains("anchor") ? layer["anchor"] : Json(nullptr);
  layer["base_anchor"] = base_anchor;

  if (const Json* anchor = member_of(state.working, "anchor"); anchor != nullptr && anchor->is_array()) {
    const double ax = element_or(*anchor, 0, 0.5);
    const double ay = element_or(*anchor, 1, 0.5);
    const double dx = (ax - 0.5) * frame.width;
    const double dy = -(ay - 0.5) * frame.height;
    if (std::abs(dx) > 1e-9 || std::abs(dy) > 1e-9) {
      shift_position_tracks(layer["transform"], dx, dy);
      if (base_anchor.is_null()) {
        layer["anchor_offset"] = plan_numbers({dx, dy});
      } else {
        layer["anchor"] = plan_numbers({element_or(base_anchor, 0, 0.0) + dx, element_or(base_anchor, 1, 0.0) + dy});
      }
      layer["pivot"] = plan_numbers({dx, dy});
    }
  }
  if (member_of(state.working, "anchor_x_keyframes") != nullptr ||
      member_of(state.working, "anchor_y_keyframes") != nullptr)
    push_report_note(build.report, state.id, "animated anchor not mapped yet (the first value is used)");
  if (const Json* parent = member_of(state.working, "parent_id"); parent != nullptr && parent->is_string())
    layer["parent_id"] = *parent;
  push_report_note_list(build.report, state.id, "", &state.working, known_object_members());
}

const std::vector<std::string_view>& known_object_members() {
  static const std::vector<std::string_view> members{
      "id", "clipId", "kind", "start_frame", "duration_frames", "track_id", "source_in", "center_x_keyframes",
      "center_y_keyframes", "center_path_keyframes", "scale_x_keyframes", "scale_y_keyframes", "size_keyframes",
      "angle_keyframes", "blend_keyframes", "anchor", "anchor_x_keyframes", "anchor_y_keyframes", "parent_id", "shape",
      "shape_width_keyframes", "shape_height_keyframes", "shape_corner_keyframes", "shape_sides_keyframes",
      "shape_depth_keyframes", "fill_color_keyframes", "stroke_color_keyframes", "fill_opacity_keyframes",
      "stroke_opacity_keyframes", "stroke_trim_keyframes", "path_keyframes", "fill_soft_edge_keyframes",
      "stroke_soft_edge_keyframes", "endpoint_keyframes", "text", "font", "style", "text_size", "character_spacing",
      "line_spacing", "text_layers", "h_align", "v_align", "layout_type", "layout_width", "layout_height",
      "layout_clip", "stylistic_set", "text_size_keyframes", "tracking_keyframes", "line_spacing_keyframes",
      "node_graph", "media", "children", "transition", "crop_to_frame", "source_frame", "stagger", "retime",
      "media_fit", "apply_mode", "merge_operator", "is_mask", "mask_invert", "mask_ranges", "mask_channel",
      "mask_soft_edge", "mask_soft_edge_xy", "use_as_matte", "matte_invert", "matte_channel", "matte_soft_edge",
      "stroke_width_keyframes", "blur_keyframes", "param_keyframes", "param_links", "copies", "region"};
  return members;
}

}  // namespace lt::ae
