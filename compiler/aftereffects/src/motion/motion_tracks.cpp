#include "motion/motion_tracks.hpp"

#include <algorithm>
#include <cmath>

#include "tracks/bake_range.hpp"

namespace lt::ae {
namespace {

PlanValueMapper scaled_number(double factor, double addend = 0.0) {
  return [factor, addend](const Json& v) -> std::optional<std::vector<double>> {
    if (!v.is_number()) return std::nullopt;
    return std::vector<double>{v.get<double>() * factor + addend};
  };
}

bool usable_list(const Json* list) { return list != nullptr && list->is_array() && !list->empty(); }

bool frames_match(const Json& a, const Json& b) {
  const auto fa = read_number_field(a, "frame");
  const auto fb = read_number_field(b, "frame");
  if (!fa && !fb) return true;
  return fa && fb && *fa == *fb;
}

std::vector<double> collect_pair_frames(const Json& xs, const Json& ys) {
  std::vector<double> frames;
  for (const Json* list : {&xs, &ys}) {
    for (const Json& key : *list) {
      if (const auto f = read_number_field(key, "frame")) frames.push_back(*f);
    }
  }
  return frames;
}

}  // namespace

std::optional<std::vector<double>> percent_mapper(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  return std::vector<double>{value.get<double>() * 100.0};
}

Json zip_scale_keys(const Json& xs, const Json& ys) {
  Json paired = Json::array();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    Json key = xs[i];
    if (key.is_object()) {
      key["value"] = Json::array({number_or(xs[i], "value", 1.0), number_or(ys[i], "value", 1.0)});
    }
    paired.push_back(std::move(key));
  }
  return paired;
}

Json bake_scale_track(const Json& object, const Json& xs, const Json& ys, double frame_shift, Json* report) {
  Json keys = Json::array();
  const auto frames = collect_pair_frames(xs, ys);
  if (!frames.empty()) {
    const BakeRange range = bake_range(*std::min_element(frames.begin(), frames.end()),
                                       *std::max_element(frames.begin(), frames.end()), object, report, "scale");
    for (double f = range.first; f <= range.last; f += 1.0) {
      const double sx = sample_keys_at(xs, f).value_or(1.0) * 100.0;
      const double sy = sample_keys_at(ys, f).value_or(1.0) * 100.0;
      keys.push_back(Json{{"f", plan_number(frame_shift + f)}, {"v", plan_numbers({sx, sy, 100.0})}});
    }
  }
  return Json{{"keys", std::move(keys)}, {"linear", true}};
}

Json build_motion_tracks(const PlanFrame& frame, const Json& object, double frame_shift, Json* report) {
  Json transform = Json::object();
  transform["position_x"] =
      build_plan_track(frame.fps, member_of(object, "center_x_keyframes"), frame_shift, scaled_number(frame.width))
          .value_or(static_track({frame.width * 0.5}));
  transform["position_y"] = build_plan_track(frame.fps, member_of(object, "center_y_keyframes"), frame_shift,
                                             scaled_number(-frame.height, frame.height))
                                .value_or(static_track({frame.height * 0.5}));
  if (auto path = build_position_path(frame, object, frame_shift)) transform["position_path"] = std::move(*path);

  const Json* xs = member_of(object, "scale_x_keyframes");
  const Json* ys = member_of(object, "scale_y_keyframes");
  std::optional<Json> scale;
  if (!usable_list(xs) || !usable_list(ys)) {
    scale = build_plan_track(frame.fps, member_of(object, "size_keyframes"), frame_shift,
                             [](const Json& v) -> std::optional<std::vector<double>> {
                               if (!v.is_number()) return std::nullopt;
                               const double s = v.get<double>() * 100.0;
                               return std::vector<double>{s, s, 100.0};
                             });
  } else if (xs->size() == ys->size() && std::equal(xs->begin(), xs->end(), ys->begin(),
                                                    [](const Json& a, const Json& b) { return frames_match(a, b); })) {
    scale = build_plan_track(
        frame.fps, zip_scale_keys(*xs, *ys), frame_shift, [](const Json& v) -> std::optional<std::vector<double>> {
          if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
          return std::vector<double>{v[0].get<double>() * 100.0, v[1].get<double>() * 100.0, 100.0};
        });
  } else {
    scale = bake_scale_track(object, *xs, *ys, frame_shift, report);
  }
  transform["scale"] = scale.value_or(static_track({100.0, 100.0, 100.0}));

  if (auto rotation =
          build_plan_track(frame.fps, member_of(object, "angle_keyframes"), frame_shift, scaled_number(-1.0)))
    transform["rotation"] = std::move(*rotation);
  if (auto opacity = build_plan_track(frame.fps, member_of(object, "blend_keyframes"), frame_shift, percent_mapper))
    transform["opacity"] = std::move(*opacity);
  return transform;
}

}  // namespace lt::ae
