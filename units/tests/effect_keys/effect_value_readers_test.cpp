#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"
#include "lt/units/effect_keys/effect_value_readers.hpp"

namespace lt::units {
namespace {

using testing::json_of;

TEST(EffectKeyTable, IndexNameAndKind) {
  EXPECT_EQ(effect_key_index("dropShadow"), 1);
  EXPECT_EQ(effect_key_index("feather"), 22);
  for (const char* name : {"Blur", "blur ", "", "drop-shadow"}) EXPECT_EQ(effect_key_index(name), kNoEffectKey) << name;
  EXPECT_EQ(effect_key_name(0), "blur");
  EXPECT_EQ(effect_key_name(21), "clipPath");
  for (const std::uint8_t index : {22, 200, 255}) EXPECT_EQ(effect_key_name(index), "feather");
  for (std::uint8_t i = 0; i <= 22; ++i) EXPECT_EQ(effect_key_index(effect_key_name(i)), i);
  EXPECT_EQ(effect_kind_name("zoomBlur"), "zoomblur");
  EXPECT_EQ(effect_kind_name("dropShadow"), "shadow");
  for (const char* name : {"brightness", "mask", "feather", "nothing", "Blur"}) {
    EXPECT_EQ(effect_kind_name(name), "colour") << name;
  }
  EXPECT_EQ(effect_kind_id(EffectValue{effects::Contrast{}}), "colour");
  EXPECT_EQ(effect_kind_id(EffectValue{effects::DirectionalBlur{}}), "dirblur");
}

TEST(SplitValueParts, SeparatorsOutsideParentheses) {
  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(split_value_parts("0 4px 12px rgba(0, 0, 0, 0.5)"), (Parts{"0", "4px", "12px", "rgba(0, 0, 0, 0.5)"}));
  EXPECT_EQ(split_value_parts("a,,b"), (Parts{"a", "b"}));
  EXPECT_EQ(split_value_parts(" , ,\t"), Parts{});
  EXPECT_EQ(split_value_parts("a) b (c d"), (Parts{"a)", "b", "(c", "d"}));
  EXPECT_EQ(split_value_parts("a\u00A0b\u3000c"), (Parts{"a", "b", "c"}));
}

TEST(ReadPxLength, UnitsAndRefusals) {
  for (const char* text : {"12", "\"12\"", "\"12px\"", "\"12PX\"", "\"9pt\""}) {
    EXPECT_EQ(read_px_length(json_of(text), "blur").value(), 12) << text;
  }
  EXPECT_EQ(read_px_length("-4", "x").value(), -4);
  const auto percent = read_px_length("25%", "glow radius");
  EXPECT_EQ(percent.error().code, "bad-unit");
  EXPECT_EQ(percent.error().why, "glow radius does not take %: a blur radius, a shadow offset and a glow radius are px");
  EXPECT_EQ(compact_json_text(percent.error().valid), R"({"units":["px","pt"]})");
  EXPECT_EQ(percent.error().example, "8px");
  EXPECT_EQ(read_px_length("12 px", "blur").error().code, "space-in-unit");
  EXPECT_EQ(read_px_length("12em", "blur").error().code, "bad-unit");
  EXPECT_EQ(read_px_length(true, "blur").error().code, "bad-number");
  // No reader gives a number that is not finite.
  for (const char* text : {"1e400", "inf", "nan", "infinity", "1.5e308pt"}) {
    EXPECT_FALSE(read_px_length(text, "blur")) << text;
  }
}

TEST(ReadLengthPart, PercentOfReference) {
  EXPECT_EQ(read_length_part("50%", 300, "clipPath inset").value(), 150);
  EXPECT_EQ(read_length_part("20", 300, "x").value(), 20);
  EXPECT_EQ(read_length_part("1em", 300, "clipPath inset").error().code, "bad-unit");
}

TEST(ReadLevelValue, NumbersAndPercentages) {
  struct Case {
    Json value;
    double expected;
  };
  for (const Case& c : {Case{128, 128.0 / 255}, Case{"128", 128.0 / 255}, Case{"50%", 0.5}, Case{" 50% ", 0.5},
                        Case{"100%", 1}, Case{255, 1}, Case{300, 300.0 / 255}, Case{-10, -10.0 / 255}}) {
    EXPECT_EQ(read_level_value(c.value, "range").value(), c.expected) << c.value;
  }
  for (const Json& bad : {Json("50 %"), Json("50px"), Json("abc"), Json(nullptr), Json("1e400")}) {
    EXPECT_EQ(read_level_value(bad, "range").error().code, "bad-value") << bad;
  }
  EXPECT_EQ(read_level_value(true, "input black").error().why,
            "levels: input black true is not a level (0-255 or a percentage)");
  EXPECT_EQ(read_level_value("x\"y", "range").error().why,
            "levels: range \"x\\\"y\" is not a level (0-255 or a percentage)");
}

TEST(ReadPlainNumberValue, TrimmedTextOrNumber) {
  const Json valid = {{"form", "f"}};
  EXPECT_EQ(read_plain_number_value(" 7 ", "displace seed", valid, "e").value(), 7);
  EXPECT_EQ(read_plain_number_value(2.5, "displace seed", valid, "e").value(), 2.5);
  const auto refused = read_plain_number_value(true, "displace seed", valid, "e");
  EXPECT_EQ(refused.error().why, "displace seed: expected a plain number, got true");
  EXPECT_EQ(refused.error().valid, valid);
  EXPECT_FALSE(read_plain_number_value("7px", "displace seed", valid, "e"));
  EXPECT_FALSE(read_plain_number_value("inf", "displace seed", valid, "e"));
}

TEST(EffectOutOfRange, RefusalShape) {
  const DesignRefusal refusal = effect_out_of_range("blur", "-3px", "0px", "115px", "12px");
  EXPECT_EQ(refusal.code, "out-of-range");
  EXPECT_EQ(refusal.why, "blur: -3px is outside 0px..115px");
  EXPECT_EQ(compact_json_text(refusal.valid), R"({"range":["0px","115px"]})");
}

TEST(ReadEffectValue, DispatchAndNone) {
  for (const char* text : {"12", "\"12\"", "\"12px\"", "\"9pt\""}) {
    EXPECT_EQ(testing::value_of<effects::Blur>(read_effect_value(0, json_of(text))).radius, 12) << text;
  }
  const DesignRefusal percent = testing::refusal_of(read_effect_value(0, "50%"));
  EXPECT_EQ(percent.code, "bad-unit");
  EXPECT_TRUE(percent.why.starts_with("blur does not take %"));
  // none in any letter case with white space around it, for every typed key.
  for (std::uint8_t index = 0; index < kEffectKindCount; ++index) {
    for (const char* none : {"none", "  None\n", "NONE"}) {
      EXPECT_TRUE(testing::is_none(read_effect_value(index, none))) << int(index) << none;
    }
  }
  EXPECT_FALSE(testing::is_none(read_effect_value(0, nullptr)));
  for (const std::uint8_t index : {18, 19, 20, 255}) {
    EXPECT_TRUE(testing::is_none(read_effect_value(index, "blur(2px)"))) << int(index);
  }
  EXPECT_EQ(testing::value_of<effects::Brightness>(read_effect_value(16, "120%")).factor, 1.2);
  EXPECT_EQ(testing::value_of<effects::Contrast>(read_effect_value(17, 1.5)).factor, 1.5);
}

TEST(BrightnessOrContrast, FactorForms) {
  EXPECT_EQ(testing::value_of<effects::Brightness>(parse_brightness_or_contrast(1.2, "brightness")).factor, 1.2);
  EXPECT_EQ(testing::value_of<effects::Brightness>(parse_brightness_or_contrast("1.2", "brightness")).factor, 1.2);
  EXPECT_EQ(testing::value_of<effects::Brightness>(parse_brightness_or_contrast("120%", "brightness")).factor, 1.2);
  EXPECT_EQ(testing::value_of<effects::Brightness>(parse_brightness_or_contrast(120, "brightness")).factor, 120);
  EXPECT_EQ(testing::value_of<effects::Contrast>(parse_brightness_or_contrast(1.2, "anything")).factor, 1.2);
  EXPECT_EQ(testing::refusal_of(parse_brightness_or_contrast(" 1.2", "brightness")).code, "unit-needed");
  const DesignRefusal boolean = testing::refusal_of(parse_brightness_or_contrast(true, "contrast"));
  EXPECT_EQ(boolean.code, "bad-number");
  EXPECT_EQ(boolean.why, "contrast: expected a number or a string with a unit, got true");
  for (const char* text : {"inf", "nan", "1e400", "1e400%"}) {
    EXPECT_FALSE(parse_brightness_or_contrast(text, "brightness")) << text;
  }
}

}  // namespace
}  // namespace lt::units
