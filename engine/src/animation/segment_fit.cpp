#include <algorithm>
#include <array>
#include <cmath>

#include "lt/engine/animation/simplify.hpp"

namespace lt::engine {
namespace {

constexpr int kGridSteps = 20;
constexpr int kBisectionHalvings = 30;
constexpr std::size_t kRefinedCandidates = 5;
constexpr int kMostSweeps = 40;

struct Candidate {
  EaseCurve handles;
  double error = 0.0;
};

struct FitPoint {
  double tau = 0.0;
  double progress = 0.0;
};

double curve_x(double m, double x1, double x2) {
  double u = 1.0 - m;
  return 3.0 * u * u * m * x1 + 3.0 * u * m * m * x2 + m * m * m;
}

// Pattern search around one candidate; y1 / y2 stay pinned on flat ends.
Candidate refine(const KeySamples& samples, std::size_t s, std::size_t e, Candidate current, bool flat_start,
                 bool flat_end, double y_low, double y_high) {
  double step = 0.12;
  for (int sweep = 0; sweep < kMostSweeps && step >= 1e-4; ++sweep) {
    bool accepted = false;
    for (int coordinate = 0; coordinate < 4; ++coordinate) {
      if ((coordinate == 1 && flat_start) || (coordinate == 3 && flat_end)) continue;
      for (double direction : {-1.0, 1.0}) {
        EaseCurve trial = current.handles;
        double* value = coordinate == 0 ? &trial.x1 : coordinate == 1 ? &trial.y1 : coordinate == 2 ? &trial.x2 : &trial.y2;
        bool is_x = coordinate == 0 || coordinate == 2;
        *value = std::clamp(*value + direction * step, is_x ? 0.0 : y_low, is_x ? 1.0 : y_high);
        double error = segment_fit_error(samples, s, e, trial);
        if (error < current.error - 1e-12) {
          current = {trial, error};
          accepted = true;
        }
      }
    }
    if (!accepted) step *= 0.5;
  }
  return current;
}

double round_to_4_places(double value) { return std::round(value * 1e4) / 1e4; }

}  // namespace

double segment_fit_error(const KeySamples& samples, std::size_t start, std::size_t end, const EaseCurve& handles) {
  if ((handles.x1 < 0.02 && std::fabs(handles.y1) > 0.02) || (handles.x2 > 0.98 && std::fabs(1.0 - handles.y2) > 0.02)) {
    return 10.0;
  }
  double duration = samples.frames[end] - samples.frames[start];
  double worst = 0.0;
  for (std::size_t i = start; i <= end; ++i) {
    double fraction = duration > 0.0 ? (samples.frames[i] - samples.frames[start]) / duration : 0.0;
    double y = eval_cubic_bezier(fraction, handles);
    for (std::size_t d = 0; d < samples.dimensions; ++d) {
      double from = samples.value(start, d);
      double to = samples.value(end, d);
      worst = std::max(worst, std::fabs(from + (to - from) * y - samples.value(i, d)) / samples.tolerance[d]);
    }
  }
  return worst;
}

std::optional<SegmentFit> fit_key_segment(const KeySamples& samples, std::size_t s, std::size_t e, bool flat_start,
                                          bool flat_end, bool no_overshoot) {
  double y_low = no_overshoot ? 0.0 : -1.5;
  double y_high = no_overshoot ? 1.0 : 2.5;
  double duration = samples.frames[e] - samples.frames[s];
  if (!(duration > 0.0)) return std::nullopt;
  const std::size_t dims = samples.dimensions;

  double change = 0.0;
  for (std::size_t d = 0; d < dims; ++d) {
    double scaled = (samples.value(e, d) - samples.value(s, d)) / samples.tolerance[d];
    change += scaled * scaled;
  }
  if (change < 1e-6) {
    for (std::size_t i = s; i <= e; ++i) {
      for (std::size_t d = 0; d < dims; ++d) {
        if (std::fabs(samples.value(i, d) - samples.value(s, d)) > samples.tolerance[d]) return std::nullopt;
      }
    }
    return SegmentFit{"Linear", kLinearEase};
  }

  if (segment_fit_error(samples, s, e, kLinearEase) <= 1.0) return SegmentFit{"Linear", kLinearEase};
  std::optional<SegmentFit> named;
  double named_error = 0.0;
  for (std::string_view name : {"S-curve", "Ease out", "Ease in"}) {
    EaseCurve handles = named_ease_curve(name);
    double error = segment_fit_error(samples, s, e, handles);
    if (error <= 1.0 && (!named || error < named_error)) {
      named = SegmentFit{std::string(name), handles};
      named_error = error;
    }
  }
  if (named) return named;

  // Least squares for y1, y2 on a grid of time handles, over at most about 25 thinned points.
  std::vector<double> weights(dims);
  double total = 0.0;
  for (std::size_t d = 0; d < dims; ++d) {
    weights[d] = 1.0 / (samples.tolerance[d] * samples.tolerance[d]);
    double delta = samples.value(e, d) - samples.value(s, d);
    total += weights[d] * delta * delta;
  }
  std::size_t step = std::max<std::size_t>((e - s + 24) / 24, 1);
  std::vector<FitPoint> points;
  for (std::size_t i = s; i <= e; i += step) {
    double progress = 0.0;
    for (std::size_t d = 0; d < dims; ++d) {
      progress += weights[d] * (samples.value(i, d) - samples.value(s, d)) * (samples.value(e, d) - samples.value(s, d));
    }
    points.push_back({(samples.frames[i] - samples.frames[s]) / duration, progress / total});
  }

  std::vector<Candidate> candidates;
  candidates.reserve((kGridSteps + 1) * (kGridSteps + 1));
  for (int i = 0; i <= kGridSteps; ++i) {
    for (int j = 0; j <= kGridSteps; ++j) {
      double x1 = static_cast<double>(i) / kGridSteps;
      double x2 = static_cast<double>(j) / kGridSteps;
      double a11 = 0.0, a12 = 0.0, a22 = 0.0, r1 = 0.0, r2 = 0.0;
      for (const FitPoint& point : points) {
        double lo = 0.0;
        double hi = 1.0;
        for (int h = 0; h < kBisectionHalvings; ++h) {
          double m = (lo + hi) / 2.0;
          if (point.tau > curve_x(m, x1, x2)) {
            lo = m;
          } else {
            hi = m;
          }
        }
        double m = (lo + hi) / 2.0;
        double b1 = 3.0 * (1.0 - m) * (1.0 - m) * m;
        double b2 = 3.0 * (1.0 - m) * m * m;
        double rest = point.progress - m * m * m;
        a11 += b1 * b1;
        a12 += b1 * b2;
        a22 += b2 * b2;
        r1 += b1 * rest;
        r2 += b2 * rest;
      }
      double det = a11 * a22 - a12 * a12;
      double y1 = kOneThird;
      double y2 = kTwoThirds;
      if (std::fabs(det) > 1e-12) {
        y1 = (r1 * a22 - a12 * r2) / det;
        y2 = (a11 * r2 - a12 * r1) / det;
      }
      y1 = std::clamp(y1, y_low, y_high);
      y2 = std::clamp(y2, y_low, y_high);
      if (flat_start) y1 = 0.0;
      if (flat_end) y2 = 1.0;
      EaseCurve handles{x1, y1, x2, y2};
      candidates.push_back({handles, segment_fit_error(samples, s, e, handles)});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.error < b.error; });
  Candidate best = candidates.front();
  for (std::size_t c = 0; c < std::min(kRefinedCandidates, candidates.size()); ++c) {
    Candidate refined = refine(samples, s, e, candidates[c], flat_start, flat_end, y_low, y_high);
    if (refined.error < best.error) best = refined;
  }
  if (!(best.error <= 1.0)) return std::nullopt;
  EaseCurve rounded{round_to_4_places(best.handles.x1), round_to_4_places(best.handles.y1),
                    round_to_4_places(best.handles.x2), round_to_4_places(best.handles.y2)};
  if (!(segment_fit_error(samples, s, e, rounded) <= 1.0)) return std::nullopt;
  return SegmentFit{"Custom", rounded};
}

}  // namespace lt::engine
