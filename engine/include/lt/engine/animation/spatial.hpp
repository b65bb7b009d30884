#pragma once
// Spatial keyframes: a position span from key A to key B may be a cubic Bézier curve shaped by A's
// "spatialOut" and B's "spatialIn" handles (offsets from each key's own value). By default the
// object moves along the curve by arc length, with x differences scaled by B's "spatialAspect";
// B's "spatialUniform" true traverses the curve by its own parameter instead.
//
// All functions are pure and thread-safe. The coarse arc-length table is kept in a per-thread
// cache keyed by the exact curve and scale, so results never depend on earlier calls.
#include <array>
#include <optional>

#include "lt/engine/animation/keyframe.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct SpanCurve {
  Vec2 p0, p1, p2, p3;

  friend bool operator==(const SpanCurve&, const SpanCurve&) = default;
};

inline constexpr int kCoarseArcSteps = 96;
inline constexpr int kFineArcSteps = 400;
using CoarseArcTable = std::array<double, kCoarseArcSteps + 1>;

struct FineArcTable {
  std::array<double, kFineArcSteps + 1> lengths{};
  double total = 1e-12;  // the last entry, at least 1e-12
};

// A pair of finite numbers: a list of exactly two numbers, both finite.
[[nodiscard]] std::optional<Vec2> read_point(const Json& value);
// A handle member that counts: two finite numbers, not both zero.
[[nodiscard]] std::optional<Vec2> read_handle(const Json& key, std::string_view member);
// B's "spatialAspect" when positive and finite, else 1.
[[nodiscard]] double read_spatial_aspect(const Json& key);
// True only when "spatialUniform" is the value true.
[[nodiscard]] bool read_spatial_uniform(const Json& key);

// The curve of the span from a to b, or none when the span is straight (no handle counts, or a
// value is not a point).
[[nodiscard]] std::optional<SpanCurve> span_curve(const Json& a, const Json& b);

// The spatial rule: the point [x, y] at eased progress e on the span's curve, or none when the
// span is straight. Past either end (e < 0 or e > 1) the motion continues along the end chord.
[[nodiscard]] std::optional<Json> eval_spatial_span(const Json& a, const Json& b, double e);

// de Casteljau point at any real t.
[[nodiscard]] Vec2 bezier_point(const SpanCurve& curve, double t);
// Cumulative scaled lengths at t = k/96, the first 0 and the last the curve's length.
[[nodiscard]] CoarseArcTable arc_length_table(const SpanCurve& curve, Vec2 scale);
// The parameter at which the fraction s (clamped to [0, 1]) of the scaled length is reached.
[[nodiscard]] double arc_param_at(const SpanCurve& curve, double s, Vec2 scale);
// Cumulative scaled lengths at t = k/400 and the total (at least 1e-12).
[[nodiscard]] FineArcTable fine_arc_length_table(const SpanCurve& curve, double sx, double sy);
// Scaled length measured with 400 chords.
[[nodiscard]] double bezier_length(const SpanCurve& curve, Vec2 scale);

}  // namespace lt::engine
