#include <gtest/gtest.h>

#include <cmath>

#include "lt/units/shape_keys/css_gradient.hpp"

namespace lt::units {
namespace {

ParsedGradient parse(std::string_view text, double w = 200, double h = 100) {
  auto out = parse_css_gradient(Json(std::string(text)), w, h);
  EXPECT_TRUE(out) << text << ": " << (out ? "" : out.error().why);
  return out ? *out : ParsedGradient{};
}

DesignRefusal refuse(const Json& value, double w = 200, double h = 100) {
  auto out = parse_css_gradient(value, w, h);
  EXPECT_FALSE(out) << compact_json_text(value);
  return out ? DesignRefusal{} : out.error();
}

std::vector<double> positions(const ParsedGradient& g) {
  std::vector<double> out;
  for (const Json& stop : g.stored["stops"]) out.push_back(stop["p"].get<double>());
  return out;
}

TEST(CssGradient, LinearDirections) {
  const ParsedGradient plain = parse("linear-gradient(red, blue)");
  EXPECT_EQ(compact_json_text(plain.stored),
            R"({"mode":"linear","start":[0.5,0.0],"end":[0.5,1.0],"stops":[{"p":0.0,"color":[1.0,0.0,0.0],"a":1.0},)"
            R"({"p":1.0,"color":[0.0,0.0,1.0],"a":1.0}]})");
  EXPECT_EQ(plain.notes["angle"], 180.0);
  EXPECT_EQ(member_names(plain.notes), Json::array({"angle", "interpolation"}));
  EXPECT_EQ(compact_json_text(parse("linear-gradient(to right, #000, #fff)").stored["start"]), "[0.0,0.5]");
  EXPECT_EQ(compact_json_text(parse("linear-gradient(to right, #000, #fff)").stored["end"]), "[1.0,0.5]");
  EXPECT_EQ(compact_json_text(parse("linear-gradient(to top, #000, #fff)").stored["start"]), "[0.5,1.0]");
  EXPECT_EQ(parse("LINEAR-GRADIENT(TO RIGHT, RED, BLUE)").stored, parse("linear-gradient(to right, red, blue)").stored);
  const ParsedGradient diagonal = parse("linear-gradient(45deg, red, blue)");
  EXPECT_NEAR(diagonal.stored["start"][0].get<double>(), 0.125, 1e-9);
  EXPECT_NEAR(diagonal.stored["start"][1].get<double>(), 1.25, 1e-9);
  EXPECT_NEAR(diagonal.stored["end"][0].get<double>(), 0.875, 1e-9);
  EXPECT_NEAR(diagonal.stored["end"][1].get<double>(), -0.25, 1e-9);
  EXPECT_EQ(parse("linear-gradient(to top right, red, blue)", 500, 20).notes["angle"], 45.0);
  EXPECT_EQ(parse("linear-gradient(-90deg, red, blue)").notes["angle"], 270.0);
}

TEST(CssGradient, StopPositions) {
  EXPECT_EQ(positions(parse("linear-gradient(red 0%, blue 50%, green)")), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(positions(parse("linear-gradient(red 50%, blue 20%)")), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(positions(parse("linear-gradient(red -20%, blue 150%)")), (std::vector<double>{-0.2, 1.5}));
  const ParsedGradient four = parse("linear-gradient(red, yellow, lime, blue)");
  EXPECT_EQ(positions(four), (std::vector<double>{0, 0.333333333, 0.666666667, 1}));
  EXPECT_TRUE(four.notes.contains("afterEffects"));
  EXPECT_EQ(parse("linear-gradient(red, rgb(0, 0, 255) 100%)").stored["stops"].size(), 2u);
  EXPECT_EQ(parse("linear-gradient(red, blue,)").stored["stops"].size(), 2u);
  const ParsedGradient grey = parse("linear-gradient(#ff0000, #808080, rgba(0, 0, 0, 0.5))");
  EXPECT_EQ(compact_json_text(grey.stored["stops"][0]["color"]), "[1.0,0.0,0.0]");
  EXPECT_NEAR(grey.stored["stops"][1]["color"][0].get<double>(), 0.26148, 1e-5);
  EXPECT_EQ(grey.stored["stops"][2]["a"], 0.5);
  // A position is looked for only outside the colour's parentheses.
  EXPECT_EQ(positions(parse("linear-gradient(rgba(0, 0, 0, 0.5), rgb(0 0 255) 40%)")), (std::vector<double>{0, 0.4}));
}

TEST(CssGradient, Refusals) {
  const auto why = [](std::string_view text) { return refuse(Json(std::string(text))).why; };
  EXPECT_EQ(refuse(12).why, "a gradient is a CSS string");
  EXPECT_EQ(refuse(12).code, "bad-gradient");
  EXPECT_EQ(compact_json_text(refuse(12).valid),
            R"x({"forms":["linear-gradient(90deg, #ff7a00 0%, #1b1b1b 100%)","radial-gradient(circle at 50% 50%, #fff 0%, #000 100%)"]})x");
  EXPECT_EQ(why("conic-gradient(red, blue)"), "not a linear-gradient() or radial-gradient()");
  EXPECT_EQ(why("linear-gradient(red, blue"), "missing the closing )");
  EXPECT_EQ(why("linear-gradient("), "missing the closing )");
  EXPECT_EQ(why("linear-gradient()"), "empty gradient");
  EXPECT_EQ(why("linear-gradient(red)"), "a gradient needs at least two colour stops");
  EXPECT_EQ(why("linear-gradient(to middle, red, blue)"), "\"to middle\" is not a side or corner");
  EXPECT_EQ(refuse("linear-gradient(45, red, blue)").code, "unit-needed");
  EXPECT_EQ(why("linear-gradient(red 10px, blue)"), "stop position \"10px\" must be in % (px positions are not supported)");
  EXPECT_EQ(why("linear-gradient(red 1x%, blue)"), "stop position \"1x%\" is not a percentage");
  EXPECT_EQ(refuse("linear-gradient(red,,blue)").code, "bad-colour");
  EXPECT_EQ(why("radial-gradient(circle farthest-corner, red, blue)"),
            "radial extent keywords are not supported; give the radius in px or %");
  EXPECT_EQ(refuse("radial-gradient(50px, red, blue)").code, "bad-colour");
  // The form is checked before the box, the stops after it.
  const DesignRefusal no_box = refuse("linear-gradient(red, nonsense)", 0, 100);
  EXPECT_EQ(no_box.code, "needs-box");
  EXPECT_EQ(no_box.why, "the shape has no size to lay a gradient on");
  EXPECT_EQ(refuse("linear-gradient(", 0, 100).code, "bad-gradient");
}

TEST(CssGradient, NothingNonFiniteIsStored) {
  EXPECT_EQ(refuse("linear-gradient(red 1e400%, blue)").code, "bad-gradient");
  EXPECT_EQ(refuse("linear-gradient(red 1e305%, blue)").code, "bad-gradient");
  EXPECT_EQ(refuse("linear-gradient(1e308turn, red, blue)").code, "bad-gradient");
  EXPECT_EQ(refuse("linear-gradient(1e308deg, red, blue)").code, "bad-gradient");
  EXPECT_TRUE(parse_css_gradient("linear-gradient(red -5000%, blue 90000%)", 200, 100));
  EXPECT_EQ(refuse("radial-gradient(circle 1e308px at 0% 0%, red, blue)", 1e-300, 1).code, "bad-gradient");
}

TEST(CssGradient, Radial) {
  const ParsedGradient plain = parse("radial-gradient(red, blue)");
  EXPECT_EQ(compact_json_text(plain.stored["start"]), "[0.5,0.5]");
  EXPECT_EQ(compact_json_text(plain.stored["end"]), "[1.0,0.5]");
  EXPECT_EQ(member_names(plain.notes), Json::array({"radialShape", "interpolation"}));
  const ParsedGradient circle = parse("radial-gradient(circle at 25% 75%, red, blue)");
  EXPECT_EQ(compact_json_text(circle.stored["start"]), "[0.25,0.75]");
  EXPECT_EQ(compact_json_text(circle.stored["end"]), "[0.75,0.75]");
  EXPECT_TRUE(circle.notes.contains("circleOnNonSquareBox"));
  EXPECT_FALSE(parse("radial-gradient(circle at 25% 75%, red, blue)", 100, 100.4).notes.contains("circleOnNonSquareBox"));
  const ParsedGradient ellipse = parse("radial-gradient(ellipse 40px at left, red, blue)");
  EXPECT_EQ(compact_json_text(ellipse.stored["start"]), "[0.0,0.5]");
  EXPECT_EQ(compact_json_text(ellipse.stored["end"]), "[0.2,0.5]");
}

TEST(CssGradient, PaintAnswers) {
  ShapeDesignValues values = default_shape_design_values();
  values.kind = "rectangle";
  values.box_width = 200;
  values.box_height = 100;
  const auto none = set_gradient_paint("fill", " None ", values);
  ASSERT_TRUE(std::holds_alternative<ShapeKeyWrites>(none));
  EXPECT_EQ(std::get<ShapeKeyWrites>(none).writes, std::vector<DesignWrite>{design_write("shape.fill.paint", "none")});
  EXPECT_TRUE(std::holds_alternative<NotAGradient>(set_gradient_paint("fill", "red", values)));
  const auto gradient = set_gradient_paint("stroke", "linear-gradient(red, blue)", values);
  const auto& writes = std::get<ShapeKeyWrites>(gradient);
  ASSERT_EQ(writes.writes.size(), 2u);
  EXPECT_EQ(writes.writes[0], design_write("shape.stroke.paint", "gradient"));
  EXPECT_EQ(writes.writes[1].key, "shape.stroke.gradient");
  EXPECT_EQ(writes.reply["gradient"]["angle"], 180.0);
  EXPECT_TRUE(std::holds_alternative<DesignRefusal>(set_gradient_paint("fill", "linear-gradient(red)", values)));
  EXPECT_FALSE(is_gradient_text(""));
  EXPECT_TRUE(is_gradient_text("  Radial-Gradient("));
}

}  // namespace
}  // namespace lt::units
