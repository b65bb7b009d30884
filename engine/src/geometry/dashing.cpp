// Cutting flattened contours into dashes.
#include <algorithm>
#include <cmath>

#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

// A pattern of tiny elements on a long path must not run away.
constexpr std::size_t kMaxDashElements = 100000;
constexpr std::size_t kZeroElementStepLimit = 10000;

}  // namespace

bool dash_pattern_usable(std::span<const float> pattern) {
  if (pattern.empty()) return false;
  bool any_positive = false;
  for (float v : pattern) {
    if (v < 0) return false;
    if (v > 0) any_positive = true;
  }
  return any_positive;
}

std::vector<Polyline> dash_contours(std::span<const Polyline> contours, std::span<const float> pattern, double offset,
                                   double reference_length) {
  std::vector<Polyline> dashes;
  if (!dash_pattern_usable(pattern)) return dashes;
  std::vector<PolylineMeasure> measures;
  measures.reserve(contours.size());
  double total = 0;
  for (const Polyline& c : contours) {
    measures.emplace_back(c);
    total += measures.back().length();
  }
  const std::size_t n = pattern.size();
  const double k = total > 0 && reference_length > 0 ? total / reference_length : 1.0;
  double period = 0;
  for (float v : pattern) period += v;
  period *= k;
  if (n % 2 == 1) period *= 2;
  auto element = [&](std::size_t index) { return static_cast<double>(pattern[index % n]) * k; };

  for (std::size_t c = 0; c < contours.size(); ++c) {
    const double length = measures[c].length();
    if (!(length > 0)) continue;
    double phase = std::fmod(offset * k, period);
    if (phase < 0) phase += period;
    double position = -phase;
    std::size_t e = 0;
    bool on = true;
    for (std::size_t guard = 0; position < 0 && guard < kMaxDashElements; ++guard) {
      const double next = position + element(e);
      if (next > 0) break;
      ++e;
      on = !on;
      position = next;
      if (next == 0) break;
    }
    for (std::size_t i = 0; length > position && i < kMaxDashElements; ++i) {
      const double size = element(e + i);
      const double end = position + size;
      if (on && end > 0) {
        const double lo = std::max(position, 0.0), hi = std::min(end, length);
        if (hi > lo) dashes.push_back(measures[c].between(lo, hi));
      }
      on = !on;
      if (size <= 0 && i >= kZeroElementStepLimit) break;
      position = end;
    }
  }
  return dashes;
}

}  // namespace lt::engine
