#pragma once
// A motion path: one polyline with running arc lengths, made from SVG path data or a point list,
// sampled by distance for an object's position and heading.
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

struct PathPoint {
  double x = 0;
  double y = 0;
};

struct MotionPath {
  std::vector<PathPoint> points;  // at least two
  std::vector<double> lengths;    // lengths[0] = 0, then running Euclidean distances; never decreasing
};

struct PathSample {
  PathPoint point;
  double heading = 0;  // degrees; 0 along +x, 90 along +y
};

[[nodiscard]] MotionPath build_motion_path(std::vector<PathPoint> points);
// SVG path data (M L H V C S Q T A Z, absolute or relative), curves flattened in 256 pieces; every
// subpath joins the one polyline.
[[nodiscard]] DesignResult<MotionPath> parse_path_data(std::string_view d);
// The list-of-points form: at least two points, every coordinate finite.
[[nodiscard]] DesignResult<MotionPath> motion_path_from_points(const std::vector<PathPoint>& points);
[[nodiscard]] double motion_path_length(const MotionPath& path);
[[nodiscard]] PathSample motion_path_at(const MotionPath& path, double distance);
// The angle moved by whole turns to lie within 180 degrees of the previous one.
[[nodiscard]] double unwrap_angle(double previous, double angle);
// The bad-path refusal: why "motionPath: <message>".
[[nodiscard]] DesignRefusal refuse_path(std::string_view message);

}  // namespace lt::units
