#include "lt/units/design/placement_geometry.hpp"

#include <cmath>

namespace lt::units {

std::optional<DesignVec2> relative_box_size(const ObjectDesignValues& values) {
  if (!values.relative_id) return std::nullopt;
  return values.relative_size;
}

DesignVec2 relative_offset(const ObjectDesignValues& values) {
  if (!values.relative_id) return {0, 0};
  const DesignVec2 frame = values.frame_size;
  const DesignVec2 parent = values.relative_size;
  return {(frame.x - parent.x) / 2 + values.relative_origin.x, (frame.y - parent.y) / 2 + values.relative_origin.y};
}

std::optional<DesignVec2> design_xy(const ObjectDesignValues& values) {
  if (!values.has_box) return std::nullopt;
  const auto [w, h] = values.box_size;
  const auto [W, H] = values.frame_size;
  const auto [px, py] = values.position;
  const DesignVec2 r = relative_offset(values);
  if (!values.content_box) {
    double qx = px;
    double qy = py;
    if (values.text_offset) {
      qx = px + values.text_offset->x / W;
      qy = py - values.text_offset->y / H;
    }
    return DesignVec2{qx * W - w / 2 - r.x, (1 - qy) * H - h / 2 - r.y};
  }
  const double sx = values.size * values.scaleX;
  const double sy = values.size * values.scaleY;
  const double sw = std::fabs(sx) * w;
  const double sh = std::fabs(sy) * h;
  const double gx = values.anchor_base.x + values.anchor.x * w / 2;
  const double gy = values.anchor_base.y - values.anchor.y * h / 2;
  const DesignVec2 c = values.content_centre;
  return DesignVec2{px * W + gx + (c.x - gx) * sx - sw / 2 - r.x, (1 - py) * H + gy + (c.y - gy) * sy - sh / 2 - r.y};
}

DesignVec2 stored_position_for_box(const ObjectDesignValues& values, double x, double y, double bw, double bh) {
  const auto [W, H] = values.frame_size;
  const DesignVec2 r = relative_offset(values);
  double p0 = (x + bw / 2 + r.x) / W;
  double p1 = 1 - (y + bh / 2 + r.y) / H;
  if (values.text_offset) {
    p0 = p0 - values.text_offset->x / W;
    p1 = p1 + values.text_offset->y / H;
  }
  return {p0, p1};
}

std::optional<DesignVec2> stored_position_for_xy(const ObjectDesignValues& values, double x, double y) {
  if (!values.has_box) return std::nullopt;
  return stored_position_for_box(values, x, y, values.box_size.x, values.box_size.y);
}

std::optional<DesignVec2> xy_offset_from_position(const ObjectDesignValues& values) {
  const auto xy = design_xy(values);
  if (!xy) return std::nullopt;
  return DesignVec2{xy->x - values.position.x * values.frame_size.x, xy->y + values.position.y * values.frame_size.y};
}

}  // namespace lt::units
