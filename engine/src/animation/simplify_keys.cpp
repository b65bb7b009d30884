#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "animation/key_access.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/animation/simplify.hpp"

namespace lt::engine {
namespace {

constexpr const char* kTooFewKeys = "two keys or fewer";
constexpr const char* kNotNumbers = "not a number or a list of numbers";
constexpr const char* kSharedFrame = "two keys on one frame";
constexpr const char* kNothingRemovable = "nothing removable";
constexpr const char* kNoFit = "no fit within tolerance";
constexpr double kPassScales[] = {1.0, 0.5, 0.25, 0.125};
constexpr std::size_t kMostMissesInARow = 13;
// A property spanning more whole frames than this (about an hour at 30 fps) is not sampled frame by
// frame; it is refused as having no fit.
constexpr double kMostSampleFrames = 1e5;

struct ParsedKey {
  std::vector<double> values;
  double frame = 0.0;
  EaseCurve handles;
  bool hold = false;
};

std::optional<std::vector<double>> numbers_of(const Json& value) {
  if (value.is_number()) return std::vector<double>{value.get<double>()};
  if (!value.is_array() || value.empty()) return std::nullopt;
  std::vector<double> numbers;
  for (const Json& element : value) {
    if (!element.is_number()) return std::nullopt;
    numbers.push_back(element.get<double>());
  }
  return numbers;
}

SimplifyReport refusal(Json keys, std::size_t n, const char* message) {
  SimplifyReport report;
  for (const Json& key : keys) {
    if (const Json* frame = detail::find_member(key, "frame"); frame && frame->is_number()) {
      report.frames.push_back(frame->get<double>());
    }
  }
  report.keys = std::move(keys);
  report.message = message;
  report.before = n;
  report.after = n;
  return report;
}

// The keys' own motion at frame f, as the simplifier reads it.
std::vector<double> parsed_value_at(const std::vector<ParsedKey>& keys, double f) {
  if (f <= keys.front().frame) return keys.front().values;
  if (f >= keys.back().frame) return keys.back().values;
  // Frames strictly increase here, so the first key at or after f ends the segment.
  auto later = std::lower_bound(keys.begin() + 1, keys.end(), f,
                                [](const ParsedKey& key, double frame) { return key.frame < frame; });
  auto t = static_cast<std::size_t>(later - keys.begin());
  const ParsedKey& a = keys[t - 1];
  const ParsedKey& b = keys[t];
  if (b.hold) return f < b.frame ? a.values : b.values;
  double span = b.frame - a.frame;
  double u = span > 0.0 ? (f - a.frame) / span : 0.0;
  double y = eval_cubic_bezier(u, b.handles);
  std::vector<double> values(a.values.size());
  for (std::size_t d = 0; d < values.size(); ++d) values[d] = a.values[d] + (b.values[d] - a.values[d]) * y;
  return values;
}

// Sample indexes where one dimension turns (peaks and valleys beyond the tolerance).
std::vector<std::size_t> turning_points(const KeySamples& samples, std::size_t d, double tolerance) {
  std::vector<std::size_t> points;
  std::size_t count = samples.frames.size();
  if (count < 3) return points;
  auto v = [&](std::size_t i) { return samples.value(i, d); };
  enum class Motion { undecided, rising, falling } motion = Motion::undecided;
  std::size_t lo = 0, hi = 0, peak = 0, valley = 0;
  for (std::size_t i = 1; i < count; ++i) {
    switch (motion) {
      case Motion::undecided:
        if (v(i) > v(hi)) hi = i;
        if (v(i) < v(lo)) lo = i;
        if (v(i) - v(lo) > tolerance) {
          if (lo != 0 && v(0) - v(lo) > tolerance) points.push_back(lo);
          motion = Motion::rising;
          peak = i;
        } else if (v(hi) - v(i) > tolerance) {
          if (hi != 0 && v(hi) - v(0) > tolerance) points.push_back(hi);
          motion = Motion::falling;
          valley = i;
        }
        break;
      case Motion::rising:
        if (v(i) > v(peak)) {
          peak = i;
        } else if (v(peak) - v(i) > tolerance) {
          points.push_back(peak);
          motion = Motion::falling;
          valley = i;
        }
        break;
      case Motion::falling:
        if (v(i) < v(valley)) {
          valley = i;
        } else if (v(i) - v(valley) > tolerance) {
          points.push_back(valley);
          motion = Motion::rising;
          peak = i;
        }
        break;
    }
  }
  std::erase_if(points, [count](std::size_t i) { return i == 0 || i + 1 == count; });
  return points;
}

struct PassOutcome {
  std::optional<SimplifyReport> report;  // none: the pass failed
};

PassOutcome run_pass(const std::vector<Json>& sorted, const std::vector<ParsedKey>& keys, SimplifyTolerance tolerance,
                     double scale) {
  const std::size_t n = keys.size();
  const std::size_t dims = keys.front().values.size();

  KeySamples samples;
  samples.dimensions = dims;
  for (double f = std::ceil(keys.front().frame); f <= keys.back().frame; f += 1.0) samples.frames.push_back(f);
  for (const ParsedKey& key : keys) samples.frames.push_back(key.frame);
  std::sort(samples.frames.begin(), samples.frames.end());
  samples.frames.erase(std::unique(samples.frames.begin(), samples.frames.end()), samples.frames.end());
  for (double f : samples.frames) {
    std::vector<double> value = parsed_value_at(keys, f);
    samples.values.insert(samples.values.end(), value.begin(), value.end());
  }
  std::vector<std::size_t> sample_of_key(n);
  for (std::size_t k = 0; k < n; ++k) {
    auto found = std::lower_bound(samples.frames.begin(), samples.frames.end(), keys[k].frame);
    sample_of_key[k] = static_cast<std::size_t>(found - samples.frames.begin());
  }

  std::vector<double> range(dims);
  samples.tolerance.resize(dims);
  for (std::size_t d = 0; d < dims; ++d) {
    double low = samples.value(0, d);
    double high = low;
    for (std::size_t i = 0; i < samples.frames.size(); ++i) {
      low = std::min(low, samples.value(i, d));
      high = std::max(high, samples.value(i, d));
    }
    range[d] = high - low;
    double relative = range[d] * tolerance.relative;
    double base = std::isnan(tolerance.absolute) ? relative : std::max(relative, tolerance.absolute);
    samples.tolerance[d] = std::max(base * scale, 1e-9);
  }

  std::vector<bool> must_stay(n, false);
  std::vector<bool> flat(n, false);
  must_stay.front() = must_stay.back() = true;
  for (std::size_t k = 1; k < n; ++k) {
    if (keys[k].hold) must_stay[k - 1] = must_stay[k] = true;
  }
  for (std::size_t d = 0; d < dims; ++d) {
    for (std::size_t point : turning_points(samples, d, samples.tolerance[d])) {
      double at = samples.frames[point];
      std::size_t nearest = 0;
      for (std::size_t k = 1; k < n; ++k) {
        if (std::fabs(keys[k].frame - at) < std::fabs(keys[nearest].frame - at)) nearest = k;
      }
      must_stay[nearest] = true;
      if (nearest != 0 && nearest + 1 != n) flat[nearest] = true;
    }
  }

  std::vector<bool> survives(n, false);
  std::vector<std::optional<SegmentFit>> fits(n);
  survives.front() = true;
  std::size_t anchor = 0;
  for (std::size_t next_anchor = 1; next_anchor < n; ++next_anchor) {
    if (!must_stay[next_anchor]) continue;
    std::size_t k = anchor;
    while (k < next_anchor) {
      std::size_t best_end = k + 1;
      std::optional<SegmentFit> best_fit;
      std::size_t misses = 0;
      for (std::size_t e = k + 2; e <= next_anchor && misses < kMostMissesInARow; ++e) {
        auto fit = fit_key_segment(samples, sample_of_key[k], sample_of_key[e], flat[k], flat[e], true);
        if (!fit) fit = fit_key_segment(samples, sample_of_key[k], sample_of_key[e], false, false, false);
        if (fit) {
          best_end = e;
          best_fit = std::move(fit);
          misses = 0;
        } else {
          ++misses;
        }
      }
      survives[best_end] = true;
      fits[best_end] = std::move(best_fit);
      k = best_end;
    }
    anchor = next_anchor;
  }
  if (std::all_of(survives.begin(), survives.end(), [](bool s) { return s; })) {
    return {refusal(Json(sorted), n, kNothingRemovable)};
  }

  Json written = Json::array();
  std::vector<EaseCurve> handles;
  std::vector<const ParsedKey*> kept;
  for (std::size_t k = 0; k < n; ++k) {
    if (!survives[k]) continue;
    Json key = sorted[k];
    for (std::string_view member : {"baked", "leave", "leaveEase"}) remove_member_moving_last(key, member);
    if (fits[k]) {
      detail::set_member(key, "easing", fits[k]->easing);
      if (fits[k]->easing == "Custom") {
        detail::set_member(key, "customEase", ease_curve_json(fits[k]->handles));
      } else {
        remove_member_moving_last(key, "customEase");
      }
      handles.push_back(fits[k]->handles);
    } else {
      handles.push_back(keys[k].handles);
    }
    written.push_back(std::move(key));
    kept.push_back(&keys[k]);
  }

  // A surviving joint where the arriving and leaving slopes disagree is a corner.
  for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
    if (detail::key_is_hold(written[i]) || detail::key_is_hold(written[i + 1])) continue;
    double x2 = handles[i].x2, y2 = handles[i].y2, x1 = handles[i + 1].x1, y1 = handles[i + 1].y1;
    bool smooth = x2 < 1.0 && x1 > 0.0;
    for (std::size_t d = 0; smooth && d < dims; ++d) {
      double arriving = (1.0 - y2) / (1.0 - x2) * (kept[i]->values[d] - kept[i - 1]->values[d]) /
                        (kept[i]->frame - kept[i - 1]->frame);
      double leaving = y1 / x1 * (kept[i + 1]->values[d] - kept[i]->values[d]) / (kept[i + 1]->frame - kept[i]->frame);
      smooth = std::fabs(arriving - leaving) <= 0.15 * std::max(std::fabs(arriving), std::fabs(leaving)) + 1e-9;
    }
    if (!smooth) detail::set_member(written[i], "corner", true);
  }

