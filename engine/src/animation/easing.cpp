#include "lt/engine/animation/easing.hpp"

#include <cmath>

#include "animation/key_access.hpp"
#include "lt/engine/animation/keyframe.hpp"

namespace lt::engine {
namespace {

double bezier_x(double t, const EaseCurve& c) {
  double u = 1.0 - t;
  return 3.0 * u * u * t * c.x1 + 3.0 * u * t * t * c.x2 + t * t * t;
}

double bezier_y(double t, const EaseCurve& c) {
  double u = 1.0 - t;
  return 3.0 * u * u * t * c.y1 + 3.0 * u * t * t * c.y2 + t * t * t;
}

double bezier_x_slope(double t, const EaseCurve& c) {
  double u = 1.0 - t;
  return 3.0 * u * u * c.x1 + 6.0 * u * t * (c.x2 - c.x1) + 3.0 * t * t * (1.0 - c.x2);
}

}  // namespace

EaseCurve named_ease_curve(std::string_view name) {
  for (const NamedEaseCurve& row : NAMED_EASE_CURVES) {
    if (row.name == name) return row.curve;
  }
  return kLinearEase;
}

EaseCurve read_custom_ease(const Json& key) {
  if (const Json* custom = detail::find_member(key, "customEase");
      custom && custom->is_array() && custom->size() == 4) {
    const Json& c = *custom;
    if (c[0].is_number() && c[1].is_number() && c[2].is_number() && c[3].is_number()) {
      return {c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()};
    }
  }
  if (const Json* easing = detail::find_member(key, "easing"); easing && easing->is_string()) {
    return named_ease_curve(easing->get_ref<const std::string&>());
  }
  return kLinearEase;
}

double eval_cubic_bezier(double x, const EaseCurve& curve) {
  if (std::isnan(x) || x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;

  constexpr int kNewtonSteps = 8;
  constexpr int kBisectionSteps = 24;
  constexpr double kEpsilon = 1e-6;

  double t = x;
  for (int step = 0; step < kNewtonSteps; ++step) {
    double d = bezier_x(t, curve) - x;
    if (std::fabs(d) < kEpsilon) return bezier_y(t, curve);
    if (step + 1 == kNewtonSteps) break;
    double slope = bezier_x_slope(t, curve);
    if (std::fabs(slope) < kEpsilon) break;
    t = t - d / slope;
  }

  double lo = 0.0;
  double hi = 1.0;
  t = x;
  for (int step = 0; step < kBisectionSteps; ++step) {
    double at = bezier_x(t, curve);
    if (std::fabs(at - x) < kEpsilon) return bezier_y(t, curve);
    if (at < x) {
      lo = t;
    } else {
      hi = t;
    }
    t = (lo + hi) / 2.0;
  }
  return bezier_y(t, curve);
}

Json ease_curve_json(const EaseCurve& curve) {
  return Json::array({number_json(curve.x1), number_json(curve.y1), number_json(curve.x2), number_json(curve.y2)});
}

}  // namespace lt::engine
