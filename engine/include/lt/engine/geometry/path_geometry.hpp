#pragma once
// The stored path geometry of a path shape ({closed, points, fillRule, contours}) as contours, and
// the geometry of a read clip at a frame with its "path.geometry" keys applied. Pure; never fails.
#include <optional>
#include <string>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

struct PathNode {
  double x = 0, y = 0, inX = 0, inY = 0, outX = 0, outY = 0;  // handles are offsets from the point
  bool corner = false;
};

struct PathGeometryContour {
  std::string id;
  std::string name;
  std::vector<PathNode> points;
  bool visible = true;
  bool locked = false;
  bool closed = true;
};

// The "contours" form when it yields a contour, else the older single "points" form; contours
// without points are dropped.
[[nodiscard]] std::vector<PathGeometryContour> read_path_geometry(const Json& value);
[[nodiscard]] Json write_path_geometry(const std::vector<PathGeometryContour>& contours, bool even_odd);
[[nodiscard]] bool read_fill_rule(const Json& value);
[[nodiscard]] Json path_node_json(const PathNode& node);

// Contours with their corners rounded by a radius given as a fraction of half the smaller side of
// their bounds (handles included), in pixels of a width x height frame. A rounded corner becomes two
// smooth points whose handles follow an arc; the cut takes at most half of each neighbouring
// segment. With `keep_topology` every corner that qualifies is split, even at radius 0, so the point
// count does not depend on the radius. Open contours keep their end points.
[[nodiscard]] std::vector<PathGeometryContour> round_path_corners(std::vector<PathGeometryContour> contours,
                                                                  double radius, float width, float height,
                                                                  bool keep_topology);

// The clip's path geometry at a frame (its own frame), or none when it stores none.
[[nodiscard]] std::optional<Json> object_path_geometry(const ClipModel& clip, double frame);

}  // namespace lt::engine
