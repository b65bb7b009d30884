// Zoom blur as Radial Blur of type Zoom.
#include <algorithm>

#include "effects/effect_mappers.hpp"
#include "tracks/bake_range.hpp"
#include "tracks/plan_track.hpp"
#include "translate/fx_translate.hpp"

namespace lt::ae {
namespace {

const Json* keyed_list(const Json* keys, std::string_view name) {
  const Json* list = keys != nullptr ? member_of(*keys, name) : nullptr;
  return list != nullptr && list->is_array() && !list->empty() ? list : nullptr;
}

// The centre sampled at every whole frame of its keys, within the object's life.
std::optional<Json> baked_centre(const FxArmInput& in, const Json* xs, const Json* ys, double x0, double y0) {
  std::vector<double> frames = collect_key_frames(xs);
  const std::vector<double> more = collect_key_frames(ys);
  frames.insert(frames.end(), more.begin(), more.end());
  if (frames.empty()) return std::nullopt;
  const auto [lo, hi] = std::minmax_element(frames.begin(), frames.end());
  const BakeRange range = bake_range(*lo, *hi, BakeCap{&in.object, &in.report, "zoom blur centre"});
  Json keys = Json::array();
  for (double c = range.first; c <= range.last; c += 1.0) {
    keys.push_back(Json{{"frame", c},
                        {"value", plan_numbers({sample_keys_at(xs, c).value_or(x0), sample_keys_at(ys, c).value_or(y0)})}});
  }
  return build_vector_plan_track(&keys, in.start_frame, point_value_mapper(in.frame.width, in.frame.height));
}

}  // namespace

void translate_zoomblur(const FxArmInput& in, Json& out) {
  push_report_note_list(in.report, in.subject, "effect zoomblur", &in.params, {"amount", "x", "y", "kind"});
  const Json* keys = member_of(in.node, "paramKeyframes");
  Json amount =
      build_plan_track(in.frame.fps, keys != nullptr ? member_of(*keys, "amount") : nullptr, in.start_frame,
                       zoom_amount_key_value)
          .value_or(static_track({number_or(in.params, "amount", 0.2) * 225.0}));
  const double x0 = number_or(in.params, "x", 0.5);
  const double y0 = number_or(in.params, "y", 0.5);
  const Json* xs = keyed_list(keys, "x");
  const Json* ys = keyed_list(keys, "y");
  std::optional<Json> centre;
  if (xs != nullptr || ys != nullptr) centre = baked_centre(in, xs, ys, x0, y0);
  Json props = Json::object();
  props["ADBE Radial Blur-0001|Amount"] = std::move(amount);
  props["ADBE Radial Blur-0002|Center"] =
      centre.value_or(static_track(point_value_mapper(in.frame.width, in.frame.height)({x0, y0})));
  props["ADBE Radial Blur-0003|Type"] = static_track({2.0});
  props["ADBE Radial Blur-0004|Antialiasing (Best Quality)"] = static_track({2.0});
  out.push_back(Json{{"match_name", "ADBE Radial Blur"}, {"props", std::move(props)}});
  // The note says the factor the plan writes.
  push_report_note(in.report, in.subject,
                   "zoom blur: After Effects' Radial Blur, type Zoom (approximate: its algorithm differs from the "
                   "canvas's box); Amount x 225, Center in layer pixels (y from the top), match names and order "
                   "unverified");
}

}  // namespace lt::ae