  SimplifyReport report;
  double worst_in_tolerances = 0.0;
  const KeyOrder order = key_order(written);
  for (std::size_t i = 0; i < samples.frames.size(); ++i) {
    auto value = evaluate_property_at(written, samples.frames[i], ScalarHint::unset, order);
    auto numbers = value ? numbers_of(*value) : std::nullopt;
    if (!numbers || numbers->size() != dims) return {};
    for (std::size_t d = 0; d < dims; ++d) {
      double error = std::fabs((*numbers)[d] - samples.value(i, d));
      worst_in_tolerances = std::max(worst_in_tolerances, error / samples.tolerance[d]);
      report.max_error = std::max(report.max_error, error);
      if (range[d] > 0.0) report.max_relative_error = std::max(report.max_relative_error, error / range[d]);
    }
  }
  if (!(worst_in_tolerances <= 1.000000001)) return {};
  for (const Json& key : written) report.frames.push_back(detail::key_frame(key));
  report.keys = std::move(written);
  report.before = n;
  report.after = report.keys.size();
  report.max_tolerance = *std::max_element(samples.tolerance.begin(), samples.tolerance.end());
  return {std::move(report)};
}

}  // namespace

SimplifyReport simplify_keys(std::span<const Json> keys, SimplifyTolerance tolerance) {
  const std::size_t n = keys.size();
  Json unchanged(Json::array_t(keys.begin(), keys.end()));
  if (n <= 2) return refusal(std::move(unchanged), n, kTooFewKeys);

  std::vector<Json> sorted(keys.begin(), keys.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Json& a, const Json& b) { return detail::key_frame(a) < detail::key_frame(b); });
  std::vector<ParsedKey> parsed;
  for (const Json& key : sorted) {
    const Json* frame = detail::find_member(key, "frame");
    auto values = numbers_of(detail::key_value(key));
    if (!frame || !frame->is_number() || !values ||
        (!parsed.empty() && values->size() != parsed.front().values.size())) {
      return refusal(std::move(unchanged), n, kNotNumbers);
    }
    parsed.push_back({std::move(*values), frame->get<double>(), read_custom_ease(key), detail::key_is_hold(key)});
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (!(parsed[k].frame < parsed[k + 1].frame)) return refusal(std::move(unchanged), n, kSharedFrame);
  }
  if (parsed.back().frame - parsed.front().frame > kMostSampleFrames) return refusal(std::move(unchanged), n, kNoFit);

  for (double scale : kPassScales) {
    PassOutcome outcome = run_pass(sorted, parsed, tolerance, scale);
    if (outcome.report) return std::move(*outcome.report);
  }
  return refusal(std::move(unchanged), n, kNoFit);
}

}  // namespace lt::engine
