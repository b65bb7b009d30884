// Fills resolve rings in clusters of touching bounds: the clusters, and fills of many shapes at once.
#include <gtest/gtest.h>

#include "geometry/bound_clusters.hpp"
#include "geometry/mesh_probe.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

using Clusters = std::vector<std::vector<std::size_t>>;

TEST(BoundClusters, RingsGroupWhenTheirBoxesTouchDirectlyOrThroughOthers) {
  struct Case {
    const char* what;
    std::vector<detail::RingBounds> bounds;
    Clusters expected;
  };
  const std::vector<Case> cases{
      {"nothing", {}, {}},
      {"apart side by side", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0}, {1}}},
      {"apart one above the other", {{0, 0, 10, 10}, {0, 20, 10, 30}}, {{0}, {1}}},
      {"overlapping in x only", {{0, 0, 10, 10}, {5, 20, 15, 30}}, {{0}, {1}}},
      {"sharing an edge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 1}}},
      {"sharing a corner", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {{0, 1}}},
      {"hole inside", {{0, 0, 10, 10}, {3, 3, 6, 6}}, {{0, 1}}},
      {"chain listed out of order",
       {{20, 0, 31, 10}, {50, 0, 60, 10}, {0, 0, 11, 10}, {10, 0, 21, 10}},
       {{0, 2, 3}, {1}}},
      {"wide stripes stacked", {{0, 0, 100, 1}, {0, 3, 100, 4}, {0, 4, 100, 5}, {0, 7, 100, 8}}, {{0}, {1, 2}, {3}}},
      {"a long bar under a row", {{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {0, 10, 50, 12}}, {{0, 1, 2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::touching_bound_clusters(c.bounds), c.expected) << c.what;
}

void add_rect(VectorPath& path, double x, double y, double w, double h, bool clockwise = false) {
  const std::vector<PathPoint> corners = clockwise ? std::vector<PathPoint>{{x, y + h}, {x + w, y + h}, {x + w, y}}
                                                   : std::vector<PathPoint>{{x + w, y}, {x + w, y + h}, {x, y + h}};
  PathContour c{{x, y}, {}, true};
  for (const PathPoint& p : corners) c.segments.push_back({SegmentKind::Line, {p}});
  path.contours.push_back(std::move(c));
}

TEST(FillClusters, ManyShapesWithHolesCoverExactlyTheirArea) {
  // A grid of 10 by 10 frames (8 wide, a 4-wide hole) with a 2-wide island in every other hole, and a
  // bar that overlaps the whole first row, so one cluster spans many shapes.
  VectorPath path;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 10; ++col) {
      const double x = col * 10, y = row * 10;
      add_rect(path, x, y, 8, 8);
      add_rect(path, x + 2, y + 2, 4, 4, true);
      if ((row + col) % 2 == 0) add_rect(path, x + 3, y + 3, 2, 2);
    }
  }
  add_rect(path, 0, 6, 98, 1);
  struct Case {
    FillRule rule;
    double bar_area;  // what the bar adds over the first row
  };
  // The bar (98 by 1) crosses the frames' lower sides (y 6 to 7 lies in every frame's bottom band, which
  // is already filled) and the gaps between them: it adds only its parts in the 9 gaps of width 2.
  // Under even-odd, where it overlaps a frame it cancels it instead.
  for (const Case& c : {Case{FillRule::NonZero, 9 * 2.0}, Case{FillRule::EvenOdd, 9 * 2.0 - 10 * 8.0}}) {
    const auto mesh = tessellate_fill(path, 0.1, c.rule);
    ASSERT_TRUE(mesh);
    const double frames = 100 * (64.0 - 16.0) + 50 * 4.0;
    EXPECT_NEAR(testing::summed_area(*mesh), frames + c.bar_area, 1e-6) << static_cast<int>(c.rule);
    EXPECT_FALSE(testing::covers(*mesh, 32.5, 32.5));                        // the hole of a frame without an island
    EXPECT_TRUE(testing::covers(*mesh, 24, 24));                             // an island
    EXPECT_EQ(testing::covers(*mesh, 4, 6.5), c.rule == FillRule::NonZero);  // the bar over a frame
    EXPECT_TRUE(testing::covers(*mesh, 9, 6.5));                             // the bar between two frames
  }
}

}  // namespace
}  // namespace lt::engine
