#include "lt/units/design/placement_geometry.hpp"

#include <gtest/gtest.h>

#include "design/design_fixtures.hpp"

namespace lt::units {
namespace {

using testing::group_values;
using testing::rectangle_values;

TEST(PlacementGeometry, LayoutBoxTopLeftAndBack) {
  ObjectDesignValues values = rectangle_values();
  EXPECT_EQ(design_xy(values), (DesignVec2{860, 490}));
  EXPECT_EQ(stored_position_for_xy(values, 860, 490), (DesignVec2{0.5, 0.5}));
  EXPECT_EQ(xy_offset_from_position(values), (DesignVec2{-100, 1030}));
  values.position = {0, 1};
  EXPECT_EQ(design_xy(values), (DesignVec2{-100, -50}));
}

TEST(PlacementGeometry, TextOffsetMovesTheBoxAndRoundTrips) {
  ObjectDesignValues values = rectangle_values();
  values.text_offset = DesignVec2{96, -54};
  const auto xy = design_xy(values);
  ASSERT_TRUE(xy);
  EXPECT_DOUBLE_EQ(xy->x, 956);
  EXPECT_DOUBLE_EQ(xy->y, 436);
  const auto back = stored_position_for_xy(values, xy->x, xy->y);
  EXPECT_DOUBLE_EQ(back->x, 0.5);
  EXPECT_DOUBLE_EQ(back->y, 0.5);
}

TEST(PlacementGeometry, WithoutABoxOnlyTheBoxFormComputes) {
  ObjectDesignValues values = rectangle_values();
  values.has_box = false;
  EXPECT_FALSE(design_xy(values));
  EXPECT_FALSE(stored_position_for_xy(values, 0, 0));
  EXPECT_FALSE(xy_offset_from_position(values));
  EXPECT_EQ(stored_position_for_box(values, 860, 490, 200, 100), (DesignVec2{0.5, 0.5}));
}

TEST(PlacementGeometry, ChildIsMeasuredFromItsParentsTopLeft) {
  ObjectDesignValues values = rectangle_values();
  values.relative_id = "parent";
  values.relative_size = {400, 200};
  EXPECT_EQ(relative_box_size(values), (DesignVec2{400, 200}));
  EXPECT_EQ(relative_offset(values), (DesignVec2{760, 440}));
  values.position = stored_position_for_box(values, 0, 0, 200, 100);
  EXPECT_EQ(design_xy(values), (DesignVec2{0, 0}));
  values.relative_id.reset();
  EXPECT_FALSE(relative_box_size(values));
  EXPECT_EQ(relative_offset(values), (DesignVec2{0, 0}));
}

TEST(PlacementGeometry, ContentBoxGrowsAboutTheAnchorAndIgnoresMirroring) {
  ObjectDesignValues values = group_values();
  EXPECT_EQ(design_xy(values), (DesignVec2{450, 450}));
  values.size = 2;
  EXPECT_EQ(design_xy(values), (DesignVec2{400, 400}));
  values.size = 1;
  values.scaleX = -1;
  EXPECT_EQ(design_xy(values), (DesignVec2{450, 450}));
  // The content centre is scaled about the anchor point: with the anchor at the left edge the box
  // grows to the right only.
  values.scaleX = 2;
  values.anchor = {-1, 0};
  EXPECT_EQ(design_xy(values)->x, 450);
}

}  // namespace
}  // namespace lt::units
