#pragma once
// Objects the placement tests share.
#include "lt/units/design/object_design_values.hpp"

namespace lt::units::testing {

// A 200 by 100 rectangle at the centre of a 1920 by 1080 frame: top-left (860, 490).
inline ObjectDesignValues rectangle_values() {
  ObjectDesignValues values;
  values.has_box = true;
  values.box_size = {200, 100};
  values.box_label = "layout";
  values.frame_size = {1920, 1080};
  values.fps = 30;
  values.width_key = "shape.geometry.rectangle.width";
  values.height_key = "shape.geometry.rectangle.height";
  values.fill_key = "shape.fill.color";
  values.stroke_key = "shape.stroke.color";
  return values;
}

// A group with a 100 by 100 natural content box at the centre of a 1000 by 1000 frame: top-left (450, 450).
inline ObjectDesignValues group_values() {
  ObjectDesignValues values;
  values.has_box = true;
  values.box_size = {100, 100};
  values.box_label = "content";
  values.content_box = true;
  values.frame_size = {1000, 1000};
  values.fps = 25;
  return values;
}

}  // namespace lt::units::testing
