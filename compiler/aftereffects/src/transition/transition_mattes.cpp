#include "transition/transition_mattes.hpp"

#include <cmath>
#include <limits>

#include "plan/plan_build.hpp"
#include "transition/transition_keys.hpp"

namespace lt::ae {
namespace {

Json white_fill() { return Json{{"color", {1.0, 1.0, 1.0}}, {"opacity", 1.0}}; }

}  // namespace

std::int64_t whole_frames(double duration) {
  if (std::isnan(duration)) return 0;
  if (duration >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (duration <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(duration));
}

Json build_wipe_matte_shape(const WipeMatteGeometry& g) {
  const double c0 = -g.half_extent * (1 + g.soft) - g.length / 2;
  const double c1 = g.half_extent * (1 + g.soft) - g.length / 2;
  Json out = Json::object();
  out["shape"] = Json{{"kind", "rectangle"},
                      {"params", {{"width", 3.0}, {"height", plan_number(3 * g.width / std::max(g.height, 1.0))}}},
                      {"fill", white_fill()}};
  out["center_x_keyframes"] =
      read_transition_ease(g.frames, 0.5 + g.cos_theta * c0 / g.width, 0.5 + g.cos_theta * c1 / g.width, g.transition);
  out["center_y_keyframes"] = read_transition_ease(g.frames, 0.5 - g.sin_theta * c0 / g.height,
                                                   0.5 - g.sin_theta * c1 / g.height, g.transition);
  out["angle_keyframes"] = Json::array({Json{{"frame", 0.0}, {"value", plan_number(g.theta * -57.29577951308232)}}});
  return out;
}

Json build_transition_mask_shape(const IrisMatteGeometry& g) {
  Json params = Json{{"width", 1.0}, {"height", 1.0}};
  if (g.box) params["corner"] = plan_number(g.corner);
  Json out = Json::object();
  out["shape"] = Json{{"kind", g.box ? "rectangle" : "ellipse"}, {"params", std::move(params)}, {"fill", white_fill()}};
  out["center_x_keyframes"] = Json::array({Json{{"frame", 0.0}, {"value", plan_number(g.centre_x)}}});
  out["center_y_keyframes"] = Json::array({Json{{"frame", 0.0}, {"value", plan_number(1 - g.centre_y)}}});
  out["shape_width_keyframes"] =
      write_transition_ease_track(g.frames, 2 * g.half_width * g.progress_start / g.frame_width,
                                  2 * g.half_width * g.progress_end / g.frame_width, g.transition);
  out["shape_height_keyframes"] =
      write_transition_ease_track(g.frames, 2 * g.half_height * g.progress_start / g.frame_width,
                                  2 * g.half_height * g.progress_end / g.frame_width, g.transition);
  return out;
}

Json merge_object_members(Json base, Json overrides) {
  if (!base.is_object() || !overrides.is_object()) return base;
  for (auto& [name, value] : overrides.items()) base[name] = std::move(value);
  return base;
}

Json build_transition_soft_edge(std::string_view shape_kind, double duration, Json overrides, bool invert,
                                double soft_edge) {
  Json object = Json::object();
  object["kind"] = "shape";
  object["start_frame"] = 0;
  object["duration_frames"] = whole_frames(duration);
  object["source_in"] = 0;
  object["shape"] =
      Json{{"kind", std::string(shape_kind)}, {"params", {{"width", 1.0}, {"height", 1.0}}}, {"fill", white_fill()}};
  object["is_mask"] = true;
  object["mask_invert"] = invert;
  if (soft_edge > 0) object["mask_soft_edge"] = plan_number(soft_edge);
  return merge_object_members(std::move(object), std::move(overrides));
}

Json set_mask_soft_edge_xy(std::optional<std::pair<double, double>> pair, Json object) {
  if (!pair || !object.is_object()) return object;
  remove_member_moving_last(object, "mask_soft_edge");
  object["mask_soft_edge_xy"] = Json::array({plan_number(pair->first), plan_number(pair->second)});
  return object;
}

Json build_transition_group(Json first_child, double duration, Json overrides,
                            const std::vector<Json>& further_children) {
  Json children = Json::array({std::move(first_child)});
  for (const Json& child : further_children) children.push_back(child);
  Json group = Json::object();
  group["kind"] = "group";
  group["crop_to_frame"] = false;
  group["children"] = std::move(children);
  group["start_frame"] = 0;
  group["duration_frames"] = whole_frames(duration);
  group["source_in"] = 0;
  return merge_object_members(std::move(group), std::move(overrides));
}

}  // namespace lt::ae
