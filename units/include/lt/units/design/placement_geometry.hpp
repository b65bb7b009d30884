#pragma once
// Design x and y (the top-left of an object's box in frame px, y down) and the stored position
// (the box centre as 0..1 of the frame, y up), both ways.
//
// Layout box: x = qx*W - w/2 - rx, y = (1 - qy)*H - h/2 - ry, with q the position moved by the text
// offset for text. Content box: the content centre is scaled about the anchor point and half the
// scaled box is taken off; rotation is left out.
#include <optional>

#include "lt/units/design/object_design_values.hpp"

namespace lt::units {

// The parent's box size, when the object is measured from a parent.
[[nodiscard]] std::optional<DesignVec2> relative_box_size(const ObjectDesignValues& values);
// The frame-px top-left of the parent box the object is measured from; (0, 0) without a parent.
[[nodiscard]] DesignVec2 relative_offset(const ObjectDesignValues& values);
// The top-left of the object's box, measured from the relative offset; nothing without a box.
[[nodiscard]] std::optional<DesignVec2> design_xy(const ObjectDesignValues& values);
// The stored position that puts the box top-left at (x, y); nothing without a box.
[[nodiscard]] std::optional<DesignVec2> stored_position_for_xy(const ObjectDesignValues& values, double x, double y);
// The stored position of a box of size (bw, bh) with top-left (x, y); does not look at has_box.
[[nodiscard]] DesignVec2 stored_position_for_box(const ObjectDesignValues& values, double x, double y, double bw,
                                                 double bh);
// (x - px*W, y + py*H) for the design x and y; nothing without them.
[[nodiscard]] std::optional<DesignVec2> xy_offset_from_position(const ObjectDesignValues& values);

}  // namespace lt::units
