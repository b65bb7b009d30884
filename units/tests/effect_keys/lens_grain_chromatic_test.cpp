#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

using testing::json_of;
using testing::refusal_of;
using testing::value_of;
using testing::expect_refusals;

TEST(ParseLens, AcceptedForms) {
  struct Case {
    const char* json;
    effects::Lens expected;
  };
  const Case cases[] = {
      {R"("50% 300px 50% 50%")", {0.5, 300, 0.5, 0.5}}, {R"("0.3 200px 0.25 0.75")", {0.3, 200, 0.25, 0.75}},
      {R"("80% 400px")", {0.8, 400, 0.5, 0.5}},         {R"("300px")", {0.5, 300, 0.5, 0.5}},
      {R"("9pt")", {0.5, 12, 0.5, 0.5}},                {R"("-20%")", {-0.2, 300, 0.5, 0.5}},
      {R"("300PX")", {0.5, 300, 0.5, 0.5}},             {"0.7", {0.7, 300, 0.5, 0.5}},
      {"70", {70, 300, 0.5, 0.5}},                      {R"({"x": "25%", "y": 0.75})", {0.5, 300, 0.25, 0.75}},
      {R"({"radius": 150})", {0.5, 150, 0.5, 0.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of<effects::Lens>(parse_lens(json_of(c.json))), c.expected) << c.json;
}

TEST(ParseLens, Refusals) {
  expect_refusals(parse_lens,
                  {{R"("400px 80%")", "bad-value", "lens: \"400px\" is not a number or a percentage"},
                   {R"("5em")", "bad-value", "lens: \"5em\" is not a number or a percentage"},
                   {R"("1 2 3")", "bad-value",
                    "lens: \"1 2 3\" is not a strength, a radius, or both with a centre (x y)"},
                   {R"("")", "bad-value", "lens: \"\" is not a strength, a radius, or both with a centre (x y)"},
                   {R"("0.5 50%")", "bad-unit", nullptr},
                   {R"({"zoom": 1, "radius": "5%"})", "bad-value", "lens: zoom is not a lens setting"},
                   {"[]", "bad-value", "lens: expected \"50% 300px 50% 50%\" or an object, got []"}});
}

TEST(ParseGrain, AcceptedForms) {
  struct Case {
    const char* json;
    effects::Grain expected;
  };
  const Case cases[] = {
      {R"("0.25 1.5px")", {true, 0.25, 1.5, 0.3, 0.25, 1}},
      {R"("40% 2px held seed=7 softness=50% colour=0")", {false, 0.4, 2, 0.5, 0, 7}},
      {R"("HELD 0.3")", {false, 0.3, 1.5, 0.3, 0.25, 1}},
      {R"("Seed=12 size=2PX")", {true, 0.25, 2, 0.3, 0.25, 12}},
      {R"("2PX")", {true, 0.25, 2, 0.3, 0.25, 1}},
      {R"("")", {}},
      {R"("amount=0.3 0.5")", {true, 0.5, 1.5, 0.3, 0.25, 1}},
      {"0.5", {true, 0.5, 1.5, 0.3, 0.25, 1}},
      {R"({"strength": 0.4, "color": "20%"})", {true, 0.4, 1.5, 0.3, 0.2, 1}},
      {R"({"seed": 2.5, "animated": false})", {false, 0.25, 1.5, 0.3, 0.25, 2.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of<effects::Grain>(parse_grain(json_of(c.json))), c.expected) << c.json;
}

TEST(ParseGrain, Refusals) {
  expect_refusals(parse_grain, {{R"("seed=abc")", "bad-value", "grain: seed \"abc\" is not a number"},
                                {R"("seed=inf")", "bad-value", "grain: seed \"inf\" is not a number"},
                                {R"("strength=0.3")", "bad-value", "grain: strength= is not a grain setting"},
                                {R"("0.3 0.4")", "bad-value", "grain: \"0.4\" is not understood"},
                                {R"("fine")", "bad-number", nullptr},
                                {R"({"seed": "7"})", "bad-value", "grain: seed is a whole number"},
                                {R"({"animated": "no"})", "bad-value", "grain: animated is true or false"},
                                {R"({"speed": 1, "seed": "x"})", "bad-value", "grain: speed is not a grain setting"},
                                {"true", "bad-value", "grain: expected \"0.25 1.5px\" or an object, got true"}});
}

TEST(ParseChromatic, AcceptedForms) {
  effects::Chromatic full;
  full.falloff = 0.3;
  full.invert = true;
  EXPECT_EQ(value_of<effects::Chromatic>(
                parse_chromatic("4px 50% 50% red=100% green=0% blue=-100% falloff=30% invert")),
            full);
  effects::Chromatic linear;
  linear.amount = 6;
  linear.linear = true;
  linear.angle = 30;
  EXPECT_EQ(value_of<effects::Chromatic>(parse_chromatic("6px linear angle=30deg")), linear);
  EXPECT_EQ(value_of<effects::Chromatic>(parse_chromatic("4px")), effects::Chromatic{});
  EXPECT_EQ(value_of<effects::Chromatic>(parse_chromatic(4)), effects::Chromatic{});
  const auto mixed = value_of<effects::Chromatic>(parse_chromatic("INVERT Linear RED=50% 2px invert=off"));
  EXPECT_EQ(mixed.red, 0.5);
  EXPECT_TRUE(mixed.linear);
  EXPECT_FALSE(mixed.invert);
  EXPECT_EQ(value_of<effects::Chromatic>(parse_chromatic("2px red=50")).red, 50);
  EXPECT_TRUE(value_of<effects::Chromatic>(parse_chromatic(json_of(R"({"invert": 0.7})"))).invert);
  EXPECT_FALSE(value_of<effects::Chromatic>(parse_chromatic(json_of(R"({"invert": 0.5})"))).invert);
  const auto object = value_of<effects::Chromatic>(parse_chromatic(json_of(R"({"amount": "5px", "mode": "linear", "angle": 30})")));
  EXPECT_EQ(object.amount, 5);
  EXPECT_TRUE(object.linear);
  EXPECT_EQ(object.angle, 30);
}

TEST(ParseChromatic, Refusals) {
  expect_refusals(
      parse_chromatic,
      {{R"("4px angle=30")", "unit-needed", nullptr},
       {R"("4px 50%")", "bad-value", "chromatic: \"4px 50%\" is not an amount or an amount and a centre (x y)"},
       {R"("")", "bad-value", "chromatic: \"\" is not an amount or an amount and a centre (x y)"},
       {R"("red=50%")", "bad-value", "chromatic: \"red=50%\" is not an amount or an amount and a centre (x y)"},
       {R"("4px x=0.3")", "bad-value", "chromatic: x is not a chromatic setting"},
       {R"("4px AMOUNT=4px")", "bad-value", "chromatic: amount is not a chromatic setting"},
       {R"("4px red=half")", "bad-value", "chromatic: \"half\" is not a number or a percentage"},
       {R"("4px invert=maybe")", "bad-value", "chromatic invert: expected true or false, got \"maybe\""},
       {R"("4px mode=spiral")", "bad-value", "chromatic mode: expected \"radial\" or \"linear\", got \"spiral\""},
       {R"("50% 50% 4px")", "bad-unit", nullptr},
       {R"({"Amount": 4})", "bad-value", "chromatic: Amount is not a chromatic setting"},
       {R"({"centre": 1})", "bad-value", "chromatic: centre is not a chromatic setting"},
       {"null", "bad-value", "chromatic: expected \"4px 50% 50%\" or an object, got null"}});
  EXPECT_EQ(compact_json_text(refusal_of(parse_chromatic("4px mode=spiral")).valid), R"({"modes":["radial","linear"]})");
  EXPECT_TRUE(refusal_of(parse_chromatic("50% 50% 4px")).why.starts_with("chromatic amount does not take %"));
  EXPECT_EQ(refusal_of(parse_chromatic(json_of(R"({"centre": 1})"))).valid["keys"].size(), 10u);
}

}  // namespace
}  // namespace lt::units
