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

}  // namespace

Json build_centre_track(const FxArmInput& in, std::string_view what) {
  const double x0 = number_or(in.params, "x", 0.5);
  const double y0 = number_or(in.params, "y", 0.5);
  const ValuesMapper to_pixels = point_value_mapper(in.frame.width, in.frame.height);
  const Json* keys = member_of(in.node, "paramKeyframes");
  const Json* xs = keyed_list(keys, "x");
  const Json* ys = keyed_list(keys, "y");
  std::vector<double> frames = collect_key_frames(xs);
  const std::vector<double> more = collect_key_frames(ys);
  frames.insert(frames.end(), more.begin(), more.end());
  if (frames.empty()) return static_track(to_pixels({x0, y0}));
  const auto [lo, hi] = std::minmax_element(frames.begin(), frames.end());
  // One key per whole frame, within the object's life.
  const BakeRange range = bake_range(*lo, *hi, BakeCap{&in.object, &in.report, what});
  Json sampled = Json::array();
  for (double c = range.first; c <= range.last; c += 1.0) {
    sampled.push_back(Json{
        {"frame", c},
        {"value", plan_numbers({sample_keys_at(xs, c).value_or(x0), sample_keys_at(ys, c).value_or(y0)})}});
  }
  return build_vector_plan_track(&sampled, in.start_frame, to_pixels).value_or(static_track(to_pixels({x0, y0})));
}

}  // namespace lt::ae
