#pragma once
// The stored path geometry of a path shape ({closed, points, fillRule, contours}) as contours, and
// the geometry of a read clip at a frame with its "path.geometry" keys applied. Pure; never fails.
#include <array>
#include <optional>
#include <string>
#include <string_view>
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

// The tight box (min x, min y, max x, max y) including the turning points of the cubic segments;
// none for contours without points.
[[nodiscard]] std::optional<std::array<double, 4>> path_bounds(const std::vector<PathGeometryContour>& contours);
// "path" for a stored path shape, else the marker of the first geometry source key in key order
// ("rectangle", "ellipse", "ngon", "star"); none without either.
[[nodiscard]] std::optional<std::string_view> geometry_kind_of(const ClipModel& clip);
[[nodiscard]] std::optional<std::string> geometry_kind_string(const ClipModel& clip);
// Contours and points pair by index; coordinates mix linearly, the corner flag switches at 0.5 and
// everything else is the earlier contour's.
[[nodiscard]] std::vector<PathGeometryContour> blend_contours(const std::vector<PathGeometryContour>& earlier,
                                                              const std::vector<PathGeometryContour>& later,
                                                              double eased);
// The clip's path geometry at a frame (its own frame); none without a stored path shape. Keys whose
// contours or points do not pair hold the earlier key; "Hold" holds.
[[nodiscard]] std::optional<Json> object_path_geometry(const ClipModel& clip, double frame);

}  // namespace lt::engine
