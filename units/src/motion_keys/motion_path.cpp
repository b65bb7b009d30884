#include "lt/units/motion_keys/motion_path.hpp"

#include <algorithm>
#include <cmath>

namespace lt::units {

MotionPath build_motion_path(std::vector<PathPoint> points) {
  MotionPath path;
  path.lengths.reserve(points.size());
  double total = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    path.lengths.push_back(total);
  }
  path.points = std::move(points);
  return path;
}

DesignResult<MotionPath> motion_path_from_points(const std::vector<PathPoint>& points) {
  if (points.size() < 2) return refused(refuse_path("points needs at least two [x, y] pairs"));
  for (const auto& point : points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return refused(refuse_path("a point is not a finite number"));
  }
  return build_motion_path(points);
}

double motion_path_length(const MotionPath& path) { return path.lengths.empty() ? 0.0 : path.lengths.back(); }

PathSample motion_path_at(const MotionPath& path, double distance) {
  const auto& points = path.points;
  if (points.empty()) return {};
  if (points.size() == 1) return {points.front(), 0};
  const double s = std::clamp(distance, 0.0, motion_path_length(path));
  // The last index whose length is <= s.
  const auto upper = std::upper_bound(path.lengths.begin(), path.lengths.end(), s);
  std::size_t i = upper == path.lengths.begin() ? 0 : static_cast<std::size_t>(upper - path.lengths.begin()) - 1;
  i = std::min(i, points.size() - 2);
  const double piece = path.lengths[i + 1] - path.lengths[i];
  const double u = piece > 1e-12 ? (s - path.lengths[i]) / piece : 0.0;
  const PathPoint at{points[i].x + u * (points[i + 1].x - points[i].x), points[i].y + u * (points[i + 1].y - points[i].y)};
  double dx = points[i + 1].x - points[i].x;
  double dy = points[i + 1].y - points[i].y;
  for (std::size_t j = i + 2; std::abs(dx) + std::abs(dy) < 1e-12 && j < points.size(); ++j) {
    dx = points[j].x - points[j - 1].x;
    dy = points[j].y - points[j - 1].y;
  }
  const double heading = (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx) * 57.29577951308232;
  return {at, heading};
}

double unwrap_angle(double previous, double angle) {
  if (!std::isfinite(previous) || !std::isfinite(angle)) return angle;
  // Whole turns first, so a huge angle does not loop for ever.
  const double turns = std::trunc((angle - previous) / 360.0);
  if (std::abs(turns) > 1) angle -= turns * 360.0;
  while (angle - previous > 180) angle -= 360;
  while (angle - previous < -180) angle += 360;
  return angle;
}

DesignRefusal refuse_path(std::string_view message) {
  return DesignRefusal{refusal_codes::bad_path, "motionPath: " + std::string(message),
                       Json{{"d", "SVG path data: M L H V C S Q T A Z, absolute or relative"},
                            {"points", "[[x, y], ...] in px, joined by straight lines"}},
                       Json{{"d", "M 100 900 C 300 300, 700 300, 900 900"}}};
}

}  // namespace lt::units
