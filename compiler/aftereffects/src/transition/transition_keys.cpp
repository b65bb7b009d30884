#include "transition/transition_keys.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "plan/plan_build.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

double cut_lead(const Json& transition) {
  const double offset = number_or(transition, "offset", 0.0);
  return std::isnan(offset) ? 0.0 : std::max(offset, 0.0);
}

bool holds(const Json& transition) {
  const Json* hold = member_of(transition, "hold");
  return hold != nullptr && hold->is_boolean() && hold->get<bool>();
}

Json key(double frame, double value, std::string_view easing) {
  return Json{{"frame", plan_number(frame)}, {"value", plan_number(value)}, {"easing", std::string(easing)}};
}

double bezier(double a, double b, double t) {
  const double u = 1 - t;
  return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

}  // namespace

Json read_transition_ease(double frames, double from, double to, const Json& transition) {
  const double lead = cut_lead(transition);
  const Json* handles = member_of(transition, "ease_handles");
  Json last = key(frames - lead, to, holds(transition) ? "Hold" : "Custom");
  last["ease_handles"] = handles != nullptr ? *handles : Json::array({1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3});
  return Json::array({key(-lead, from, "Linear"), std::move(last)});
}

Json write_transition_ease_track(double frames, double from, double to, const Json& transition) {
  if (from >= 0 || to <= 0 || holds(transition))
    return read_transition_ease(frames, std::max(from, 0.0), std::max(to, 0.0), transition);
  const double lead = cut_lead(transition);
  std::array<double, 4> h{1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3};
  if (const Json* handles = member_of(transition, "ease_handles"); handles != nullptr && handles->is_array()) {
    for (std::size_t i = 0; i < 4 && i < handles->size(); ++i) {
      if ((*handles)[i].is_number()) h[i] = (*handles)[i].get<double>();
    }
  }
  const double m = -from / (to - from);
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i <= 1000; ++i) {
    const double t = i / 1000.0;
    if (bezier(h[1], h[3], t) >= m) {
      hi = t;
      lo = std::max(t - 0.001, 0.0);
      break;
    }
  }
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (bezier(h[1], h[3], mid) >= m ? hi : lo) = mid;
  }
  const double t = hi;
  const double x = bezier(h[0], h[2], t);
  if (x <= 0.0001 || x >= 0.9999) return read_transition_ease(frames, 0.0, to, transition);
  // Split the curve at t and rescale its later part to the unit square.
  const std::array<double, 2> p1{h[0], h[1]}, p2{h[2], h[3]}, p3{1, 1}, c{x, bezier(h[1], h[3], t)};
  std::array<double, 2> p12{}, p23{}, p123{}, first{}, second{};
  for (std::size_t k = 0; k < 2; ++k) {
    p12[k] = p1[k] + t * (p2[k] - p1[k]);
    p23[k] = p2[k] + t * (p3[k] - p2[k]);
    p123[k] = p12[k] + t * (p23[k] - p12[k]);
    first[k] = (p123[k] - c[k]) / (1 - c[k]);
    second[k] = (p23[k] - c[k]) / (1 - c[k]);
  }
  Json last = key(frames - lead, to, "Custom");
  last["ease_handles"] = plan_numbers({first[0], first[1], second[0], second[1]});
  return Json::array({key(-lead, 0, "Linear"), key(frames * x - lead, 0, "Linear"), std::move(last)});
}

Json build_push_center_keys(double frames, std::pair<double, double> direction, const Json& transition, double a,
                            double b) {
  Json out = Json::object();
  out["center_x_keyframes"] =
      read_transition_ease(frames, 0.5 + a * direction.first, 0.5 + b * direction.first, transition);
  out["center_y_keyframes"] =
      read_transition_ease(frames, 0.5 - a * direction.second, 0.5 - b * direction.second, transition);
  return out;
}

}  // namespace lt::ae
