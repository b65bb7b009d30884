#include <gtest/gtest.h>

#include <cmath>

#include "lt/units/path_data/svg_path_data.hpp"

namespace lt::units {
namespace {

std::vector<SvgContour> parse(std::string_view text) {
  auto out = parse_svg_path_data(text);
  EXPECT_TRUE(out) << text << ": " << (out ? "" : out.error().why);
  return out ? *out : std::vector<SvgContour>{};
}

std::string why(std::string_view text) {
  auto out = parse_svg_path_data(text);
  EXPECT_FALSE(out) << text;
  if (out) return "";
  EXPECT_EQ(out.error().code, "bad-path");
  return out.error().why;
}

std::string round_trip(std::string_view text) { return path_to_svg_data(parse(text)); }

TEST(SvgPathData, Refusals) {
  struct Case {
    std::string_view data;
    std::string_view why;
  };
  const Case cases[] = {
      {"", "the path data is empty"},
      {" ,\n, ", "the path data is empty"},
      {"#M 0 0", "the path data is empty"},
      {"L 0 0", "path data must start with M"},
      {"0 0", "path data must start with a command (M)"},
      {"M 0 0 L 1 2 3", "expected a number at character 14 of the path data"},
      {"M 0 0 L 1 -", "expected a number at character 11 of the path data"},
      {"M 1e400 0", "not a number at character 3"},
      {"M 0 0 Z 5", "numbers after Z at character 9"},
      {"M 0 0 x", "unknown command 'X'"},
      {"M 0 0 A 5 5 0 2 0 10 0", "an arc flag must be 0 or 1 (character 15)"},
      {"M 0 0 A 5 5 0 1", "an arc flag must be 0 or 1 (character 16)"},
  };
  for (const Case& c : cases) EXPECT_EQ(why(c.data), c.why) << c.data;
  const auto refusal = parse_svg_path_data("").error();
  EXPECT_EQ(compact_json_text(refusal.valid), R"({"commands":"M m L l H h V v C c S s Q q T t A a Z z","unit":"px, y down"})");
  EXPECT_EQ(refusal.example, "M 0 0 L 100 0 C 120 0 140 20 140 40 Z");
}

TEST(SvgPathData, TokensAndRelativeCommands) {
  EXPECT_EQ(round_trip("M0,0L10-5"), "M 0 0 L 10 -5");
  EXPECT_EQ(round_trip("M 0 0 L 1.5.5"), "M 0 0 L 1.5 0.5");
  EXPECT_EQ(round_trip("M 0 0 L 10 10 # rest"), "M 0 0 L 10 10");
  EXPECT_EQ(round_trip("m 10 10 l 5 5"), "M 10 10 L 15 15");
  EXPECT_EQ(round_trip("M 0 0 10 10 20 0"), "M 0 0 L 10 10 L 20 0");
  EXPECT_EQ(round_trip("M 10 10 h 5 v 5 H 0 V 0"), "M 10 10 L 15 10 L 15 15 L 0 15 L 0 0");
  EXPECT_EQ(parse("M 1e-400 0")[0].nodes[0].x, 0.0);
  EXPECT_EQ(round_trip("M 0 0 L 100 0 L 100 100 L 0 100 Z"), "M 0 0 L 100 0 L 100 100 L 0 100 Z");
  EXPECT_EQ(round_trip("M0,0 L100,0 L0,0 z"), "M 0 0 L 100 0 Z");
  // After Z a drawing command starts a new contour at the subpath start.
  const auto two = parse("M 0 0 L 10 0 Z L 5 5");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_TRUE(two[0].closed);
  EXPECT_EQ(two[1].nodes.front(), (SvgNode{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(parse("M 5 5").front().nodes.size(), 1u);
}

TEST(SvgPathData, CurvesBecomeCubics) {
  const auto quad = parse("M 0 0 Q 50 100 100 0");
  const SvgNode& first = quad[0].nodes[0];
  const SvgNode& second = quad[0].nodes[1];
  EXPECT_DOUBLE_EQ(first.out_x, 100.0 / 3);
  EXPECT_DOUBLE_EQ(first.out_y, 200.0 / 3);
  EXPECT_DOUBLE_EQ(second.in_x, -100.0 / 3);
  EXPECT_DOUBLE_EQ(second.in_y, 200.0 / 3);
  EXPECT_EQ(path_to_svg_data(quad), "M 0 0 C 33.333333 66.666667 66.666667 66.666667 100 0");

  EXPECT_EQ(round_trip("M 0 0 S 10 10 20 0"), "M 0 0 C 0 0 10 10 20 0");
  EXPECT_EQ(round_trip("M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0"), "M 0 0 C 0 10 10 10 10 0 C 10 -10 20 -10 20 0");
  EXPECT_EQ(round_trip("M 0 0 Q 5 10 10 0 T 20 0"),
            "M 0 0 C 3.333333 6.666667 6.666667 6.666667 10 0 C 13.333333 -6.666667 16.666667 -6.666667 20 0");
  EXPECT_EQ(round_trip("M 0 0 C 0 -100 100 -100 100 0 Z"), "M 0 0 C 0 -100 100 -100 100 0 Z");
}

TEST(SvgPathData, Arcs) {
  EXPECT_EQ(parse("M 0 0 A 50 50 0 1 1 0 0")[0].nodes.size(), 1u);
  EXPECT_EQ(round_trip("M 0 0 A 0 5 0 0 1 10 0"), "M 0 0 L 10 0");
  EXPECT_EQ(parse("M 0 0 A 5 5 0 1010 10")[0].nodes.back().x, 10.0);

  const auto half = arc_to_cubics({0, 0}, 50, 50, 0, false, true, {100, 0});
  ASSERT_EQ(half.size(), 2u);
  EXPECT_NEAR(half[0][2].x, 50, 1e-9);  // the middle of the half circle lies on the centre's vertical
  EXPECT_NEAR(std::fabs(half[0][2].y), 50, 1e-9);
  EXPECT_EQ(half[1][2].x, 100.0);
  const auto scaled = arc_to_cubics({0, 0}, 1, 1, 0, false, true, {100, 0});
  ASSERT_EQ(scaled.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_NEAR(scaled[i][j].x, half[i][j].x, 1e-9);
      EXPECT_NEAR(scaled[i][j].y, half[i][j].y, 1e-9);
    }
  }
  EXPECT_TRUE(arc_to_cubics({0, 0}, 0, 5, 0, false, true, {10, 0}).empty());
  EXPECT_EQ(arc_to_cubics({0, 0}, 60, 60, 0, true, true, {0, 100}).size(), 3u);
}

TEST(SvgPathData, PointsAndObjectPath) {
  const auto points = contour_from_points_px(Json::parse("[[0, 0], [192, 108.5]]"));
  ASSERT_TRUE(points);
  const auto path = object_path_from_contours(*points, 1920, 1080);
  ASSERT_TRUE(path);
  EXPECT_EQ(compact_json_text(*path),
            R"({"points":[[0.0,0.0],[0.1,0.10046296296296296]],"handles":[{"in":[0.0,0.0],"out":[0.0,0.0],"corner":true},)"
            R"({"in":[0.0,0.0],"out":[0.0,0.0],"corner":true}],"closed":false})");
  EXPECT_EQ(contour_from_points_px(Json::object()).error().why, "pointsPx must be [[x, y], ...] in px");
  EXPECT_EQ(contour_from_points_px(Json::parse("[[1, 2, 3]]")).error().why, "each point is [x, y] in px");
  EXPECT_EQ(contour_from_points_px(Json::parse(R"([["0", 2]])")).error().why, "point x must be a number in px");
  EXPECT_EQ(contour_from_points_px(Json::parse(R"([[0, null]])")).error().why, "point y must be a number in px");
  EXPECT_EQ(contour_from_points_px(Json::array())->front().nodes.size(), 0u);

  const auto one = object_path_from_contours(*contour_from_points_px(Json::parse("[[1, 2]]")), 1920, 1080);
  EXPECT_EQ(one.error().why, "a path needs at least two points");
  const auto many = object_path_from_contours(parse("M 0 0 L 10 0 M 20 0 L 30 0"), 1920, 1080);
  EXPECT_EQ(many.error().why, "object.path draws one contour; this path data has 2 subpaths (M)");
  EXPECT_EQ(compact_json_text(many.error().valid),
            R"({"hint":"send one object.path per subpath, then combine them with path.combine"})");
  EXPECT_EQ(many.error().example, "M 0 0 L 100 0 L 100 100 Z");
}

TEST(SvgPathData, WritingAndBounds) {
  std::vector<SvgContour> contours{{{SvgNode{0, 0}, SvgNode{1, 1}}, false}, {{}, true},
                                   {{SvgNode{5, 5}, SvgNode{6, 6}}, false}};
  EXPECT_EQ(path_to_svg_data(contours), "M 0 0 L 1 1 M 5 5 L 6 6");
  EXPECT_EQ(path_to_svg_data({{{SvgNode{-0.0000004, 1.0 / 3}}, false}}), "M 0 0.333333");
  // A curved closing segment is written before Z.
  EXPECT_EQ(round_trip("M 0 0 L 10 0 C 10 10 0 10 0 0 Z"), "M 0 0 L 10 0 C 10 10 0 10 0 0 Z");

  const auto box = contour_bounds(parse("M 0 0 L 10 5 L -3 2"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->min_x, -3);
  EXPECT_EQ(box->max_x, 10);
  EXPECT_EQ(box->max_y, 5);
  EXPECT_DOUBLE_EQ(contour_bounds(parse("M 0 0 C 0 -100 100 -100 100 0"))->min_y, -75);
  EXPECT_FALSE(contour_bounds({}));
  EXPECT_FALSE(contour_bounds({SvgContour{}}));
}

}  // namespace
}  // namespace lt::units
