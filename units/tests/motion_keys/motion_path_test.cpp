#include <gtest/gtest.h>

#include "lt/units/motion_keys/motion_path.hpp"

namespace lt::units {
namespace {

TEST(MotionPath, SamplesAlongStraightPieces) {
  const auto path = parse_path_data("M 0 0 L 100 0").value();
  EXPECT_EQ(path.lengths, (std::vector<double>{0, 100}));
  const auto at = motion_path_at(path, 25);
  EXPECT_EQ(at.point.x, 25);
  EXPECT_EQ(at.heading, 0);
  EXPECT_EQ(motion_path_at(path, -10).point.x, 0);
  EXPECT_EQ(motion_path_at(path, 500).point.x, 100);
  EXPECT_EQ(motion_path_at(parse_path_data("M0,0 100,0 100,100").value(), 150).heading, 90);
}

TEST(MotionPath, CommandsAndRelativeForms) {
  const auto closed = parse_path_data("m 10 10 l 5 0 z").value();
  ASSERT_EQ(closed.points.size(), 3u);
  EXPECT_EQ(closed.points[1].x, 15);
  EXPECT_EQ(closed.points[2].x, 10);
  const auto curve = parse_path_data("M 0 0 C 0 100 100 100 100 0").value();
  EXPECT_EQ(curve.points.size(), 257u);
  const auto bare = parse_path_data("C 0 100 100 100 100 0").value();
  EXPECT_EQ(bare.points.size(), 257u);
  EXPECT_EQ(bare.points[128].y, curve.points[128].y);
  const auto flat_arc = parse_path_data("M 0 0 A 0 50 0 0 1 100 0").value();
  EXPECT_EQ(flat_arc.points.size(), 2u);
  const auto arc = parse_path_data("M 0 0 A 50 50 0 0 1 100 0").value();
  EXPECT_EQ(arc.points.size(), 257u);
  EXPECT_NEAR(arc.points[128].y, -50, 1e-9);  // sweep 1 goes through y = -50 in y-down space
  const auto stalled = parse_path_data("M 0 0 L 0 10 L 0 10").value();
  EXPECT_EQ(motion_path_at(stalled, 5).heading, 90);
  EXPECT_EQ(motion_path_at(stalled, 10).heading, 0);
}

TEST(MotionPath, Refusals) {
  struct Case {
    const char* d;
    const char* why;
  } cases[] = {
      {"0 0 L 1 1", "motionPath: path data must start with a command letter, not '0'"},
      {"M 0 0 Z 5 5", "motionPath: numbers after Z"},
      {"M 0 0 X 5", "motionPath: 'X' is not a path command"},
      {"Z", "motionPath: Z before any point"},
      {"M 0 0 L a 5", "motionPath: expected a number at \"a 5\""},
      {"M 0 0 A 1 1 0 2 0 5 5", "motionPath: an arc flag is 0 or 1"},
      {"M 5 5", "motionPath: the path has fewer than two points"},
      {"", "motionPath: the path has fewer than two points"},
      {"M 0 0 A 50 50 0 0 1 0 0", "motionPath: the path has fewer than two points"},
      {"M 0 0 L 1e999 0", "motionPath: expected a number at \"1e999 0\""},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_path_data(c.d);
    ASSERT_FALSE(parsed) << c.d;
    EXPECT_EQ(parsed.error().code, "bad-path");
    EXPECT_EQ(parsed.error().why, c.why) << c.d;
  }
}

TEST(MotionPath, FromPointsAndUnwrap) {
  const auto path = motion_path_from_points({{0, 0}, {3, 4}, {3, 10}}).value();
  EXPECT_EQ(path.lengths, (std::vector<double>{0, 5, 11}));
  EXPECT_EQ(motion_path_from_points({{1, 1}, {1, 1}}).value().lengths, (std::vector<double>{0, 0}));
  EXPECT_EQ(motion_path_from_points({{0, 0}}).error().why, "motionPath: points needs at least two [x, y] pairs");
  EXPECT_EQ(motion_path_from_points({{0, 0}, {1, 1}, {2, HUGE_VAL}}).error().why,
            "motionPath: a point is not a finite number");
  EXPECT_EQ(unwrap_angle(170, -170), 190);
  EXPECT_EQ(unwrap_angle(0, 540), 180);
  EXPECT_EQ(unwrap_angle(0, -180), -180);
  EXPECT_EQ(unwrap_angle(0, 3600 + 90), 90);
}

}  // namespace
}  // namespace lt::units
