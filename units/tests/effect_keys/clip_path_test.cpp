#include "lt/units/effect_keys/clip_path.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::units {
namespace {

ClipShape shape_of(const char* text, double width, double height) {
  auto shape = parse_clip_path(text, width, height);
  if (!shape) {
    ADD_FAILURE() << text << ": " << shape.error().why;
    return {};
  }
  return *shape;
}

TEST(ClipPath, Shapes) {
  EXPECT_EQ(shape_of("inset(10px 20px round 12px)", 200, 100),
            (ClipShape{ClipShapeKind::Inset, 20, 10, 160, 80, 12, {}}));
  EXPECT_EQ(shape_of("inset(10%)", 200, 100), (ClipShape{ClipShapeKind::Inset, 20, 10, 160, 80, 0, {}}));
  EXPECT_EQ(shape_of("inset(10px round 10%)", 200, 100).radius, 10);
  EXPECT_EQ(shape_of("INSET (10px)", 200, 100).x, 10);
  EXPECT_EQ(shape_of("inset(10px round)", 200, 100).radius, 0);
  EXPECT_EQ(shape_of("inset(1px 2px 3px)", 200, 100), (ClipShape{ClipShapeKind::Inset, 2, 1, 196, 96, 0, {}}));
  EXPECT_EQ(shape_of("circle()", 200, 100), (ClipShape{ClipShapeKind::Ellipse, 50, 0, 100, 100, 0, {}}));
  EXPECT_NEAR(shape_of("circle(50%)", 300, 400).width / 2, 0.5 * std::sqrt((300.0 * 300 + 400.0 * 400) / 2), 1e-9);
  EXPECT_EQ(shape_of("circle(20px at 0 50%)", 200, 100), (ClipShape{ClipShapeKind::Ellipse, -20, 30, 40, 40, 0, {}}));
  EXPECT_EQ(shape_of("circle(20px at)", 200, 100).x, 80);
  EXPECT_EQ(shape_of("ellipse()", 200, 100), (ClipShape{ClipShapeKind::Ellipse, 0, 0, 200, 100, 0, {}}));
  const ClipShape polygon = shape_of("polygon(evenodd, 0 0, 100% 0, 0 100%)", 200, 100);
  EXPECT_EQ(polygon.kind, ClipShapeKind::Polygon);
  EXPECT_EQ(polygon.points, (std::vector<std::pair<double, double>>{{0, 0}, {200, 0}, {0, 100}}));
  EXPECT_EQ(polygon.width, 200);
  EXPECT_EQ(polygon.height, 100);
}

TEST(ClipPath, Refusals) {
  struct Case {
    Json value;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {5, "bad-value", "clipPath: expected a CSS basic shape, got 5"},
      {"none", "bad-value", "clipPath: \"none\" is not a basic shape"},
      {"inset(10px) x", "bad-value", "clipPath: \"inset(10px) x\" is missing its )"},
      {"inset(ROUND)", "bad-number", nullptr},
      {"inset(round 2px)", "bad-value", "clipPath: inset() takes one to four offsets"},
      {"inset(1px 1px 1px 1px 1px)", "bad-value", "clipPath: inset() takes one to four offsets"},
      {"inset()", "bad-value", "clipPath: inset() takes one to four offsets"},
      {"inset(1px round 2px 3px)", "bad-value", "clipPath: one corner radius only (four radii are not supported)"},
      {"inset(60px 120px)", "out-of-range", "clipPath: the inset leaves nothing (-40px by -20px)"},
      {"circle(at 0 50%)", "out-of-range", "clipPath: the radius must be above 0"},
      {"circle(20px at 10px)", "bad-value", "clipPath: `at` takes two positions"},
      {"circle(1px 2px)", "bad-value", "clipPath: circle() takes one radius"},
      {"ellipse(50px)", "bad-value", "clipPath: ellipse() takes two radii"},
      {"polygon(0 0, 100% 0)", "bad-value", "clipPath: polygon() needs at least three points as x y pairs"},
      {"path('M0 0')", "unsupported",
       "clipPath: path() is not supported here; make a path object with object.path and send mask: its id"},
      {"rect(0 0 10px 10px)", "bad-value", "clipPath: rect() is not a basic shape this build knows"},
      {"inset(1em)", "bad-unit", nullptr},
      // Each length is finite; the shape they make is not.
      {"circle(1e308px)", "bad-number", "clipPath: \"circle(1e308px)\" is too large a number"},
      {"inset(-1e308px -1e308px)", "bad-number", "clipPath: \"inset(-1e308px -1e308px)\" is too large a number"},
      {"ellipse(1e308px 10px)", "bad-number", "clipPath: \"ellipse(1e308px 10px)\" is too large a number"},
      {"circle(1e308px at 1e308px 0)", "bad-number", nullptr},
      {"polygon(-1e308px 0, 1e308px 0, 0 10px)", "bad-number", nullptr},
      {"polygon(0 -1e308px, 0 1e308px, 10px 0)", "bad-number", nullptr},
  };
  for (const Case& c : cases) {
    const auto shape = parse_clip_path(c.value, 200, 100);
    ASSERT_FALSE(shape) << c.value;
    EXPECT_EQ(shape.error().code, c.code) << c.value;
    if (c.why != nullptr) {
      EXPECT_EQ(shape.error().why, c.why) << c.value;
    }
  }
  EXPECT_EQ(compact_json_text(parse_clip_path("inset(60px 120px)", 200, 100).error().valid),
            R"({"box":[200.0,100.0]})");
  EXPECT_EQ(parse_clip_path("polygon(0 0)", 200, 100).error().example, "polygon(50% 0, 100% 100%, 0 100%)");
  EXPECT_TRUE(parse_clip_path("inset(1em)", 200, 100).error().why.starts_with("clipPath inset"));
}

}  // namespace
}  // namespace lt::units
