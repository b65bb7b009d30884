#include "motion/ease_fit.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace lt::ae {
namespace {

Point2 point_at(const CubicSpan& s, double t) {
  const auto lerp = [](Point2 a, Point2 b, double u) { return Point2{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; };
  const Point2 a = lerp(s[0], s[1], t), b = lerp(s[1], s[2], t), c = lerp(s[2], s[3], t);
  return lerp(lerp(a, b, t), lerp(b, c, t), t);
}

// Cumulative chord lengths at t = k / chords, k = 0 .. chords.
std::vector<double> cumulative_lengths(const CubicSpan& span, double sx, double sy, int chords) {
  std::vector<double> out(static_cast<std::size_t>(chords) + 1, 0.0);
  Point2 previous = point_at(span, 0.0);
  for (int k = 1; k <= chords; ++k) {
    const Point2 p = point_at(span, static_cast<double>(k) / chords);
    out[static_cast<std::size_t>(k)] =
        out[static_cast<std::size_t>(k) - 1] + std::hypot((p.x - previous.x) * sx, (p.y - previous.y) * sy);
    previous = p;
  }
  return out;
}

// The curve parameter at which the cumulative length reaches `target`.
double parameter_at_length(const std::vector<double>& lengths, double target) {
  const int chords = static_cast<int>(lengths.size()) - 1;
  if (target <= 0) return 0.0;
  if (target >= lengths.back()) return 1.0;
  const auto it = std::lower_bound(lengths.begin(), lengths.end(), target);
  const auto k = static_cast<int>(it - lengths.begin());
  const double l0 = lengths[static_cast<std::size_t>(k) - 1], l1 = lengths[static_cast<std::size_t>(k)];
  const double u = l1 > l0 ? (target - l0) / (l1 - l0) : 0.0;
  return (k - 1 + u) / chords;
}

double length_at_parameter(const std::vector<double>& lengths, double t) {
  const int chords = static_cast<int>(lengths.size()) - 1;
  const double scaled = std::clamp(t, 0.0, 1.0) * chords;
  const auto k = std::min(static_cast<int>(scaled), chords - 1);
  const double u = scaled - k;
  return lengths[static_cast<std::size_t>(k)] +
         (lengths[static_cast<std::size_t>(k) + 1] - lengths[static_cast<std::size_t>(k)]) * u;
}

struct FitTarget {
  std::array<double, 65> covered{};
};

// Stops as soon as the largest deviation alone reaches `bound`: such a candidate cannot win.
double fit_error(const EaseHandles& h, const FitTarget& target, double bound) {
  double worst = 0.0, squares = 0.0;
  for (int i = 0; i <= 64; ++i) {
    const double d = std::abs(engine::eval_cubic_bezier(i / 64.0, h) - target.covered[static_cast<std::size_t>(i)]);
    worst = std::max(worst, d);
    if (worst >= bound) return worst;
    squares += d * d;
  }
  double error = worst + 0.1 * std::sqrt(squares / 65.0);
  // With both handles inside 0..1 the curve stays in its control points' hull, so inside 0..1.
  if (h.y1 >= 0.0 && h.y1 <= 1.0 && h.y2 >= 0.0 && h.y2 <= 1.0) return error;
  for (int k = 0; k <= 200; ++k) {
    const double y = engine::eval_cubic_bezier(k / 200.0, h);
    if (y < -0.000001 || y > 1.000001) {
      error += 1000.0;
      break;
    }
  }
  return error;
}

EaseHandles clamp_handles(EaseHandles h) {
  h.x1 = std::clamp(h.x1, 0.0, 1.0);
  h.x2 = std::clamp(h.x2, 0.0, 1.0);
  h.y1 = std::clamp(h.y1, -1.0, 2.0);
  h.y2 = std::clamp(h.y2, -1.0, 2.0);
  return h;
}

constexpr int kPassesPerStep = 32;

std::pair<EaseHandles, double> pattern_search(EaseHandles h, const FitTarget& target) {
  using Member = double EaseHandles::*;
  static const std::vector<std::vector<Member>> moves{{&EaseHandles::x1},
                                                      {&EaseHandles::y1},
                                                      {&EaseHandles::x2},
                                                      {&EaseHandles::y2},
                                                      {&EaseHandles::x1, &EaseHandles::y1},
                                                      {&EaseHandles::x2, &EaseHandles::y2},
                                                      {&EaseHandles::x1, &EaseHandles::x2},
                                                      {&EaseHandles::y1, &EaseHandles::y2}};
  double best = fit_error(h, target, std::numeric_limits<double>::infinity());
  double step = 0.1;
  // The error carries the ease solver's 1e-6 noise, on which a search at one step size can keep
  // finding ever smaller "improvements"; a few dozen passes per step reach the true minimum.
  int passes_at_step = 0;
  while (step > 0.000002) {
    bool improved = false;
    for (const auto& members : moves) {
      for (const double sign : {1.0, -1.0}) {
        EaseHandles candidate = h;
        for (const Member m : members) candidate.*m += sign * step;
        candidate = clamp_handles(candidate);
        const double error = fit_error(candidate, target, best);
        if (error < best - 1e-15) {
          best = error;
          h = candidate;
          improved = true;
        }
      }
    }
    if (!improved || ++passes_at_step >= kPassesPerStep) {
      step *= 0.5;
      passes_at_step = 0;
    }
  }
  return {h, best};
}

EaseHandles refit(const CubicSpan& span, const EaseHandles& handles, double aspect, double width, double height) {
  const auto editor = cumulative_lengths(span, aspect, 1.0, 96);
  const auto pixels = cumulative_lengths(span, width, height, 400);
  FitTarget target;
  for (int i = 0; i <= 64; ++i) {
    const double covered = engine::eval_cubic_bezier(i / 64.0, handles);
    const double t = parameter_at_length(editor, covered * editor.back());
    target.covered[static_cast<std::size_t>(i)] =
        pixels.back() > 0 ? length_at_parameter(pixels, t) / pixels.back() : covered;
  }
  auto [best, best_error] = pattern_search(clamp_handles(handles), target);
  for (const double x1 : {0.15, 0.4, 0.7}) {
    for (const double y1 : {0.0, 0.4, 0.9}) {
      for (const double x2 : {0.3, 0.6, 0.9}) {
        for (const double y2 : {0.1, 0.6, 1.0}) {
          const auto [candidate, error] = pattern_search({x1, y1, x2, y2}, target);
          if (error < best_error) {
            best = candidate;
            best_error = error;
          }
        }
      }
    }
  }
  return best;
}

using FitKey = std::array<std::uint64_t, 15>;

}  // namespace

double path_segment_length(const CubicSpan& span, double sx, double sy) {
  return cumulative_lengths(span, sx, sy, 400).back();
}

EaseHandles fit_ease_to_aspect(const CubicSpan& span, const EaseHandles& handles, double aspect, double width,
                               double height) {
  const double host = width / height;
  if (std::abs(aspect - host) <= std::max({std::abs(aspect), std::abs(host), 1.0}) * 1e-9) return handles;
  FitKey key{};
  const double inputs[15] = {span[0].x,  span[0].y,  span[1].x,  span[1].y,  span[2].x, span[2].y, span[3].x, span[3].y,
                             handles.x1, handles.y1, handles.x2, handles.y2, aspect,    width,     height};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = std::bit_cast<std::uint64_t>(inputs[i]);
  // A 300-layer plan refits the same spans in both builds of a colour-managed plan.
  thread_local std::map<FitKey, EaseHandles> remembered;
  if (const auto it = remembered.find(key); it != remembered.end()) return it->second;
  if (remembered.size() > 4096) remembered.clear();
  const EaseHandles fitted = refit(span, handles, aspect, width, height);
  remembered.emplace(key, fitted);
  return fitted;
}

}  // namespace lt::ae
