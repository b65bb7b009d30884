#include <gtest/gtest.h>

#include "lt/units/shape_keys/shape_key_names.hpp"
#include "lt/units/shape_keys/shape_key_setter.hpp"

namespace lt::units {
namespace {

ShapeDesignValues shape(std::string kind, double w = 200, double h = 100) {
  ShapeDesignValues values = default_shape_design_values();
  values.kind = std::move(kind);
  values.box_width = w;
  values.box_height = h;
  return values;
}

ShapeKeyWrites set(std::string_view key, const Json& value, const ShapeDesignValues& values) {
  auto out = set_shape_key(*shape_key_kind(key), value, values);
  EXPECT_TRUE(out) << key << " " << compact_json_text(value) << ": " << (out ? "" : out.error().why);
  return out ? *out : ShapeKeyWrites{};
}

DesignRefusal refuse(std::string_view key, const Json& value, const ShapeDesignValues& values) {
  auto out = set_shape_key(*shape_key_kind(key), value, values);
  EXPECT_FALSE(out) << key << " " << compact_json_text(value);
  return out ? DesignRefusal{} : out.error();
}

std::string writes_text(const ShapeKeyWrites& out) {
  std::string text;
  for (const DesignWrite& write : out.writes) text += write.key + "=" + compact_json_text(write.value) + ";";
  return text;
}

TEST(ShapeKeySetter, AnyKeyOnANonShapeIsRefusedBeforeTheValue) {
  for (const std::string_view key : kShapeKeyNames) {
    const DesignRefusal refusal = refuse(key, nullptr, default_shape_design_values());
    EXPECT_EQ(refusal.code, "not-settable");
    EXPECT_EQ(refusal.why, std::string(key) + ": this object is not a shape");
    EXPECT_EQ(compact_json_text(refusal.example), R"({"key":"opacity","value":1})");
  }
}

TEST(ShapeKeySetter, BorderRadius) {
  const ShapeDesignValues rect = shape("rectangle");
  EXPECT_EQ(writes_text(set("borderRadius", "50%", rect)), "shape.geometry.rectangle.cornerRadius=1.0;");
  EXPECT_FALSE(set("borderRadius", "50%", rect).reply.contains("clamped"));
  const ShapeKeyWrites clamped = set("borderRadius", "60px", rect);
  EXPECT_EQ(writes_text(clamped), "shape.geometry.rectangle.cornerRadius=1.0;");
  EXPECT_EQ(compact_json_text(clamped.reply["clamped"]),
            R"x({"key":"borderRadius","to":"50px","why":"a radius cannot pass half the short side (a stadium)"})x");
  EXPECT_EQ(writes_text(set("borderRadius", "20px", rect)), "shape.geometry.rectangle.cornerRadius=0.4;");
  EXPECT_EQ(writes_text(set("borderRadius", 10, shape("line"))), "shape.geometry.line.cornerRadius=0.2;");

  const DesignRefusal negative = refuse("borderRadius", "-4px", rect);
  EXPECT_EQ(negative.code, "out-of-range");
  EXPECT_EQ(negative.why, "borderRadius: -4px is outside 0..50px");
  EXPECT_EQ(compact_json_text(negative.valid), R"({"range":["0","50px"]})");
  EXPECT_EQ(negative.example, "12px");

  const DesignRefusal ellipse = refuse("borderRadius", "4px", shape("ellipse"));
  EXPECT_EQ(ellipse.code, "not-settable");
  EXPECT_EQ(compact_json_text(ellipse.example), R"({"key":"width","value":"300px"})");
  // The box is checked before the value is read.
  const DesignRefusal no_box = refuse("borderRadius", true, shape("rectangle", 0, 100));
  EXPECT_EQ(no_box.code, "needs-box");
  EXPECT_EQ(no_box.why, "borderRadius: this shape has no size at this frame");
}

TEST(ShapeKeySetter, Counts) {
  EXPECT_EQ(writes_text(set("sides", 6, shape("ngon"))), "shape.geometry.ngon.sides=6.0;");
  EXPECT_EQ(writes_text(set("points", 5, shape("star"))), "shape.geometry.star.sides=5.0;");
  EXPECT_EQ(writes_text(set("sides", " 8 ", shape("ngon"))), "shape.geometry.ngon.sides=8.0;");
  EXPECT_EQ(writes_text(set("sides", 64, shape("ngon"))), "shape.geometry.ngon.sides=64.0;");

  const DesignRefusal unit = refuse("sides", "8px", shape("ngon"));
  EXPECT_EQ(unit.why, "sides: \"8px\" is not a whole number");
  const DesignRefusal fraction = refuse("sides", 5.5, shape("ngon"));
  EXPECT_EQ(fraction.code, "bad-number");
  EXPECT_EQ(fraction.why, "sides: 5.5 is not a whole number");
  EXPECT_EQ(compact_json_text(fraction.valid), R"({"range":[3,64],"integer":true})");
  EXPECT_EQ(compact_json_text(fraction.example), "6.0");
  EXPECT_EQ(refuse("sides", 2, shape("ngon")).why, "sides: 2 is outside 3..64");
  EXPECT_EQ(refuse("sides", 65, shape("ngon")).code, "out-of-range");

  const DesignRefusal wrong = refuse("sides", 6, shape("star"));
  EXPECT_EQ(wrong.why, "sides: this is a star; its count is points");
  EXPECT_EQ(compact_json_text(wrong.example), R"({"key":"points","value":6})");
  EXPECT_EQ(refuse("points", 6, shape("ngon")).why, "points: this is a polygon; its count is sides");
  EXPECT_EQ(refuse("sides", 6, shape("rectangle")).why,
            "sides: only a polygon (sides) or a star (points) has a count");
}

TEST(ShapeKeySetter, InnerRadius) {
  EXPECT_EQ(writes_text(set("innerRadius", "50%", shape("star"))), "shape.geometry.star.innerRadius=0.5;");
  EXPECT_EQ(writes_text(set("innerRadius", "25px", shape("star", 100, 200))), "shape.geometry.star.innerRadius=0.5;");
  EXPECT_EQ(writes_text(set("innerRadius", "1%", shape("star"))), "shape.geometry.star.innerRadius=0.01;");
  const DesignRefusal small = refuse("innerRadius", "0.5%", shape("star"));
  EXPECT_EQ(small.why, "innerRadius: 0.5% is outside 1%..100%");
  EXPECT_EQ(small.example, "40%");
  EXPECT_EQ(refuse("innerRadius", "50%", shape("ngon")).why, "innerRadius: only a star has an inner radius");
}

TEST(ShapeKeySetter, StrokeWidthAndSoftEdge) {
  ShapeDesignValues values = shape("rectangle");
  values.stroke_paint = "none";
  const ShapeKeyWrites width = set("strokeWidth", "4px", values);
  ASSERT_EQ(width.writes.size(), 2u);
  EXPECT_EQ(width.writes[0], design_write("shape.stroke.paint", "solid"));
  EXPECT_EQ(width.writes[1], design_write("shape.stroke.width", 4.0 / 1920));
  EXPECT_EQ(set("strokeWidth", 0, values).writes.size(), 1u);
  values.stroke_paint = "gradient";
  EXPECT_EQ(set("strokeWidth", "4px", values).writes.size(), 1u);
  EXPECT_EQ(set("strokeWidth", "1%", values).writes[0].value, 0.01);
  EXPECT_EQ(set("strokeWidth", "3pt", values).writes[0].value, 4.0 / 1920);
  const DesignRefusal wide = refuse("strokeWidth", "400px", values);
  EXPECT_EQ(wide.why, "strokeWidth: 400px is outside 0px..384px");
  EXPECT_EQ(wide.example, "4px");

  const ShapeKeyWrites soft = set("softEdge", "12px", values);
  EXPECT_EQ(soft.writes[0], design_write("shape.fill.softEdge", 12.0 / 1920));
  EXPECT_EQ(soft.reply["softEdge"]["sigmaPx"], 4.682);
  EXPECT_EQ(soft.reply["softEdge"]["fractionOfFrameWidth"], 0.00625);
  EXPECT_EQ(member_names(soft.reply["softEdge"]),
            Json::array({"px", "ramp", "sigmaPx", "fractionOfFrameWidth", "kelve"}));
  EXPECT_FALSE(soft.reply.contains("deprecated"));
  const ShapeKeyWrites old = set("strokeSoftEdge", "12px", values);
  EXPECT_EQ(old.writes, soft.writes);
  EXPECT_EQ(compact_json_text(old.reply["deprecated"]),
            R"({"key":"strokeSoftEdge","deprecated":true,"use":"softEdge","removedIn":"the release after next"})");
  const DesignRefusal negative = refuse("softEdge", "-1px", values);
  EXPECT_EQ(negative.why, "softEdge: -1px is outside 0px..384px");
  EXPECT_EQ(negative.example, "12px");
}

TEST(ShapeKeySetter, AFrameWithoutWidthIsRefusedNotDividedBy) {
  for (const double W : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
    ShapeDesignValues values = shape("rectangle");
    values.frame_width = W;
    for (const std::string_view key : {"strokeWidth", "softEdge", "strokeDasharray"}) {
      EXPECT_EQ(refuse(key, "4", values).code, "bad-value") << key << " " << W;
    }
  }
}

TEST(ShapeKeySetter, StrokeKeywords) {
  const ShapeDesignValues values = shape("path");
  EXPECT_EQ(writes_text(set("strokeLinejoin", " Miter ", values)), R"(shape.stroke.corners="sharp";)");
  EXPECT_EQ(writes_text(set("strokeAlign", "CENTER", values)), R"(shape.stroke.align="centered";)");
  EXPECT_EQ(writes_text(set("strokeLinecap", "round", values)), R"(shape.stroke.cap="round";)");
  const DesignRefusal flat = refuse("strokeLinecap", "flat", values);
  EXPECT_EQ(flat.code, "bad-unit");
  EXPECT_EQ(flat.why, "strokeLinecap: \"flat\" is not one of butt, round, square");
  EXPECT_EQ(compact_json_text(flat.valid), R"({"values":["butt","round","square"]})");
  EXPECT_EQ(refuse("strokeLinecap", 3, values).why, "strokeLinecap: 3 is not one of butt, round, square");
  EXPECT_EQ(refuse("strokeAlign", "middle", values).example, "inside");
}

TEST(ShapeKeySetter, Trims) {
  ShapeDesignValues values = shape("ellipse");
  const ShapeKeyWrites start = set("trimStart", 40, values);
  EXPECT_EQ(writes_text(start), "trim.start=0.4;");
  EXPECT_EQ(start.effects_to_add, std::vector<std::string>{"trim"});
  EXPECT_EQ(start.reply["trimOrigin"],
            "the point where the ray to the right of the centre meets the outline, running counterclockwise on screen");
  values.trim = std::array<double, 3>{0, 1, 0};
  EXPECT_TRUE(set("trimStart", "40%", values).effects_to_add.empty());
  EXPECT_EQ(set("trimStart", "40%", values).writes[0].value, 0.4);
  EXPECT_EQ(writes_text(set("trimOffset", -100, values)), "trim.offset=-1.0;");
  EXPECT_EQ(writes_text(set("trimEnd", 100, values)), "trim.end=1.0;");
  EXPECT_EQ(refuse("trimEnd", 100.5, values).code, "out-of-range");
  const DesignRefusal offset = refuse("trimOffset", "-150%", values);
  EXPECT_EQ(offset.why, "trimOffset: -150% is outside -100%..100%");
  EXPECT_EQ(offset.example, "50%");

  const DesignRefusal bare = refuse("trimStart", "40", values);
  EXPECT_EQ(bare.code, "unit-needed");
  EXPECT_EQ(bare.why, "trimStart: \"40\" is a string with no unit; send the number 40 or add %");
  EXPECT_EQ(refuse("trimStart", "40px", values).why, "trimStart does not take the unit \"px\"");
  EXPECT_EQ(refuse("trimStart", true, values).why, "trimStart: expected a number or \"40%\", got true");

  EXPECT_EQ(set("trimStart", 10, shape("path")).reply["trimOrigin"], "the path's first point, along the path");
  EXPECT_EQ(set("trimStart", 10, shape("star")).reply["trimOrigin"],
            "the outline's start, as drawn; fixed while start and end change");
}

TEST(ShapeKeySetter, SolidPaintWrite) {
  ShapeDesignValues values = shape("rectangle");
  values.fill_paint = "gradient";
  EXPECT_EQ(solid_paint_write("fill", values), design_write("shape.fill.paint", "solid"));
  values.fill_paint = "solid";
  EXPECT_FALSE(solid_paint_write("fill", values));
  EXPECT_EQ(solid_paint_write("stroke", values), design_write("shape.stroke.paint", "solid"));
}

}  // namespace
}  // namespace lt::units
