#include "lt/engine/geometry/curve_deviation.hpp"

#include <algorithm>
#include <cmath>

namespace lt::engine {

float curve_deviation(const CubicSegment& segment, double t0, double t1, std::span<const double> fractions,
                      const std::function<CurvePoint(CurvePoint)>& map, CurvePoint a, CurvePoint b, float start_value) {
  const CurvePoint p0 = segment.start;
  const CurvePoint p1{segment.start.first + segment.start_handle.first,
                      segment.start.second + segment.start_handle.second};
  const CurvePoint p2{segment.end.first + segment.end_handle.first, segment.end.second + segment.end_handle.second};
  const CurvePoint p3 = segment.end;
  const double cx = b.first - a.first, cy = b.second - a.second;
  const double length2 = cx * cx + cy * cy;
  float largest = start_value;
  for (const double f : fractions) {
    const double t = t0 + (t1 - t0) * f;
    const double u = 1 - t;
    const auto at = [&](double q0, double q1, double q2, double q3) {
      return u * u * u * q0 + 3 * u * u * t * q1 + 3 * u * t * t * q2 + t * t * t * q3;
    };
    const CurvePoint point =
        map({at(p0.first, p1.first, p2.first, p3.first), at(p0.second, p1.second, p2.second, p3.second)});
    double nx = a.first, ny = a.second;
    if (length2 > 1e-12) {
      const double s = std::clamp(((point.first - a.first) * cx + (point.second - a.second) * cy) / length2, 0.0, 1.0);
      nx += s * cx, ny += s * cy;
    }
    const auto distance = static_cast<float>(std::hypot(point.first - nx, point.second - ny));
    if (!std::isnan(distance)) largest = std::max(largest, distance);
  }
  return largest;
}

}  // namespace lt::engine
