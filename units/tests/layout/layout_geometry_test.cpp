#include "lt/units/layout/layout_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt::units {
namespace {

void expect_rect(const LayoutRect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(LayoutGeometry, RoundMicro) {
  EXPECT_FALSE(std::signbit(round_micro(-0.0000001)));
  EXPECT_EQ(round_micro(3.14159265), 3.141593);
  EXPECT_EQ(round_micro(0.0000015), 0.000002);
  EXPECT_EQ(round_micro(-0.00000025), 0.0);
  EXPECT_EQ(compact_json_text(rect_to_json({1.0000004, 2, 3, 4})), R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})");
}

TEST(LayoutGeometry, SafeAreas) {
  expect_rect(*safe_area_rect(1920, 1080, "title"), 96, 54, 1728, 972);
  expect_rect(*safe_area_rect(1920, 1080, "action-safe"), 67.2, 37.8, 1785.6, 1004.4);
  expect_rect(*safe_area_rect(1920, 1080, "social"), 96, 140.4, 1728, 723.6);
  expect_rect(*safe_area_rect(1920, 1080, "frame"), 0, 0, 1920, 1080);
  const auto refused = safe_area_rect(1920, 1080, "Title");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().why, "safe area \"Title\" is title, action, social, frame, or a margin in px");
}

TEST(LayoutGeometry, FitModes) {
  const LayoutRect box{0, 0, 400, 400};
  const auto contain = *fit_into_box(200, 100, box, "contain");
  EXPECT_EQ(contain.width, 400);
  EXPECT_EQ(contain.y, 100);
  EXPECT_EQ(contain.scale_x, 2);
  const auto cover = *fit_into_box(200, 100, box, "cover");
  EXPECT_EQ(cover.x, -200);
  EXPECT_EQ(cover.width, 800);
  const auto fill = *fit_into_box(200, 100, box, "fill");
  EXPECT_EQ(fill.scale_x, 2);
  EXPECT_EQ(fill.scale_y, 4);
  EXPECT_EQ(fit_into_box(0, 100, box, "zoom").error().why, "the object has no size to fit");
  EXPECT_EQ(fit_into_box(10, 100, box, "zoom").error().why, "fit mode \"zoom\" is one of contain, cover, fill, none");
}

TEST(LayoutGeometry, StackGridDistributeAlign) {
  const std::vector<LayoutRect> row{{100, 0, 50, 10}, {500, 0, 60, 20}, {300, 0, 70, 30}};
  const auto stacked = stack_offsets(row, 0, 10, 0.5);
  EXPECT_EQ(stacked[1].dx, 160 - 500);
  EXPECT_EQ(stacked[2].dx, 230 - 300);
  EXPECT_EQ(stacked[0].dy, 10);  // centred in the tallest (30)

  std::vector<LayoutRect> five{{0, 0, 10, 10}, {0, 0, 30, 10}, {0, 0, 10, 10}, {0, 0, 50, 10}, {0, 0, 99, 10}};
  const auto grid = *grid_offsets(five, 2, 5, 5, std::nullopt);
  EXPECT_EQ(grid[1].dx, 99 + 5);  // column 0 holds 0, 2 and 4: width 99
  EXPECT_EQ(grid[4].dy, 30);      // third row
  EXPECT_EQ(grid_offsets(five, 0, 0, 0, std::nullopt).error().why, "cols must be at least 1");
  // Column counts at or beyond the number of objects put them all in one row, up to the largest count.
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  for (const std::size_t columns : {std::size_t{5}, std::size_t{6}, most / 2 + 1, most - 3, most - 1, most}) {
    const auto one_row = grid_offsets(five, columns, 1, 7, std::nullopt);
    ASSERT_TRUE(one_row.has_value()) << columns;
    ASSERT_EQ(one_row->size(), 5u) << columns;
    EXPECT_EQ((*one_row)[4].dx, 10 + 30 + 10 + 50 + 4) << columns;
    EXPECT_EQ((*one_row)[4].dy, 0) << columns;
  }

  const std::vector<LayoutRect> spread{{0, 0, 50, 10}, {400, 0, 50, 10}, {100, 0, 50, 10}};
  const auto distributed = distribute_offsets(spread, 0, std::nullopt);
  EXPECT_EQ(distributed[2].dx, 100);  // moved from 100 to 200
  EXPECT_EQ(distributed[1].dx, 0);

  EXPECT_FALSE(align_offsets({}, "middle", {0, 0, 10, 10}));
  const auto centred = *align_offsets(row, "center", {0, 0, 1000, 1000});
  EXPECT_EQ(centred[0].dx, 500 - 125);
  EXPECT_EQ(centred[0].dy, 500 - 5);
  EXPECT_EQ(parse_stack_axis("column").value(), 1);
  EXPECT_EQ(parse_align_items("bottom").value(), 1.0);
}

TEST(LayoutGeometry, Measurements) {
  const auto touching = rect_distance_json({0, 0, 100, 100}, {100, 0, 50, 50});
  EXPECT_EQ(touching["gapX"], 0.0);
  EXPECT_EQ(touching["overlaps"], false);
  EXPECT_FALSE(rect_intersection({0, 0, 100, 100}, {100, 0, 50, 50}));
  const auto apart = rect_distance_json({0, 0, 100, 100}, {130, 140, 10, 10});
  EXPECT_EQ(apart["gapX"], 30.0);
  EXPECT_EQ(apart["gapY"], 40.0);
  EXPECT_EQ(apart["edge"], 50.0);
  EXPECT_EQ(apart["centerDy"], 95.0);
  EXPECT_EQ(compact_json_text(*safe_area_overflow({-10, 0, 100, 100}, {0, 0, 1000, 1000}, 0.5)),
            R"({"left":10.0,"top":0.0,"right":0.0,"bottom":0.0})");
  EXPECT_FALSE(safe_area_overflow({-10, 0, 100, 100}, {0, 0, 1000, 1000}, 10));
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, 1, {255, 255, 255}), 21, 1e-9);
  EXPECT_NEAR(contrast_ratio({0, 0, 0}, 0, {255, 255, 255}), 1, 1e-9);
  EXPECT_EQ(compact_json_text(contrast_levels_json(4.5)), R"({"AA":true,"AALarge":true,"AAA":false,"AAALarge":true})");
  expect_rect(*bounds_union(std::vector<LayoutRect>{{5, 5, 1, 1}}), 5, 5, 1, 1);
  EXPECT_FALSE(bounds_union({}));
}

}  // namespace
}  // namespace lt::units
