#include "lt/units/text_keys/text_key_reading.hpp"

#include <gtest/gtest.h>

#include "lt/units/text_keys/text_origin.hpp"

namespace lt::units {
namespace {

ObjectDesignValues text_values() {
  ObjectDesignValues values;
  values.has_box = true;
  values.box_size = {400, 100};
  values.frame_size = {1920, 1080};
  values.text_offset = DesignVec2{0, 0};
  values.text = TextDesignState{};
  values.text->measured = true;
  values.text->family = "Inter";
  values.text->resolved_family = "Inter";
  values.text->resolved_style = "Regular";
  values.text->lines = {"Hello"};
  return values;
}

TEST(ReadTextKeys, ConvertsTheStoredTextModel) {
  const ObjectDesignValues values = text_values();
  EXPECT_EQ(compact_json_text(read_text_keys(values)),
            R"({"fontSize":91.6992,"lineHeight":1.340034,"lineHeightPx":122.88,"letterSpacing":0.0,)"
            R"("fontFamily":"Inter","fontWeight":400,"fontStyle":"normal","textAlign":"center",)"
            R"("verticalAlign":"middle","whiteSpace":"nowrap","overflow":"visible",)"
            R"("face":{"family":"Inter","style":"Regular","substituted":false},"lines":["Hello"]})");
}

TEST(ReadTextKeys, UnmeasuredZeroAndNonTextObjects) {
  ObjectDesignValues values = text_values();
  values.text->measured = false;
  values.text->tracking = 1 - 1e-18;
  Json keys = read_text_keys(values);
  EXPECT_FALSE(keys.contains("fontSize"));
  EXPECT_EQ(compact_json_text(keys["letterSpacing"]), "0.0");
  values.text->measured = true;
  values.text->text_size = 0;
  keys = read_text_keys(values);
  EXPECT_EQ(keys["fontSize"], 0.0);
  EXPECT_TRUE(keys["lineHeight"].is_null());
  values.text->align = "justify";
  values.text->v_align = "bottom";
  values.text->italic = true;
  values.text->paragraphs = true;
  values.text->clip_to_box = true;
  keys = read_text_keys(values);
  EXPECT_EQ(keys["textAlign"], "justify");
  EXPECT_EQ(keys["verticalAlign"], "bottom");
  EXPECT_EQ(keys["fontStyle"], "italic");
  EXPECT_EQ(keys["whiteSpace"], "normal");
  EXPECT_EQ(keys["overflow"], "hidden");

  values.text.reset();
  EXPECT_EQ(read_text_keys(values), Json::object());
}

TEST(ReadTextKeys, InkBoxFromTheDesignPosition) {
  ObjectDesignValues values = text_values();
  values.text->ink = TextInkMeasurement{300, 60, 4, -2};
  EXPECT_EQ(compact_json_text(read_text_keys(values)["inkBox"]),
            R"({"x":814.0,"y":508.0,"width":300.0,"height":60.0})");
}

TEST(TextOrigin, RoundTripsOnTheTextBlock) {
  ObjectDesignValues values = text_values();
  values.text_offset = DesignVec2{10, -5};
  values.text_block_size = DesignVec2{300, 80};
  for (const char* origin : {"50% 50%", "0% 0%", "12.5% 33.3333%"}) {
    const auto parsed = parse_transform_origin(origin).value();
    const auto anchor = text_transform_origin_to_anchor(parsed, values).value();
    EXPECT_EQ(text_anchor_to_transform_origin(anchor, values), origin);
  }
  values.box_size = {0, 100};
  EXPECT_FALSE(text_anchor_to_transform_origin({0, 0}, values));
  values.text_block_size.reset();
  values.has_box = false;
  EXPECT_EQ(text_transform_origin_to_anchor(parse_transform_origin("0px 0px").value(), values).error().why,
            "transformOrigin x in px needs a box with a size; use a percentage");
}

}  // namespace
}  // namespace lt::units
