#include "lt/engine/stagger/relative_rows.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

struct Pair {
  double x;
  double y;
};

std::optional<double> number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  return std::nullopt;
}

std::optional<Pair> pair(const Json& value) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  return Pair{value[0].get<double>(), value[1].get<double>()};
}

std::optional<Json> finite_pair(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return Json::array({x, y});
}

std::optional<Json> finite_number(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return Json(v);
}

}  // namespace

std::optional<Json> relative_from_absolute(RelativeParam param, const Json& value, const Json& rest,
                                           const RelativePlacement& placement) {
  switch (param) {
    case RelativeParam::Scale: {
      const auto v = number(value);
      const auto r = number(rest);
      if (!v || !r || std::fabs(*r) < 1e-9) return std::nullopt;
      return finite_pair(*v / *r, *v / *r);
    }
    case RelativeParam::Rotation: {
      const auto v = number(value);
      const auto r = number(rest);
      if (!v || !r) return std::nullopt;
      return finite_number(*v - *r);
    }
    case RelativeParam::Opacity: {
      const auto v = number(value);
      const auto r = number(rest);
      if (!v || !r || std::fabs(*r) < 1e-9) return std::nullopt;
      return finite_number(*v / *r);
    }
    case RelativeParam::Position: {
      const auto v = pair(value);
      const auto r = pair(rest);
      const double s = placement.scale;
      const double a = placement.aspect;
      if (!v || !r || std::fabs(s) < 1e-9 || std::fabs(a) < 1e-9) return std::nullopt;
      const double theta = placement.rotation_degrees * std::numbers::pi / 180.0;
      const double c = std::cos(theta);
      const double n = std::sin(theta);
      const double p = (v->x - r->x) * a;
      const double q = v->y - r->y;
      return finite_pair((c * p + n * q) / s / a, (c * q - n * p) / s);
    }
    case RelativeParam::Anchor:
      break;
  }
  return std::nullopt;
}

std::optional<Json> absolute_from_relative(RelativeParam param, const Json& relative, const Json& base,
                                           const RelativePlacement& placement) {
  switch (param) {
    case RelativeParam::Scale: {
      std::optional<double> u = number(relative);
      if (!u) {
        // The object's own size is one number, so only an even pair converts back.
        const auto p = pair(relative);
        if (p && std::fabs(p->x - p->y) <= 1e-9) u = p->x;
      }
      const auto b = number(base);
      if (!u || !b) return std::nullopt;
      return finite_number(*u * *b);
    }
    case RelativeParam::Rotation: {
      const auto u = number(relative);
      const auto b = number(base);
      if (!u || !b) return std::nullopt;
      return finite_number(*u + *b);
    }
    case RelativeParam::Opacity: {
      const auto u = number(relative);
      const auto b = number(base);
      if (!u || !b) return std::nullopt;
      return finite_number(*u * *b);
    }
    case RelativeParam::Position: {
      const auto u = pair(relative);
      const auto b = pair(base);
      if (!u || !b) return std::nullopt;
      const double s = placement.scale;
      const double a = placement.aspect;
      const double theta = placement.rotation_degrees * std::numbers::pi / 180.0;
      const double c = std::cos(theta);
      const double n = std::sin(theta);
      const double x = b->x + (u->x * a * s * c - u->y * s * n) / a;
      const double y = b->y + (u->y * s * c + u->x * a * s * n);
      return finite_pair(x, y);
    }
    case RelativeParam::Anchor:
      break;
  }
  return std::nullopt;
}

Json relative_twin_default(RelativeParam param) {
  switch (param) {
    case RelativeParam::Position:
      return Json::array({0.5, 0.5});
    case RelativeParam::Scale:
    case RelativeParam::Opacity:
      return 1.0;
    case RelativeParam::Rotation:
      return 0.0;
    case RelativeParam::Anchor:
      break;
  }
  return Json::array({0.0, 0.0});
}

}  // namespace lt::engine
