#pragma once
// Between an object's stored position and the box its scaled content covers on the frame.
//
// The pivot T = (b.x + ax*w/2, b.y - ay*h/2); the content centre a is scaled about T, giving
// m = ((a.x - T.x)*sx + T.x, (a.y - T.y)*sy + T.y); the box is z = (|sx|*w, |sy|*h), rotation left out.
#include "lt/units/design/object_design_values.hpp"

namespace lt::units {

struct PlacementBoxValues {
  DesignVec2 content_size;    // (w, h) before scale, px
  DesignVec2 scale;           // effective (sx, sy): the uniform size times scaleX and scaleY
  DesignVec2 anchor;          // (ax, ay), -1..1 of the box, y up
  DesignVec2 content_centre;  // a: the content centre relative to the frame centre, px, y down
  DesignVec2 anchor_base;     // b: where the anchor is measured from, relative to the frame centre
  DesignVec2 frame_size;      // (W, H)
};

struct PlacementBox {
  DesignVec2 top_left;  // frame px, y down
  DesignVec2 size;
};

// The values of an object's record, with its own stored scales.
[[nodiscard]] PlacementBoxValues placement_box_values(const ObjectDesignValues& values);

// The box for a stored position P (0..1 of the frame, y up).
[[nodiscard]] PlacementBox position_to_placement_box(const PlacementBoxValues& values, DesignVec2 position);
// The stored position that gives the box the top-left R; the inverse of position_to_placement_box.
[[nodiscard]] DesignVec2 placement_box_to_position(const PlacementBoxValues& values, DesignVec2 top_left);

}  // namespace lt::units
