#pragma once
// How far a cubic segment strays from a chord, as the path tools measure it to decide whether to
// subdivide further. Pure.
#include <functional>
#include <span>
#include <utility>

namespace lt::engine {

using CurvePoint = std::pair<double, double>;

struct CubicSegment {
  CurvePoint start;
  CurvePoint start_handle;  // relative to start
  CurvePoint end_handle;    // relative to end
  CurvePoint end;
};

// The largest of `start_value` and the distances from the chord a-b (clamped to the segment; to a when
// the chord has no length) of the mapped points at t0 + (t1 - t0) x f for each sample fraction f.
// Distances that are not numbers are skipped.
[[nodiscard]] float curve_deviation(const CubicSegment& segment, double t0, double t1,
                                    std::span<const double> fractions, const std::function<CurvePoint(CurvePoint)>& map,
                                    CurvePoint a, CurvePoint b, float start_value);

}  // namespace lt::engine
