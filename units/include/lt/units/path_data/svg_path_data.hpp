#pragma once
// SVG path data (the d attribute: M L H V C S Q T A Z, upper case absolute, lower case relative)
// in px with y down, read into contours of cubic Bezier nodes and written back; pointsPx lists;
// and the one-contour JSON form of object.path in frame fractions.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// Handles are relative to the node; (0, 0) is no handle.
struct SvgNode {
  double x = 0;
  double y = 0;
  double in_x = 0;
  double in_y = 0;
  double out_x = 0;
  double out_y = 0;

  friend bool operator==(const SvgNode&, const SvgNode&) = default;
};

struct SvgContour {
  std::vector<SvgNode> nodes;
  bool closed = false;

  friend bool operator==(const SvgContour&, const SvgContour&) = default;
};

struct SvgPoint {
  double x = 0;
  double y = 0;
};

// One cubic piece: first control point, second control point, end point (absolute px).
using CubicPiece = std::array<SvgPoint, 3>;

// code bad-path, the sentence, valid {commands, unit}, example "M 0 0 L 100 0 C 120 0 140 20 140 40 Z".
[[nodiscard]] DesignRefusal bad_path_refusal(std::string why);

// One contour per subpath (never empty), or the first refusal; nothing partial.
[[nodiscard]] DesignResult<std::vector<SvgContour>> parse_svg_path_data(std::string_view text);

// The elliptical arc as 0 to 4 cubic pieces, each at most a quarter turn.
// An SVG arc in centre form: the point at angle t is centre + R(phi) * (rx cos t, ry sin t), from
// theta1 through theta1 + delta (delta signed by the sweep flag). Radii too small to reach the end
// point are scaled up to reach it. The caller rules out the degenerate arcs (zero radius, no move).
struct ArcCentre {
  SvgPoint centre;
  double rx = 0;
  double ry = 0;
  double cos_phi = 1;
  double sin_phi = 0;
  double theta1 = 0;
  double delta = 0;
  [[nodiscard]] SvgPoint at(double t) const;
};
[[nodiscard]] ArcCentre arc_centre(SvgPoint from, double rx, double ry, double rotation_degrees, bool large_arc,
                                   bool sweep, SvgPoint to);

[[nodiscard]] std::vector<CubicPiece> arc_to_cubics(SvgPoint from, double rx, double ry, double rotation_degrees,
                                                    bool large_arc, bool sweep, SvgPoint to);

// [[x, y], ...] in px as one open contour without handles.
[[nodiscard]] DesignResult<std::vector<SvgContour>> contour_from_points_px(const Json& value);

// {points, handles, closed} in fractions of the W x H frame, for exactly one contour of two nodes or more.
[[nodiscard]] DesignResult<Json> object_path_from_contours(const std::vector<SvgContour>& contours, double frame_width,
                                                           double frame_height);

// "M x y L ... C ... Z", numbers to 6 decimals; never fails.
[[nodiscard]] std::string path_to_svg_data(const std::vector<SvgContour>& contours);
// Appends " L x y" or " C ..." for the segment from a to b.
void write_svg_segment(const SvgNode& a, const SvgNode& b, std::string& out);

struct SvgBounds {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};
// The box of the nodes and of 63 samples along each curved segment; nothing without a node.
[[nodiscard]] std::optional<SvgBounds> contour_bounds(const std::vector<SvgContour>& contours);

}  // namespace lt::units
