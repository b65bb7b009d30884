#pragma once
// Keyframe simplification: fewer keys whose curves reproduce an animated property within a
// tolerance. Each merged segment gets one easing on the key where it ends: a named easing when one
// fits, else a Custom cubic-bezier from a least-squares grid search with local refinement. The
// first and last keys, the ends of Hold segments and the keys nearest each turning point stay.
// Pure; the keyframe commands store the returned keys.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct SimplifyTolerance {
  double relative = 0.005;  // of each dimension's range of values
  double absolute = 0.0;    // least tolerance in value units
};

struct SimplifyReport {
  Json keys = Json::array();   // the keys to store (unchanged or sorted on a refusal)
  std::vector<double> frames;  // of the returned keys
  std::string message;         // empty on success, else the refusal
  std::size_t before = 0;
  std::size_t after = 0;
  double max_error = 0.0;
  double max_relative_error = 0.0;
  double max_tolerance = 0.0;
};

// The sampled motion a segment is fitted to: `dimensions` values per sample, row by row.
struct KeySamples {
  std::vector<double> frames;
  std::vector<double> values;
  std::size_t dimensions = 1;
  std::vector<double> tolerance;  // per dimension

  [[nodiscard]] double value(std::size_t sample, std::size_t dimension) const {
    return values[sample * dimensions + dimension];
  }
};

struct SegmentFit {
  std::string easing;  // "Linear", "Ease in", "Ease out", "S-curve" or "Custom"
  EaseCurve handles;
};

[[nodiscard]] SimplifyReport simplify_keys(std::span<const Json> keys, SimplifyTolerance tolerance = {});

// The easing under which one curve from sample `start` to sample `end` follows every sample in
// between within tolerance; none when no curve does. Flat ends force y1 = 0 / y2 = 1 on the
// custom curve; `no_overshoot` keeps its y within [0, 1].
[[nodiscard]] std::optional<SegmentFit> fit_key_segment(const KeySamples& samples, std::size_t start, std::size_t end,
                                                        bool flat_start, bool flat_end, bool no_overshoot);
// The largest miss of the curve over the segment's samples in tolerances (at most 1 fits); 10 for
// handles nearly vertical at an end.
[[nodiscard]] double segment_fit_error(const KeySamples& samples, std::size_t start, std::size_t end,
                                       const EaseCurve& handles);

}  // namespace lt::engine
