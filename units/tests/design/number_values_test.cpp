#include "lt/units/design/number_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt::units {
namespace {

TEST(PlainNumber, SplitsTheLeadingNumber) {
  struct Case {
    std::string_view text;
    double value;
    std::string_view rest;
  };
  const Case cases[] = {
      {"12.", 12, ""},     {"12.px", 12, "px"}, {"12em", 12, "em"},       {"1e5px", 100000, "px"},
      {".5px", 0.5, "px"}, {"+3", 3, ""},       {"-2.5e-1x", -0.25, "x"}, {"2e", 2, "e"},
      {"2e+", 2, "e+"},    {"7 px", 7, " px"},  {"0012", 12, ""},
  };
  for (const Case& c : cases) {
    const auto number = parse_plain_number(c.text);
    ASSERT_TRUE(number) << c.text;
    EXPECT_EQ(number->value, c.value) << c.text;
    EXPECT_EQ(number->rest, c.rest) << c.text;
  }
  for (const std::string_view text : {"", ".", "+", "-px", "px", "inf", "nan", " 1", "e5"}) {
    EXPECT_FALSE(parse_plain_number(text)) << text;
  }
}

TEST(PlainNumber, OverflowIsInfiniteAndUnderflowIsZero) {
  EXPECT_EQ(parse_plain_number("1e999")->value, INFINITY);
  EXPECT_EQ(parse_plain_number("-1e999")->value, -INFINITY);
  EXPECT_EQ(parse_plain_number("1e-999")->value, 0.0);
  EXPECT_EQ(parse_plain_number("0.000e999")->value, 0.0);
  EXPECT_TRUE(std::signbit(parse_plain_number("-0")->value));
  EXPECT_FALSE(read_decimal_text("1e999"));
  EXPECT_FALSE(read_decimal_text("1x"));
  EXPECT_EQ(read_decimal_text("-1.5"), -1.5);
}

TEST(ParseLength, ReadsUnitsAndBareNumbers) {
  struct Case {
    Json value;
    LengthUnit unit;
    double number;
  };
  const Case cases[] = {
      {" 120px ", LengthUnit::Px, 120}, {"120PX", LengthUnit::Px, 120},    {"120Px", LengthUnit::Px, 120},
      {"12pt", LengthUnit::Px, 16},     {12, LengthUnit::Px, 12},          {"12.px", LengthUnit::Px, 12},
      {".5px", LengthUnit::Px, 0.5},    {"1e5px", LengthUnit::Px, 100000}, {"50%", LengthUnit::Percent, 50},
  };
  for (const Case& c : cases) {
    const auto length = parse_length(c.value, "x");
    ASSERT_TRUE(length) << c.value << ": " << length.error().why;
    EXPECT_EQ(length->unit, c.unit) << c.value;
    EXPECT_EQ(length->value, c.number) << c.value;
  }
  const auto minus_zero = parse_length("-0px", "x");
  ASSERT_TRUE(minus_zero);
  EXPECT_TRUE(std::signbit(minus_zero->value));
  EXPECT_EQ(resolve_length({LengthUnit::Percent, 50}, 1920), 960);
}

TEST(ParseLength, RefusesWithCodeSentenceAndExample) {
  struct Case {
    Json value;
    std::string_view code;
    std::string why;
    Json example;
  };
  const Case cases[] = {
      {"12 px", "space-in-unit", "width: \"12 px\" has a space between the number and its unit", "12px"},
      {"12\tpx", "space-in-unit", "width: \"12\\tpx\" has a space between the number and its unit", "12px"},
      {"12 PX", "space-in-unit", "width: \"12 PX\" has a space between the number and its unit", "12PX"},
      {"12", "unit-needed", "width: \"12\" is a string with no unit; send the number 12 or add a unit", "120px"},
      {"", "bad-number", "width: \"\" is not a number with a unit", "120px"},
      {"px", "bad-number", "width: \"px\" is not a number with a unit", "120px"},
      {".", "bad-number", "width: \".\" is not a number with a unit", "120px"},
      {"-px", "bad-number", "width: \"-px\" is not a number with a unit", "120px"},
      {"1e999px", "bad-number", "width: \"1e999px\" is not a number with a unit", "120px"},
      {"inf", "bad-number", "width: \"inf\" is not a number with a unit", "120px"},
      {"12em", "bad-unit", "width does not take the unit \"em\"", "120px"},
      {"2e", "bad-unit", "width does not take the unit \"e\"", "120px"},
      {true, "bad-number", "width: expected a number or a string with a unit, got true", "120px"},
      {nullptr, "bad-number", "width: expected a number or a string with a unit, got null", "120px"},
      {Json::array({1}), "bad-number", "width: expected a number or a string with a unit, got [1]", "120px"},
      {Json::object(), "bad-number", "width: expected a number or a string with a unit, got {}", "120px"},
      {std::numeric_limits<double>::infinity(), "bad-number", "width: \"inf\" is not a number with a unit", "120px"},
  };
  for (const Case& c : cases) {
    const auto length = parse_length(c.value, "width");
    ASSERT_FALSE(length) << c.value;
    EXPECT_EQ(length.error().code, c.code) << c.value;
    EXPECT_EQ(length.error().why, c.why) << c.value;
    EXPECT_EQ(length.error().example, c.example) << c.value;
  }
  const auto unit_needed = parse_length("12", "width").error();
  EXPECT_EQ(compact_json_text(unit_needed.valid), R"({"units":["px","pt","%"],"number":"uses the default unit"})");
  EXPECT_EQ(compact_json_text(parse_length("12em", "width").error().valid), R"({"units":["px","pt","%"]})");
  EXPECT_EQ(compact_json_text(parse_length("12 px", "width").error().valid),
            R"({"form":"<number><unit> with no space"})");
}

TEST(ParseLength, QuotesControlCharactersAndQuotes) {
  const auto refusal = parse_length("a\"b\\\x01", "x").error();
  EXPECT_EQ(refusal.why, "x: \"a\\\"b\\\\\\u{1}\" is not a number with a unit");
}

TEST(ParsePercentAndAngle, ConvertTheirUnits) {
  EXPECT_EQ(parse_percent("50%", "opacity").value(), 0.5);
  EXPECT_EQ(parse_percent(0.5, "opacity").value(), 0.5);
  EXPECT_EQ(parse_percent("1e2%", "opacity").value(), 1.0);
  EXPECT_EQ(parse_percent("50px", "opacity").error().code, "bad-unit");
  EXPECT_EQ(compact_json_text(parse_percent("1.2", "scale").error().valid),
            R"({"units":["%"],"number":"uses the default unit"})");
  EXPECT_EQ(parse_percent("1.2", "scale").error().example, "120%");

  EXPECT_EQ(parse_angle("90\u00B0", "rotate").value(), 90);
  EXPECT_EQ(parse_angle("90deg", "rotate").value(), 90);
  EXPECT_EQ(parse_angle("0.25turn", "rotate").value(), 90);
  EXPECT_EQ(parse_angle("1rad", "rotate").value(), 57.29577951308232);
  EXPECT_EQ(parse_angle("100grad", "rotate").value(), 90);
  EXPECT_EQ(parse_angle(30, "rotate").value(), 30);
  const auto refusal = parse_angle("1px", "rotate").error();
  EXPECT_EQ(compact_json_text(refusal.valid), R"({"units":["deg","turn","rad","grad"]})");
  EXPECT_EQ(refusal.example, "45deg");
}

TEST(NumberWriters, RoundHalvesAwayAndNeverWriteMinusZero) {
  EXPECT_FALSE(std::signbit(round_to_decimals(-0.0000001, 6)));
  EXPECT_EQ(round_to_decimals(-0.0000001, 6), 0.0);
  EXPECT_EQ(round_to_decimals(2.5, 0), 3);
  EXPECT_EQ(round_to_decimals(-2.5, 0), -3);
  EXPECT_EQ(round_to_decimals(1e300, 6), 1e300);
  EXPECT_TRUE(std::isnan(round_to_decimals(NAN, 6)));
  EXPECT_EQ(percent_text(12.5), "12.5%");
  EXPECT_EQ(percent_text(100), "100%");
  EXPECT_EQ(percent_text(33.333333), "33.3333%");
  EXPECT_EQ(percent_text(-0.00001), "0%");
  EXPECT_EQ(percent_text(0.0001), "0.0001%");
}

}  // namespace
}  // namespace lt::units
