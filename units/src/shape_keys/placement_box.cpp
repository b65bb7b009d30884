#include "lt/units/shape_keys/placement_box.hpp"

#include <cmath>

namespace lt::units {
namespace {

struct ScaledContent {
  DesignVec2 centre;  // m
  DesignVec2 size;    // z
};

ScaledContent scaled_content(const PlacementBoxValues& v) {
  const auto [w, h] = v.content_size;
  const auto [sx, sy] = v.scale;
  const DesignVec2 pivot{v.anchor_base.x + v.anchor.x * w / 2, v.anchor_base.y - v.anchor.y * h / 2};
  return {{(v.content_centre.x - pivot.x) * sx + pivot.x, (v.content_centre.y - pivot.y) * sy + pivot.y},
          {std::fabs(sx) * w, std::fabs(sy) * h}};
}

}  // namespace

PlacementBoxValues placement_box_values(const ObjectDesignValues& values) {
  return {values.box_size,    {values.size * values.scaleX, values.size * values.scaleY},
          values.anchor,      values.content_centre,
          values.anchor_base, values.frame_size};
}

PlacementBox position_to_placement_box(const PlacementBoxValues& values, DesignVec2 position) {
  const auto [W, H] = values.frame_size;
  const ScaledContent content = scaled_content(values);
  const DesignVec2 centre{W / 2 + (position.x - 0.5) * W, H / 2 - (position.y - 0.5) * H};
  return {{centre.x + content.centre.x - content.size.x / 2, centre.y + content.centre.y - content.size.y / 2},
          content.size};
}

DesignVec2 placement_box_to_position(const PlacementBoxValues& values, DesignVec2 top_left) {
  const auto [W, H] = values.frame_size;
  const ScaledContent content = scaled_content(values);
  const double ex = (content.size.x / 2 + top_left.x - content.centre.x - W / 2) / W;
  const double ey = (content.size.y / 2 + top_left.y - content.centre.y - H / 2) / H;
  return {ex + 0.5, 0.5 - ey};
}

}  // namespace lt::units
