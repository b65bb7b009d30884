#pragma once
// The clipPath design key: a CSS basic shape (inset(), circle(), ellipse(), polygon()) laid over
// the object's box, in px of that box (x from its left edge, y from its top edge).
#include <cstdint>
#include <utility>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

enum class ClipShapeKind : std::uint8_t { Inset = 0, Ellipse = 1, Polygon = 2 };

struct ClipShape {
  ClipShapeKind kind = ClipShapeKind::Inset;
  double x = 0;  // the bounding box
  double y = 0;
  double width = 0;
  double height = 0;
  double radius = 0;                               // an inset's corner radius
  std::vector<std::pair<double, double>> points;   // a polygon's vertices as written
  friend bool operator==(const ClipShape&, const ClipShape&) = default;
};

// Reads the value against a box of box_width by box_height px; the caller refuses objects
// without a box before it calls.
[[nodiscard]] DesignResult<ClipShape> parse_clip_path(const Json& value, double box_width, double box_height);

}  // namespace lt::units
