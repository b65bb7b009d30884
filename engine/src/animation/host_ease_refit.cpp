#include <algorithm>
#include <array>
#include <cmath>

#include "animation/key_access.hpp"
#include "lt/engine/animation/host_motion.hpp"

namespace lt::engine {
namespace {

constexpr double kOutsidePenalty = 1000.0;
constexpr int kRefitSamples = 64;
// A safety bound on the search; real searches end far sooner by halving their step.
constexpr int kMostSearchRounds = 4000;

double fit_cost(std::span<const EaseSample> samples, const EaseCurve& curve) {
  double largest = 0.0;
  double squares = 0.0;
  for (const EaseSample& sample : samples) {
    double difference = eval_cubic_bezier(sample.u, curve) - sample.s;
    if (std::isnan(difference)) continue;
    largest = std::max(largest, std::fabs(difference));
    squares += difference * difference;
  }
  double n = samples.empty() ? 1.0 : static_cast<double>(samples.size());
  double penalty = ease_stays_in_unit_range(curve) ? 0.0 : kOutsidePenalty;
  return largest + 0.1 * std::sqrt(squares / n) + penalty;
}

using Coordinates = std::array<double, 4>;  // x1, y1, x2, y2

Coordinates coordinates_of(const EaseCurve& c) { return {c.x1, c.y1, c.x2, c.y2}; }
EaseCurve curve_of(const Coordinates& c) { return {c[0], c[1], c[2], c[3]}; }

double clamp_coordinate(std::size_t index, double value) {
  bool is_x = index == 0 || index == 2;
  return is_x ? std::clamp(value, 0.0, 1.0) : std::clamp(value, -1.0, 2.0);
}

EaseCurve clamped_start(const EaseCurve& ease) {
  Coordinates c = coordinates_of(ease);
  for (std::size_t i = 0; i < 4; ++i) c[i] = clamp_coordinate(i, c[i]);
  return curve_of(c);
}

}  // namespace

EaseFit fit_ease_to_samples(std::span<const EaseSample> samples, const EaseCurve& start) {
  Coordinates best = coordinates_of(start);
  double best_cost = fit_cost(samples, start);
  double step = 0.1;

  auto try_move = [&](std::size_t i, double di, std::size_t j, double dj) {
    Coordinates trial = best;
    trial[i] = clamp_coordinate(i, trial[i] + di);
    if (dj != 0.0) trial[j] = clamp_coordinate(j, trial[j] + dj);
    double cost = fit_cost(samples, curve_of(trial));
    if (best_cost - 1e-15 > cost) {
      best = trial;
      best_cost = cost;
      return true;
    }
    return false;
  };

  static constexpr std::array<std::array<std::size_t, 2>, 4> kPairs{{{0, 1}, {2, 3}, {0, 2}, {1, 3}}};
  static constexpr std::array<std::array<double, 2>, 4> kPairMoves{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
  for (int round = 0; step > 2e-6 && round < kMostSearchRounds; ++round) {
    bool accepted = false;
    for (std::size_t i = 0; i < 4; ++i) {
      accepted |= try_move(i, step, i, 0.0);
      accepted |= try_move(i, -step, i, 0.0);
    }
    for (const auto& pair : kPairs) {
      for (const auto& move : kPairMoves) accepted |= try_move(pair[0], move[0] * step, pair[1], move[1] * step);
    }
    if (!accepted) step *= 0.5;
  }
  return {curve_of(best), best_cost};
}

EaseCurve refit_ease_for_aspect(const SpanCurve& curve, const EaseCurve& ease, Vec2 editor_aspect, Vec2 host_aspect) {
  double editor_ratio = editor_aspect.x / editor_aspect.y;
  double host_ratio = host_aspect.x / host_aspect.y;
  if (std::fabs(editor_ratio - host_ratio) <=
      1e-9 * std::max({std::fabs(editor_ratio), std::fabs(host_ratio), 1.0})) {
    return ease;
  }
  FineArcTable fine = fine_arc_length_table(curve, host_aspect.x, host_aspect.y);
  std::array<EaseSample, kRefitSamples + 1> samples{};
  for (int i = 0; i <= kRefitSamples; ++i) {
    double u = static_cast<double>(i) / static_cast<double>(kRefitSamples);
    double e = std::clamp(eval_cubic_bezier(u, ease), 0.0, 1.0);
    double t = std::clamp(arc_param_at(curve, e, editor_aspect), 0.0, 1.0);
    double c = std::min(t * kFineArcSteps, static_cast<double>(kFineArcSteps));
    double k = std::min(std::floor(c), static_cast<double>(kFineArcSteps - 1));
    auto index = static_cast<std::size_t>(k);
    double s = (fine.lengths[index] + (c - k) * (fine.lengths[index + 1] - fine.lengths[index])) / fine.total;
    samples[static_cast<std::size_t>(i)] = {u, s};
  }

  EaseFit best = fit_ease_to_samples(samples, clamped_start(ease));
  for (double x1 : {0.15, 0.4, 0.7}) {
    for (double y1 : {0.0, 0.4, 0.9}) {
      for (double x2 : {0.3, 0.6, 0.9}) {
        for (double y2 : {0.1, 0.6, 1.0}) {
          EaseFit fit = fit_ease_to_samples(samples, {x1, y1, x2, y2});
          if (fit.cost < best.cost) best = fit;
        }
      }
    }
  }
  return best.curve;
}

bool ease_stays_in_unit_range(const EaseCurve& curve) {
  for (int j = 0; j <= 200; ++j) {
    double y = eval_cubic_bezier(j == 200 ? 1.0 : static_cast<double>(j) / 200.0, curve);
    if (!(y >= -1e-6 && y <= 1.000001)) return false;
  }
  return true;
}

}  // namespace lt::engine
