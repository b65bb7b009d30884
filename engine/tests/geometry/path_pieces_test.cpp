// Path words flattened into pieces: closing, dropped repeats, forgiving reads.
#include "lt/engine/geometry/path_pieces.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

using Points = std::vector<std::pair<float, float>>;

TEST(PathPieces, ClosingAndSubPaths) {
  EXPECT_TRUE(flatten_path_pieces(std::vector<float>{}, 0.25f).empty());
  EXPECT_TRUE(flatten_path_pieces(std::vector<float>{0, 1, 1}, 0.25f).empty());
  const auto triangle = flatten_path_pieces(std::vector<float>{0, 0, 0, 1, 5, 0, 1, 5, 5, 1, 0, 0, 4}, 0.25f);
  ASSERT_EQ(triangle.size(), 1u);
  EXPECT_TRUE(triangle[0].closed);
  EXPECT_EQ(triangle[0].points, (Points{{0, 0}, {5, 0}, {5, 5}}));
  const auto two = flatten_path_pieces(std::vector<float>{0, 0, 0, 1, 5, 0, 4}, 0.25f);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].points.size(), 2u);
  const auto open = flatten_path_pieces(std::vector<float>{0, 0, 0, 1, 1, 0, 0, 5, 5, 1, 6, 5}, 0.25f);
  ASSERT_EQ(open.size(), 2u);
  EXPECT_FALSE(open[0].closed || open[1].closed);
}

TEST(PathPieces, ForgivingReads) {
  // after a close a line starts a new piece at its end point, and a curve starts from the origin
  const auto after = flatten_path_pieces(std::vector<float>{0, 0, 0, 1, 5, 0, 4, 1, 7, 7, 1, 8, 8}, 0.25f);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].points.front(), (std::pair<float, float>{7, 7}));
  const auto curve = flatten_path_pieces(std::vector<float>{4, 2, 0, 10, 10, 10, 10, 0}, 0);
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_GT(curve[0].points.size(), 2u);
  EXPECT_EQ(curve[0].points.back(), (std::pair<float, float>{10, 0}));
  // a cubic cut short ends the reading; what came before stays, open
  const auto cut = flatten_path_pieces(std::vector<float>{0, 0, 0, 1, 5, 0, 2, 1, 1, 2, 2, 3}, 0.25f);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_FALSE(cut[0].closed);
  EXPECT_EQ(cut[0].points.size(), 2u);
}

}  // namespace
}  // namespace lt::engine
