#include "effects/effect_mappers.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "shapes/shape_mappers.hpp"

namespace lt::ae {
namespace {

constexpr double kDegrees = 57.29577951308232;

std::optional<double> number(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

double mean_scale(double fx, double fy) { return std::sqrt(std::abs(fx * fy)); }

double round_half_away(double v) { return std::round(v); }

}  // namespace

PlanValueMapper scale_key_value(double k) {
  return [k](const Json& v) -> std::optional<std::vector<double>> {
    if (const auto x = number(v)) return std::vector<double>{*x * k};
    return std::nullopt;
  };
}

PlanValueMapper linear_key_value(double k, double o) {
  return [k, o](const Json& v) -> std::optional<std::vector<double>> {
    if (const auto x = number(v)) return std::vector<double>{*x * k + o};
    return std::nullopt;
  };
}

PlanValueMapper offset_scale_key_value(double o, double k) {
  return [o, k](const Json& v) -> std::optional<std::vector<double>> {
    if (const auto x = number(v)) return std::vector<double>{(*x - o) * k};
    return std::nullopt;
  };
}

std::optional<std::vector<double>> plain_key_value(const Json& v) {
  if (const auto x = number(v)) return std::vector<double>{*x};
  return std::nullopt;
}

std::optional<std::vector<double>> colour_key_value(const Json& v) {
  if (!v.is_array()) return std::nullopt;
  std::vector<double> channels;
  for (const Json& e : v) channels.push_back(e.is_number() ? e.get<double>() : 0.0);
  return encode_plan_colour_channels(channels, 3);
}

std::vector<double> read_fill_colour(const Json& v) {
  std::vector<double> channels{1.0, 0.75, 0.2};
  if (v.is_array()) {
    for (std::size_t i = 0; i < 3 && i < v.size(); ++i) {
      if (v[i].is_number()) channels[i] = v[i].get<double>();
    }
  }
  auto out = encode_plan_colour_channels(channels, 3);
  out.push_back(1.0);
  return out;
}

std::optional<std::vector<double>> fill_colour_key_value(const Json& v) { return read_fill_colour(v); }

std::optional<std::vector<double>> exposure_key_value(const Json& v) {
  if (const auto x = number(v)) return std::vector<double>{std::log2(std::max(*x, 1e-6))};
  return std::nullopt;
}

std::optional<std::vector<double>> posterize_level_key_value(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double level = v.is_number_float() ? round_half_away(v.get<double>()) : v.get<double>();
  return std::vector<double>{std::clamp(level, 2.0, 32.0)};
}

std::optional<std::vector<double>> zoom_amount_key_value(const Json& v) {
  if (const auto x = number(v)) return std::vector<double>{*x * 225.0};
  return std::nullopt;
}

std::optional<std::vector<double>> saturation_key_value(const Json& v) {
  const auto x = number(v);
  if (!x) return std::nullopt;
  return std::vector<double>{*x <= 1.0 ? (*x - 1.0) * 100.0 : (1.0 - 1.0 / *x) * 100.0};
}

ValuesMapper chromatic_aberration_mapper(double w) {
  return [w](const std::vector<double>& v) {
    // A positive share pulls its channel in: the plug-in's aberration has the opposite sign.
    return std::vector<double>{std::clamp(-(v[0] * v[1] * w / 1920.0 * 0.095), -100.0, 100.0)};
  };
}

ValuesMapper point_value_mapper(double w, double h) {
  return [w, h](const std::vector<double>& v) { return std::vector<double>{v[0] * w, (1.0 - v[1]) * h}; };
}

std::vector<double> falloff_distance_mapper(const std::vector<double>& v) {
  return {std::clamp(v[0] * 100.0, 0.0, 100.0)};
}

std::vector<double> percent_value_mapper(const std::vector<double>& v) {
  if (v.empty()) return {};
  return {v[0] * 100.0};
}

std::vector<double> vignette_exposure_mapper(const std::vector<double>& v) {
  return {std::log2(std::max(1.0 - std::clamp(v[0], -1.0, 1.0), 1e-6))};
}

ValuesMapper vignette_expansion_mapper(double a) {
  return [a](const std::vector<double>& v) { return std::vector<double>{fit_vignette_ramp(a, v[0], v[1]).first}; };
}

ValuesMapper vignette_feather_mapper(double a) {
  return [a](const std::vector<double>& v) {
    const double f = fit_vignette_ramp(a, v[0], v[1]).second;
    return std::vector<double>{f, f};
  };
}

ValuesMapper vignette_scale_mapper(double w, double h, double u) {
  return [w, h, u](const std::vector<double>& v) {
    const double t = std::clamp(v[0], 0.0, 1.0);
    const double d = std::hypot(w / 2, h / 2);
    const double gx = t * d + (1 - t) * std::sqrt(2.0) * w / 2;
    const double gy = t * d + (1 - t) * std::sqrt(2.0) * h / 2;
    const double k = std::sqrt(std::pow(w / 2 / gx, 2) + std::pow(h / 2 / gy, 2));
    return std::vector<double>{k * gx * 100 / u, k * gy * 100 / u, 100};
  };
}

FactorMapper mean_scale_mapper(double k) {
  return [k](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{v[0] * k * mean_scale(fx, fy)};
  };
}

FactorMapper mosaic_blocks_mapper(bool horizontal) {
  return [horizontal](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{std::max(round_half_away(v[0] / (horizontal ? fx : fy)), 1.0)};
  };
}

FactorMapper shadow_direction_mapper(double dx, double dy) {
  return [dx, dy](const std::vector<double>&, double fx, double fy) {
    return std::vector<double>{std::atan2(fx * dx, -(fy * dy)) * kDegrees};
  };
}

FactorMapper shadow_distance_mapper(double dx, double dy) {
  return [dx, dy](const std::vector<double>&, double fx, double fy) {
    return std::vector<double>{std::hypot(fx * dx, fy * dy)};
  };
}

FactorMapper scaled_constant_mapper(double k) {
  return [k](const std::vector<double>&, double fx, double fy) { return std::vector<double>{k * mean_scale(fx, fy)}; };
}

FactorMapper glow_radius_mapper(double sigma) {
  return [sigma](const std::vector<double>&, double fx, double fy) {
    return std::vector<double>{mean_scale(fx, fy) * sigma * 2.58};
  };
}

FactorMapper glow_blur_mapper(double sigma) {
  return [sigma](const std::vector<double>&, double fx, double fy) {
    return std::vector<double>{mean_scale(fx, fy) * sigma * 3.55};
  };
}

FactorMapper blur_mapper(double w) {
  return [w](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{mean_scale(fx, fy) * v[0] * 1.15 * w / 1920 * 3.55};
  };
}

FactorMapper axis_blur_mapper(double w, int axis) {
  return [w, axis](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{v[0] * 1.15 * w / 1920 * 3.55 * (axis == 0 ? fx : fy)};
  };
}

FactorMapper dirblur_direction_mapper(double object_angle) {
  return [object_angle](const std::vector<double>& v, double fx, double fy) {
    const double a = v[0] / kDegrees;
    return std::vector<double>{-std::atan2(fy * std::sin(a), fx * std::cos(a)) * kDegrees + 90 - object_angle};
  };
}

FactorMapper dirblur_length_mapper(double w) {
  return [w](const std::vector<double>& v, double fx, double fy) {
    const double a = v[0] / kDegrees;
    return std::vector<double>{std::hypot(fx * std::cos(a), fy * std::sin(a)) * v[1] * w / 1920 * 0.76};
  };
}

FactorMapper soft_edge_blur_mapper(double k) {
  return [k](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{mean_scale(fx, fy) * v[0] * k / 2.563 * 3.55};
  };
}

double px_scale_sample(double w, double x) { return x * w / 1920.0; }
double negate_sample(double x) { return -x; }

double approximate_erf(double z) {
  if (z < 0) return -approximate_erf(-z);
  const double t = 1.0 / (1.0 + 0.3275911 * z);
  const double poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
  return 1.0 - poly * std::exp(-z * z);
}

std::pair<double, double> fit_vignette_ramp(double amount, double size, double softness) {
  const double a = std::clamp(amount, -1.0, 1.0);
  const double b = size;
  const double c = std::max(softness, 0.0);
  const double base = std::max((b - 0.012) * 500 - 500, -499.0);
  if (!(c >= 0.01)) return {base, 0.0};
  if (std::abs(a) < 1e-6) return {base, c * 500 * 0.6};

  using Key = std::array<std::uint64_t, 3>;
  thread_local std::map<Key, std::pair<double, double>> remembered;
  const Key key{std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b), std::bit_cast<std::uint64_t>(c)};
  if (const auto it = remembered.find(key); it != remembered.end()) return it->second;

