#include <algorithm>
#include <cmath>

#include "lt/units/motion_keys/easing.hpp"

namespace lt::units {
namespace {

double steps_value(const StepsEasing& steps, double p) {
  const double q = std::clamp(p, 0.0, 1.0);
  if (q >= 1) return 1;
  const double n = steps.count;
  double value = 0;
  switch (steps.jump) {
    case JumpTerm::End: value = std::floor(q * n) / n; break;
    case JumpTerm::Start: value = (std::floor(q * n) + 1) / n; break;
    case JumpTerm::None: value = std::floor(q * (n - 1)) / (n - 1); break;
    case JumpTerm::Both: value = (std::floor(q * n) + 1) / (n + 1); break;
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

std::optional<double> easing_value_at(const Easing& easing, double p) {
  return std::visit(
      [&](const auto& e) -> std::optional<double> {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, LinearEasing>) {
          return std::clamp(p, 0.0, 1.0);
        } else if constexpr (std::is_same_v<E, CubicBezierEasing> || std::is_same_v<E, NamedEasing>) {
          return solve_cubic_bezier(e.handles[0], e.handles[1], e.handles[2], e.handles[3], p);
        } else if constexpr (std::is_same_v<E, StepsEasing>) {
          return steps_value(e, p);
        } else if constexpr (std::is_same_v<E, HoldEasing>) {
          return p >= 1 ? 1.0 : 0.0;
        } else {
          return std::nullopt;  // a spring runs by time, not by progress
        }
      },
      easing);
}

double solve_cubic_bezier(double x1, double y1, double x2, double y2, double x) {
  x = std::clamp(x, 0.0, 1.0);
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const auto curve = [](double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  const auto slope = [&](double t) {
    const double u = 1 - t;
    return 3 * u * u * x1 + 6 * u * t * (x2 - x1) + 3 * t * t * (1 - x2);
  };
  double t = x;
  for (int i = 0; i < 8; ++i) {
    const double error = curve(x1, x2, t) - x;
    if (std::abs(error) < 1e-6) return curve(y1, y2, t);
    const double d = slope(t);
    if (std::abs(d) < 1e-6) break;
    t -= error / d;
  }
  t = x;
  double lo = 0;
  double hi = 1;
  for (int i = 0; i < 24; ++i) {
    const double at = curve(x1, x2, t);
    if (std::abs(at - x) < 1e-6) return curve(y1, y2, t);
    if (x > at) lo = t;
    else hi = t;
    t = (lo + hi) / 2;
  }
  return curve(y1, y2, t);
}

double easing_value_at_time(const Easing& easing, double t, double length) {
  if (const auto* spring = std::get_if<SpringEasing>(&easing)) {
    if (t >= length) return 1;
    if (t <= 0) return 0;
    return spring_response(spring->stiffness, spring->damping, spring->mass, t);
  }
  const double p = length > 0 ? t / length : 1;
  return easing_value_at(easing, p).value_or(1);
}

double spring_response(double k, double c, double m, double t) {
  const double omega0 = std::sqrt(k / m);
  const double zeta = c / (2 * std::sqrt(k * m));
  if (std::abs(zeta - 1) < 1e-9) return 1 - (1 + omega0 * t) * std::exp(-omega0 * t);
  const double envelope = std::exp(-zeta * omega0 * t);
  if (zeta < 1) {
    const double omega_d = omega0 * std::sqrt(1 - zeta * zeta);
    return 1 - envelope * (std::cos(omega_d * t) + (zeta * omega0 / omega_d) * std::sin(omega_d * t));
  }
  const double omega_d = omega0 * std::sqrt(zeta * zeta - 1);
  return 1 - envelope * (std::cosh(omega_d * t) + (zeta * omega0 / omega_d) * std::sinh(omega_d * t));
}

double spring_settle_time(double k, double c, double m, double tolerance) {
  constexpr double kStep = 1.0 / 240.0;
  double last_outside = 0;
  for (double s = 0; s < 60; s += kStep) {
    const double deviation = s <= 0 ? 1.0 : std::abs(spring_response(k, c, m, s) - 1);
    if (deviation > tolerance) last_outside = s;
  }
  return last_outside + kStep;
}

}  // namespace lt::units
