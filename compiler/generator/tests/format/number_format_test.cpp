#include "lt/fusion/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt::fusion {
namespace {

struct NumberCase {
  double input;
  const char* text;
};

TEST(FusionFloat, WritesAVisibleFloatAndExponentsOutsideThePlainRange) {
  const NumberCase cases[] = {
      {1, "1.0"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {1920, "1920.0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000012345, "1.2345e-05"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {1e100, "1e+100"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {-1e-7, "-1e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fusion_float(c.input), c.text) << c.input;
}

TEST(FusionNumber, WholeNumbersAsIntegersOthersRoundedToSixDecimals) {
  const NumberCase cases[] = {
      {1920, "1920"},
      {-3, "-3"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {1.0 / 3.0, "0.333333"},
      {2.0000004, "2.0"},
      {99.9999996, "100.0"},
      {0.0000001, "0.0"},
      {-0.0000001, "-0.0"},
      {0.00005, "5e-05"},
      {0.0001234, "0.000123"},
      {123456.7891234, "123456.789123"},
      {1e19, "1e+19"},
      {1.5e19, "1.5e+19"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fusion_number(c.input), c.text) << c.input;
}

TEST(FusionValue, WritesEachJsonKind) {
  EXPECT_EQ(format_fusion_value(Json(nullptr)), "None");
  EXPECT_EQ(format_fusion_value(Json(true)), "True");
  EXPECT_EQ(format_fusion_value(Json(false)), "False");
  EXPECT_EQ(format_fusion_value(Json(3)), "3");
  EXPECT_EQ(format_fusion_value(Json(-7)), "-7");
  EXPECT_EQ(format_fusion_value(Json(3.0)), "3.0");
  EXPECT_EQ(format_fusion_value(Json::parse("[1,2.5]")), "[1,2.5]");
  EXPECT_EQ(format_fusion_value(Json::parse(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
  EXPECT_EQ(format_fusion_value(Json("a\"b\\c")), "a\"b\\c");
}

TEST(FusionValue, NumericInputsNeverTakePayloadText) {
  EXPECT_EQ(format_fusion_numeric_value(Json("1) os.exit(("), 0.5), "0.5");
  EXPECT_EQ(format_fusion_numeric_value(Json(nullptr), 2), "2");
  EXPECT_EQ(format_fusion_numeric_value(Json(4), 2), "4");
  EXPECT_EQ(format_fusion_numeric_value(Json(true), 2), "True");
}

TEST(FusionQuoting, EscapesEveryCharacterThatCouldEndOrBreakAString) {
  EXPECT_EQ(quote_fusion_text("plain"), "\"plain\"");
  EXPECT_EQ(quote_fusion_text("C:\\media\\\"a\".mov"), R"("C:\\media\\\"a\".mov")");
  EXPECT_EQ(quote_fusion_text("a\r\nb\tc"), R"("a\r\nb\tc")");
  EXPECT_EQ(quote_fusion_text(std::string("x\x01y\x7f", 4)), R"("x\001y\127")");
  EXPECT_EQ(quote_fusion_text(std::string("\0"
                                          "1",
                                          2)),
            R"("\0001")");
  EXPECT_EQ(quote_fusion_text("é"), "\"é\"");
}

TEST(FusionNames, OnlyAsciiLettersDigitsAndUnderscore) {
  EXPECT_TRUE(is_fusion_name("Merge_12"));
  EXPECT_FALSE(is_fusion_name(""));
  EXPECT_FALSE(is_fusion_name("a-b"));
  EXPECT_FALSE(is_fusion_name("a.b"));
  EXPECT_FALSE(is_fusion_name("é"));
  EXPECT_EQ(keep_fusion_name_chars("clip-1 \"é\".x_2"), "clip1x_2");
}

TEST(PlainDecimal, NoExponentAndNoFractionForWholeNumbers) {
  EXPECT_EQ(plain_decimal_text(12.0), "12");
  EXPECT_EQ(plain_decimal_text(12.5), "12.5");
  EXPECT_EQ(plain_decimal_text(1e20), "100000000000000000000");
}

}  // namespace
}  // namespace lt::fusion
