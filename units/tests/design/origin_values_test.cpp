#include "lt/units/design/origin_values.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::units {
namespace {

constexpr OriginLength pct(double v) { return {OriginUnit::Percent, v}; }
constexpr OriginLength px(double v) { return {OriginUnit::Px, v}; }

TEST(ParseTransformOrigin, ReadsKeywordsLengthsAndArrays) {
  struct Case {
    Json value;
    ParsedOrigin origin;
  };
  const Case cases[] = {
      {"LEFT Top", {pct(0), pct(0)}},
      {"center", {pct(50), pct(50)}},
      {"top", {pct(50), pct(0)}},
      {"right", {pct(100), pct(50)}},
      {"25%", {pct(25), pct(50)}},
      {"20px", {px(20), pct(50)}},
      {"top left", {pct(0), pct(0)}},
      {"left top", {pct(0), pct(0)}},
      {"center left", {pct(0), pct(50)}},
      {"top center", {pct(50), pct(0)}},
      {"20px bottom", {px(20), pct(100)}},
      {"center 30px", {pct(50), px(30)}},
      {"center center", {pct(50), pct(50)}},
      {"right 25%", {pct(100), pct(25)}},
      {"50PX 50%", {px(50), pct(50)}},
      {"150% -50%", {pct(150), pct(-50)}},
      {" \u00A0left\u2003 bottom ", {pct(0), pct(100)}},
      {Json::array({20, 30}), {px(20), px(30)}},
      {Json::array({2.5, "Center"}), {px(2.5), pct(50)}},
      {Json::array({"Left", " 25% "}), {pct(0), pct(25)}},
  };
  for (const Case& c : cases) {
    const auto origin = parse_transform_origin(c.value);
    ASSERT_TRUE(origin) << c.value << ": " << origin.error().why;
    EXPECT_EQ(*origin, c.origin) << c.value;
  }
}

TEST(ParseTransformOrigin, RefusesQuotingTheWholeValue) {
  struct Case {
    Json value;
    std::string_view code;
    std::string why;
  };
  const Case cases[] = {
      {"", "bad-origin", "transformOrigin \"\" is empty"},
      {"   ", "bad-origin", "transformOrigin \"   \" is empty"},
      {Json::array(), "bad-origin", "transformOrigin [] is empty"},
      {"50% left", "bad-origin", "transformOrigin \"50% left\" puts a horizontal keyword in the vertical place"},
      {"abc left", "bad-origin", "transformOrigin \"abc left\" puts a horizontal keyword in the vertical place"},
      {"top 50%", "bad-origin", "transformOrigin \"top 50%\" puts a vertical keyword before a horizontal value"},
      {"left right", "bad-origin", "transformOrigin \"left right\" names the same axis twice"},
      {"top bottom", "bad-origin", "transformOrigin \"top bottom\" names the same axis twice"},
      {"50 50", "bad-origin", "transformOrigin \"50 50\" has a number with no unit; add px or %"},
      {"50pt 50%", "bad-origin", "transformOrigin \"50pt 50%\" does not take the unit pt"},
      {"10px 20px 30px", "reserved",
       "transformOrigin \"10px 20px 30px\" has a z value; 3D origin is reserved, not yet supported"},
      {"a b c d", "reserved", "transformOrigin \"a b c d\" has a z value; 3D origin is reserved, not yet supported"},
      {42, "bad-origin", "transformOrigin 42 must be a string like \"50% 50%\" or [x, y]"},
      {true, "bad-origin", "transformOrigin true must be a string like \"50% 50%\" or [x, y]"},
      {nullptr, "bad-origin", "transformOrigin null must be a string like \"50% 50%\" or [x, y]"},
      {Json{{"x", 1}}, "bad-origin", "transformOrigin {\"x\":1} must be a string like \"50% 50%\" or [x, y]"},
      {Json::array({"50% 50%"}), "bad-origin", "transformOrigin [\"50% 50%\"] does not take the unit % 50%"},
      {Json::array({"50 %"}), "space-in-unit", "transformOrigin: \"50 %\" has a space between the number and its unit"},
      {"abc", "bad-number", "transformOrigin: \"abc\" is not a number with a unit"},
      {Json::array({true, 1}), "bad-number", "transformOrigin: \"true\" is not a number with a unit"},
  };
  for (const Case& c : cases) {
    const auto origin = parse_transform_origin(c.value);
    ASSERT_FALSE(origin) << c.value;
    EXPECT_EQ(origin.error().code, c.code) << c.value;
    EXPECT_EQ(origin.error().why, c.why) << c.value;
  }
  const auto refusal = parse_transform_origin("").error();
  EXPECT_EQ(compact_json_text(refusal.valid),
            R"({"forms":["center","top left","50% 50%","20px 30px","left 25%"],)"
            R"("keywords":["left","center","right","top","bottom"],"units":["px","%"]})");
  EXPECT_EQ(refusal.example, "50% 50%");
  EXPECT_EQ(compact_json_text(parse_transform_origin("1px 2px 3px").error().valid), R"({"forms":["x y"]})");
}

TEST(OriginToAnchor, ConvertsWithAndWithoutABox) {
  const auto pixels = parse_transform_origin(Json::array({20, 30})).value();
  const auto no_box = origin_to_anchor(pixels, std::nullopt);
  ASSERT_FALSE(no_box);
  EXPECT_EQ(no_box.error().code, "needs-box");
  EXPECT_EQ(no_box.error().why, "transformOrigin x in px needs a box with a size; use a percentage");
  EXPECT_EQ(compact_json_text(no_box.error().valid), R"({"units":["%"]})");
  EXPECT_EQ(origin_to_anchor(pixels, OriginBoxSize{200, 100}).value(), (Anchor{-0.8, 0.4}));

  const auto flat = origin_to_anchor(parse_transform_origin("50% 20px").value(), OriginBoxSize{200, 0});
  ASSERT_FALSE(flat);
  EXPECT_EQ(flat.error().why, "transformOrigin y in px needs a box with a size; use a percentage");

  EXPECT_EQ(origin_to_anchor(parse_transform_origin("150% -50%").value(), std::nullopt).value(), (Anchor{2, 2}));
  const Anchor centre = origin_to_anchor(parse_transform_origin("center").value(), std::nullopt).value();
  EXPECT_FALSE(std::signbit(centre.x));
  EXPECT_FALSE(std::signbit(centre.y));
}

TEST(AnchorToOriginText, PrintsRoundedPercentages) {
  EXPECT_EQ(anchor_to_origin_text({0, 0}), "50% 50%");
  EXPECT_EQ(anchor_to_origin_text({-1, 1}), "0% 0%");
  EXPECT_EQ(anchor_to_origin_text({1, -1}), "100% 100%");
  EXPECT_EQ(anchor_to_origin_text({-1.0 / 3, 0}), "33.3333% 50%");
  EXPECT_EQ(anchor_to_origin_text({-1.0000000001, 0}), "0% 50%");
}

TEST(NegateWithoutMinusZero, NeverGivesMinusZero) {
  EXPECT_FALSE(std::signbit(negate_without_minus_zero(0.0)));
  EXPECT_FALSE(std::signbit(negate_without_minus_zero(-0.0)));
  EXPECT_EQ(negate_without_minus_zero(2.5), -2.5);
}

}  // namespace
}  // namespace lt::units
