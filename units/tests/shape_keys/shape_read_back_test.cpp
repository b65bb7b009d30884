#include <gtest/gtest.h>

#include "lt/units/shape_keys/css_gradient.hpp"
#include "lt/units/shape_keys/shape_read_back.hpp"

namespace lt::units {
namespace {

ShapeDesignValues shape(std::string kind) {
  ShapeDesignValues values = default_shape_design_values();
  values.kind = std::move(kind);
  values.box_width = 200;
  values.box_height = 100;
  return values;
}

Json stop(Json colour, std::optional<double> alpha = std::nullopt) {
  Json s = Json::object();
  s["p"] = 0;
  s["color"] = std::move(colour);
  if (alpha) s["a"] = *alpha;
  return s;
}

TEST(ShapeReadBack, MembersByKind) {
  EXPECT_TRUE(stroke_design_values(default_shape_design_values()).empty());
  ShapeDesignValues rect = shape("rectangle");
  rect.corner_radius = 0.5;
  EXPECT_EQ(stroke_design_values(rect)["borderRadius"], 25.0);
  rect.corner_radius = 1.7;
  EXPECT_EQ(stroke_design_values(rect)["borderRadius"], 50.0);
  EXPECT_EQ(member_names(stroke_design_values(rect)),
            Json::array({"borderRadius", "softEdge", "strokeWidth", "strokeLinecap", "strokeLinejoin", "strokeAlign",
                         "strokeDasharray", "stroke"}));

  ShapeDesignValues star = shape("star");
  const Json star_values = stroke_design_values(star);
  EXPECT_EQ(star_values["points"], 5.0);
  EXPECT_EQ(star_values["innerRadius"], "37%");
  ShapeDesignValues ngon = shape("ngon");
  ngon.count = 6;
  EXPECT_EQ(stroke_design_values(ngon)["sides"], 6.0);
  EXPECT_FALSE(stroke_design_values(ngon).contains("points"));
}

TEST(ShapeReadBack, StrokeAndTrim) {
  ShapeDesignValues values = shape("ellipse");
  values.soft_edge = 0.005;
  values.line = "dashed";
  values.corners = "round";
  values.align = "inside";
  const Json dashed = stroke_design_values(values);
  EXPECT_EQ(dashed["softEdge"], 9.6);
  EXPECT_EQ(dashed["strokeDasharray"], "38.4 23.04");
  EXPECT_EQ(dashed["strokeLinejoin"], "round");
  EXPECT_EQ(dashed["strokeAlign"], "inside");
  EXPECT_FALSE(dashed.contains("strokeDashEffective"));
  values.outline_length = 614.4;
  EXPECT_EQ(stroke_design_values(values)["strokeDashEffective"]["count"], 10);

  ShapeDesignValues plain = shape("ellipse");
  const Json solid = stroke_design_values(plain);
  EXPECT_EQ(solid["strokeDasharray"], "none");
  EXPECT_EQ(solid["strokeLinejoin"], "miter");
  EXPECT_EQ(solid["strokeAlign"], "center");
  plain.stroked = false;
  plain.stroke_paint = "none";
  EXPECT_EQ(member_names(stroke_design_values(plain)), Json::array({"softEdge"}));

  plain.trim = std::array<double, 3>{0.25, 1, -0.1};
  const Json trimmed = stroke_design_values(plain);
  EXPECT_EQ(trimmed["trimStart"], "25%");
  EXPECT_EQ(trimmed["trimEnd"], "100%");
  EXPECT_EQ(trimmed["trimOffset"], "-10%");
  EXPECT_EQ(trimmed["trimOrigin"],
            "the point where the ray to the right of the centre meets the outline, running counterclockwise on screen");
}

TEST(ShapeReadBack, GradientRoundTrips) {
  for (const auto& [w, h] : {std::pair{200.0, 100.0}, std::pair{37.0, 411.0}}) {
    const std::string text = "linear-gradient(90deg, #ff7a00 0%, #1b1b1b 100%)";
    const auto parsed = parse_css_gradient(text, w, h);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(gradient_to_css(parsed->stored, w, h), text);
  }
  const auto plain = parse_css_gradient("linear-gradient(#ff0000, #0000ff)", 200, 100);
  EXPECT_EQ(gradient_to_css(plain->stored, 200, 100), "linear-gradient(180deg, #ff0000 0%, #0000ff 100%)");
  const auto diagonal = parse_css_gradient("linear-gradient(30deg, #ff0000 10%, #00ff00 40%, #0000ff 100%)", 300, 80);
  EXPECT_EQ(gradient_to_css(diagonal->stored, 300, 80),
            "linear-gradient(30deg, #ff0000 10%, #00ff00 40%, #0000ff 100%)");
  const auto radial = parse_css_gradient("radial-gradient(circle at 25% 75%, #ffffff, #000000)", 200, 100);
  EXPECT_EQ(gradient_to_css(radial->stored, 200, 100),
            "radial-gradient(ellipse 100px at 25% 75%, #ffffff 0%, #000000 100%)");

  ShapeDesignValues values = shape("rectangle");
  values.fill_paint = "gradient";
  values.fill_gradient = plain->stored;
  values.stroke_paint = "none";
  const Json read = stroke_design_values(values);
  EXPECT_EQ(read["fill"], "linear-gradient(180deg, #ff0000 0%, #0000ff 100%)");
  EXPECT_EQ(read["stroke"], "none");
}

TEST(ShapeReadBack, GradientsWithoutCssForm) {
  Json off_centre = Json::object();
  off_centre["mode"] = "linear";
  off_centre["start"] = Json::array({0, 0});
  off_centre["end"] = Json::array({1, 0.5});
  off_centre["stops"] = Json::array({stop(Json::array({1, 0, 0}))});
  EXPECT_FALSE(gradient_to_css(off_centre, 200, 100));
  ShapeDesignValues values = shape("rectangle");
  values.fill_paint = "gradient";
  values.fill_gradient = off_centre;
  EXPECT_FALSE(stroke_design_values(values).contains("fill"));

  EXPECT_FALSE(gradient_stop_css(stop(Json::array({1, 0})), 0));
  EXPECT_EQ(gradient_stop_css(stop(Json::array({1, 1, 1}), 0.5), 0.5), "#ffffff80 50%");
  EXPECT_EQ(gradient_stop_css(stop(Json::array({1, 1, 1}), 1.0), 0.5), "#ffffff 50%");
  EXPECT_EQ(gradient_stop_css(stop(Json::array({1, 1, 1})), 0.5), "#ffffff 50%");
  EXPECT_FALSE(gradient_to_css(Json::array(), 200, 100));
}

}  // namespace
}  // namespace lt::units