  std::array<double, 53> xs{}, ys{};
  const double q = 1 - std::pow(std::max(1 - a, 1e-6), 1 / 2.2);
  for (int i = 0; i < 53; ++i) {
    const double x = i * 0.025;
    const double t = std::clamp((x - b) / c, 0.0, 1.0);
    const double s = 1 - (3 - 2 * t) * t * t * a;
    xs[static_cast<std::size_t>(i)] = x;
    ys[static_cast<std::size_t>(i)] = (1 - std::pow(std::max(s, 0.0), 1 / 2.2)) / q;
  }
  double l = b + 0.5 * c, m = 0.6 * c, best = std::numeric_limits<double>::max();
  for (int i = 0; i <= 60; ++i) {
    for (int j = 1; j <= 60; ++j) {
      const double u = (c + 0.2) * i / 60 + (b - 0.1);
      const double w = (0.02 * j + 0.1) * c;
      const double sigma = w * 0.45 * std::sqrt(2.0);
      double error = 0.0;
      for (std::size_t k = 0; k < 53; ++k) error += std::abs((approximate_erf((xs[k] - u) / sigma) + 1) * 0.5 - ys[k]);
      if (error < best) {
        best = error;
        l = u;
        m = w;
      }
    }
  }
  const std::pair<double, double> result{std::max((l - 0.012) * 500 - 500, -499.0), m * 500};
  if (remembered.size() > 4096) remembered.clear();
  remembered.emplace(key, result);
  return result;
}

}  // namespace lt::ae
