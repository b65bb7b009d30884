#include "lt/units/stored/exact_numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "lt/units/stored/value_conversions.hpp"

namespace lt::units {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

StoredValueContext frame(double width, double height, bool exact = true) {
  StoredValueContext c;
  c.width = width;
  c.height = height;
  c.exact = exact;
  return c;
}

double stored_number(ConversionKind kind, double value, const StoredValueContext& c) {
  const auto stored = value_to_stored(kind, Json(value), c);
  EXPECT_TRUE(stored.has_value());
  return stored ? stored->get<double>() : std::nan("");
}

TEST(ExactConversion, PicksTheNeighbourThatReadsBack) {
  const auto c = frame(1920, 1080);
  // The plain product 57.312 does not divide back to 0.05; the step away from zero does.
  EXPECT_EQ(bits(stored_number(ConversionKind::FontSize, 0.05, c)), bits(57.312000000000005));
  // Text blur 0.7: the step toward zero of the plain product is the one that reads back.
  const double plain = ((1.16 * 0.7) * 1920.0) / 1920.0;
  const double blur = stored_number(ConversionKind::TextBlurSize, 0.7, c);
  EXPECT_EQ(bits(blur), bits(plain) - 1);
  EXPECT_EQ(bits((1920.0 * blur) / (1.16 * 1920.0)), bits(0.7));
  // A product that already reads back is kept, even when a shorter text exists.
  EXPECT_EQ(bits(stored_number(ConversionKind::Percent, 0.07, c)), bits(7.000000000000001));
}

TEST(ExactConversion, FailsWhenNoNeighbourReadsBackAndLenientModeStillConverts) {
  EXPECT_FALSE(value_to_stored(ConversionKind::Tracking, Json(0.05), frame(1920, 1080)).has_value());
  EXPECT_TRUE(value_to_stored(ConversionKind::Tracking, Json(0.05), frame(1920, 1080, false)).has_value());
}

TEST(ExactConversion, SignedZerosFollowTheReverseFormula) {
  const auto c = frame(1920, 1080);
  EXPECT_EQ(bits(stored_number(ConversionKind::OffsetY, 0.0, c)), bits(0.0));
  // -0 needs the smallest subnormal: subtracted from zero and divided by the height it underflows to -0.
  EXPECT_EQ(bits(stored_number(ConversionKind::OffsetY, -0.0, c)), bits(std::numeric_limits<double>::denorm_min()));
  EXPECT_EQ(bits(value_from_stored(ConversionKind::OffsetY, Json(0.0), c)->get<double>()), bits(0.0));
}

TEST(ExactConversion, Bt709EncodeKeepsInputsInRangeOnlyWhenExact) {
  EXPECT_EQ(*exact_bt709_encode(true, 0.01), 0.045);
  EXPECT_FALSE(exact_bt709_encode(true, 1.2).has_value());
  EXPECT_EQ(*exact_bt709_encode(false, 1.2), 1.0);
  for (const double c : {0.0, 0.5, 0.2, 1.0, 0.017, 0.75}) {
    const auto encoded = exact_bt709_encode(true, c);
    if (encoded) {
      EXPECT_EQ(bits(bt709_decode(*encoded)), bits(c)) << c;
    }
  }
}

TEST(ExactConversion, DivideFindsTheStartFrameOfALeft) {
  EXPECT_EQ(*exact_divide(true, 10.0, 4.0), 2.5);
  EXPECT_FALSE(exact_divide(true, 1.0, 0.0).has_value());  // not finite
  // Every found quotient multiplies back to the left, bit for bit.
  for (const double left : {0.1, 1.0 / 3.0, 12345.678, 7e-310}) {
    for (const double ppf : {1.0, 3.0, 0.7, 24.0}) {
      if (const auto q = exact_divide(true, left, ppf)) {
        EXPECT_EQ(bits(*q * ppf), bits(left)) << left << " / " << ppf;
      }
    }
  }
}

TEST(NumberText, ShortestPlainDecimal) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{1.0, "1"}, {0.0, "0"}, {-0.0, "-0"}, {0.5, "0.5"}, {1e-7, "0.0000001"}, {1e21, "1000000000000000000000"},
               {1.0 / 3.0, "0.3333333333333333"}, {-12.25, "-12.25"}};
  for (const auto& c : cases) EXPECT_EQ(plain_number_text(c.value), c.text);
  EXPECT_FALSE(plain_number_text(std::numeric_limits<double>::infinity()).has_value());
  const auto tiny = plain_number_text(std::numeric_limits<double>::denorm_min());
  ASSERT_TRUE(tiny.has_value());
  EXPECT_EQ(read_number_text(*tiny), std::numeric_limits<double>::denorm_min());
}

TEST(NumberText, ReadsOnlyFiniteDecimals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"1", 1.0},      {"+2.5", 2.5},       {"-0", -0.0},      {".5", 0.5},          {"5.", 5.0},
               {"1e3", 1000.0}, {"2E-2", 0.02},      {"", std::nullopt}, {".", std::nullopt},  {"1e", std::nullopt},
               {" 1", std::nullopt}, {"1 ", std::nullopt}, {"inf", std::nullopt}, {"NaN", std::nullopt},
               {"infinity", std::nullopt}, {"0x10", std::nullopt}, {"1e999", std::nullopt}, {"--1", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(read_number_text(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace lt::units
