#include "lt/units/shape_keys/placement_box.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

TEST(PlacementBox, PositionAndBoxAreInverses) {
  PlacementBoxValues values{{100, 50}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}};
  const PlacementBox box = position_to_placement_box(values, {0.5, 0.5});
  EXPECT_EQ(box.top_left, (DesignVec2{910, 515}));
  EXPECT_EQ(box.size, (DesignVec2{100, 50}));
  EXPECT_EQ(placement_box_to_position(values, {910, 515}), (DesignVec2{0.5, 0.5}));

  values.scale = {-2, 1};
  values.content_centre = {30, 0};
  values.anchor = {1, 0};
  const PlacementBox mirrored = position_to_placement_box(values, {0.25, 0.75});
  EXPECT_EQ(mirrored.size, (DesignVec2{200, 50}));
  const DesignVec2 back = placement_box_to_position(values, mirrored.top_left);
  EXPECT_DOUBLE_EQ(back.x, 0.25);
  EXPECT_DOUBLE_EQ(back.y, 0.75);
}

}  // namespace
}  // namespace lt::units
