#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/filter_list.hpp"
#include "lt/units/effect_keys/mask_blend_values.hpp"

namespace lt::units {
namespace {

using testing::json_of;

TEST(FilterList, ValuesInOrder) {
  const auto list = parse_filter_list("blur(12px) drop-shadow(0 4px 8px #0008) brightness(1.2)");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(std::get<effects::Blur>((*list)[0]).radius, 12);
  EXPECT_EQ(std::get<effects::DropShadow>((*list)[1]).y, 4);
  EXPECT_EQ(std::get<effects::Brightness>((*list)[2]).factor, 1.2);
  for (const char* empty : {"none", "", "   ", "NONE"}) EXPECT_TRUE(parse_filter_list(empty)->empty()) << empty;
  const auto none_skipped = parse_filter_list("blur(none) brightness(1.2)");
  ASSERT_EQ(none_skipped->size(), 1u);
  EXPECT_EQ(std::get<effects::Blur>(parse_filter_list("BLUR(2PX)")->at(0)).radius, 2);
  EXPECT_EQ(std::get<effects::DropShadow>(parse_filter_list("drop-shadow(0 4px rgba(0, 0, 0, 0.5))")->at(0)).color.alpha,
            0.5);
  EXPECT_EQ(parse_filter_list("blur(1px)blur(2px)")->size(), 2u);
  EXPECT_EQ(std::get<effects::Pixelate>(parse_filter_list("pixelate(16px)")->at(0)).size, 16);
}

TEST(FilterList, HueSaturationFunctions) {
  const auto hue_of = [](const char* text) { return std::get<effects::HueSaturation>(parse_filter_list(text)->at(0)); };
  EXPECT_EQ(hue_of("grayscale(25%)").saturation, 0.75);
  EXPECT_EQ(hue_of("saturate(0)").saturation, 0);
  EXPECT_EQ(hue_of("saturate(250%)").saturation, 2.5);
  EXPECT_EQ(hue_of("hue-rotate(0.5turn)").hue, 180);
  EXPECT_EQ(hue_of("hue-rotate(190deg)").hue, -170);
  EXPECT_EQ(hue_of("hue-rotate(540)").hue, 180);
  for (const char* text : {"grayscale(1.5)", "grayscale(-0.1)"}) {
    const auto refusal = parse_filter_list(text).error();
    EXPECT_EQ(refusal.code, "out-of-range") << text;
    EXPECT_EQ(refusal.example, "grayscale(1)");
  }
  EXPECT_EQ(parse_filter_list("grayscale(1.5)").error().why, "grayscale: 1.5 is outside 0..1");
}

TEST(FilterList, Refusals) {
  struct Case {
    Json value;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {42, "bad-value", "filter: expected a string like \"blur(12px)\", got 42"},
      {"blur(2px", "bad-value", "filter: a ( is not closed in \"blur(2px\""},
      {"blur(2px) glowing", "bad-value", "filter: \"glowing\" is not a function call"},
      {"blur(1px),blur(2px)", "bad-value", "filter: ,blur() is not a function this build knows"},
      {"foo(1)", "bad-value", "filter: foo() is not a function this build knows"},
      {"blur(50%)", "bad-unit", nullptr},
      {"invert(1)", "unsupported", nullptr},
      {"sepia(1)", "unsupported", nullptr},
      {"url(#f)", "unsupported", "url is not supported: SVG filters are not supported; use blur, drop-shadow, glow, "
                                 "brightness or contrast"},
      {"opacity(0.5)", "unsupported", nullptr},
      {"backdrop-filter(blur(2px))", "unsupported", nullptr},
  };
  for (const Case& c : cases) {
    const auto list = parse_filter_list(c.value);
    ASSERT_FALSE(list) << c.value;
    EXPECT_EQ(list.error().code, c.code) << c.value;
    if (c.why != nullptr) {
      EXPECT_EQ(list.error().why, c.why);
    }
  }
  EXPECT_EQ(parse_filter_list(42).error().valid["functions"].size(), 20u);
  EXPECT_EQ(parse_filter_list("blur(2px").error().valid, Json::object());
}

TEST(ParseMask, ReferencesAndRefusals) {
  for (const char* text : {"clip_7", "url(#clip_7)", "url('#clip_7')", "url(\"clip_7\")", "  #clip_7 ", "##clip_7"}) {
    const auto mask = parse_mask(text);
    ASSERT_TRUE(mask && *mask) << text;
    EXPECT_EQ(**mask, (MaskReference{"clip_7", std::nullopt})) << text;
  }
  EXPECT_EQ((*parse_mask("url(#clip_7"))->id, "url(#clip_7");
  EXPECT_EQ((*parse_mask("URL(#clip_7)"))->id, "URL(#clip_7)");
  for (const char* none : {"none", " none\n", "None"}) EXPECT_FALSE(*parse_mask(none)) << none;
  EXPECT_EQ(**parse_mask(json_of(R"({"ref": "#clip_9", "invert": true})")), (MaskReference{"clip_9", true}));
  EXPECT_EQ(**parse_mask(json_of(R"({"id": "clip_9"})")), (MaskReference{"clip_9", std::nullopt}));
  EXPECT_EQ((*parse_mask(json_of(R"({"ref": "#"})")))->id, "");
  EXPECT_EQ(parse_mask("  ").error().why, "mask: expected an object id, \"none\" or {ref, invert}, got \"  \"");
  EXPECT_EQ(parse_mask(7).error().why, "mask: expected an object id, \"none\" or {ref, invert}, got 7");
  EXPECT_EQ(parse_mask(json_of(R"({"ref": 7, "id": "clip_9"})")).error().why,
            "mask: an object needs a ref (the mask object's id)");
  const auto invert = parse_mask(json_of(R"({"ref": "clip_9", "invert": "yes"})"));
  EXPECT_EQ(invert.error().why, "mask: invert is true or false");
  EXPECT_EQ(invert.error().valid, Json::object());
}

TEST(BlendModes, ParseAndNameBack) {
  EXPECT_EQ(parse_blend_mode(" Soft_Light ").value(), "Soft Light");
  EXPECT_EQ(parse_blend_mode("HARD LIGHT").value(), "Hard Light");
  EXPECT_EQ(parse_blend_mode("color-dodge").value(), "Color Dodge");
  for (const Json& bad : {Json("soft  light"), Json("none"), Json("plus-lighter"), Json("colour"), Json(3), Json("")}) {
    EXPECT_FALSE(parse_blend_mode(bad)) << bad;
  }
  const auto refusal = parse_blend_mode(3).error();
  EXPECT_EQ(refusal.why, "mixBlendMode: 3 is not one of the 16 modes");
  EXPECT_EQ(parse_blend_mode("").error().why, "mixBlendMode: \"\" is not one of the 16 modes");
  EXPECT_EQ(compact_json_text(refusal.valid["unsupported"]), R"(["plus-lighter","plus-darker"])");
  ASSERT_EQ(refusal.valid["values"].size(), 16u);
  EXPECT_EQ(blend_css_name("COLOR BURN"), "color-burn");
  for (const char* other : {"Soft-Light", "", "Normal ", "soft_light"}) EXPECT_EQ(blend_css_name(other), "normal");
  for (const Json& keyword : refusal.valid["values"]) {
    EXPECT_EQ(blend_css_name(parse_blend_mode(keyword).value()), keyword.get<std::string>());
  }
}

}  // namespace
}  // namespace lt::units
