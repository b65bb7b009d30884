#include <gtest/gtest.h>

#include "effect_keys/effect_test_support.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

using testing::json_of;
using testing::refusal_of;
using testing::value_of;

TEST(ParseLevels, AcceptedForms) {
  struct Case {
    const char* json;
    effects::Levels expected;
  };
  const Case cases[] = {
      {R"("16-235 1.2 0-255")", {16.0 / 255, 235.0 / 255, 1.2, 0, 1}},
      {R"("0-100%")", {0, 1, 1, 0, 1}},
      {R"("10%-90%")", {0.1, 0.9, 1, 0, 1}},
      {R"("16-235, 1.2")", {16.0 / 255, 235.0 / 255, 1.2, 0, 1}},
      {"1.5", {0, 1, 1.5, 0, 1}},
      {R"("1.5")", {0, 1, 1.5, 0, 1}},
      {R"("-0.5")", {0, 1, -0.5, 0, 1}},
      {R"({"gamma": "1.3", "outWhite": "50%"})", {0, 1, 1.3, 0, 0.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of<effects::Levels>(parse_levels(json_of(c.json))), c.expected) << c.json;
}

TEST(ParseLevels, Refusals) {
  struct Case {
    const char* json;
    const char* why;
  };
  const Case cases[] = {
      {R"("5e-3")", "levels: range \"5e\" is not a level (0-255 or a percentage)"},
      {R"("0-10 20-30 40-50")", "levels: \"40-50\" is a third range (an input range, then an output range)"},
      {R"("1 2")", "levels: \"2\" is not understood (a range such as 16-235, and one gamma)"},
      {R"("")", "levels: \"\" has no range or gamma"},
      {R"({"gamma": true})", "levels: gamma true is not a number"},
      {R"({"gamma": "inf"})", "levels: gamma \"inf\" is not a number"},
      {"true", "levels: expected \"16-235 1.2 0-255\" or an object, got true"},
      {R"({"black": 3})", "levels: black is not a levels setting"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal = refusal_of(parse_levels(json_of(c.json)));
    EXPECT_EQ(refusal.code, "bad-value") << c.json;
    EXPECT_EQ(refusal.why, c.why);
    EXPECT_EQ(refusal.example, "16-235 1.2 0-255");
  }
  EXPECT_EQ(refusal_of(parse_levels(json_of(R"({"black": 3})"))).valid["keys"].size(), 5u);
}

TEST(ParseDropShadow, TextAndObject) {
  const auto shadow = value_of<effects::DropShadow>(parse_drop_shadow("0 4px 8px #0008"));
  EXPECT_EQ(shadow.x, 0);
  EXPECT_EQ(shadow.y, 4);
  EXPECT_EQ(shadow.blur, 8);
  EXPECT_NEAR(shadow.color.alpha, 0x88 / 255.0, 1e-12);
  const auto colour_first = value_of<effects::DropShadow>(parse_drop_shadow("rgba(0, 0, 0, 0.5), 0, 4px"));
  EXPECT_EQ(colour_first.blur, 0);
  EXPECT_EQ(colour_first.color.alpha, 0.5);
  const auto object = value_of<effects::DropShadow>(parse_drop_shadow(json_of(R"({"y": 6})")));
  EXPECT_EQ(object, (effects::DropShadow{0, 6, 0, effects::kOpaqueBlack}));
}

TEST(ParseDropShadow, Refusals) {
  struct Case {
    const char* json;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {R"("4px")", "bad-value",
       "dropShadow: \"4px\" needs an x offset, a y offset and an optional blur (CSS allows no spread in drop-shadow)"},
      {R"("1 2 3 4")", "bad-value",
       "dropShadow: \"1 2 3 4\" needs an x offset, a y offset and an optional blur (CSS allows no spread in "
       "drop-shadow)"},
      {R"("0 4px red blue")", "bad-value", "dropShadow: more than one colour in \"0 4px red blue\""},
      {R"("0 4px 10%")", "bad-unit",
       "dropShadow blur does not take %: a blur radius, a shadow offset and a glow radius are px"},
      {R"("0 4PX")", "bad-colour", nullptr},
      {R"({"x": "5%"})", "bad-unit", "x does not take %: a blur radius, a shadow offset and a glow radius are px"},
      {"[1]", "bad-value",
       "dropShadow: expected a string like \"0 4px 8px #0008\" or an object {x, y, blur, color}, got [1]"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal = refusal_of(parse_drop_shadow(json_of(c.json)));
    EXPECT_EQ(refusal.code, c.code) << c.json;
    if (c.why != nullptr) { EXPECT_EQ(refusal.why, c.why); }
  }
  EXPECT_TRUE(refusal_of(parse_drop_shadow("0 4PX")).why.starts_with("dropShadow: "));
}

TEST(ParseGlow, AcceptedForms) {
  struct Case {
    const char* json;
    effects::Glow expected;
  };
  const DisplayColour gold{1, 0.8, 0, 1};
  const Case cases[] = {
      {R"("12px")", {12, 0.8, 0.2, std::nullopt}},
      {R"("12px #ffcc00 0.6")", {12, 0.6, 0.2, gold}},
      {R"("#ffcc00 9pt 60% 0.3")", {12, 0.6, 0.3, gold}},
      {R"("12px 5")", {12, 5, 0.2, std::nullopt}},
      {"20", {20, 0.8, 0.2, std::nullopt}},
      {"-3", {-3, 0.8, 0.2, std::nullopt}},
      {R"({"px": 8})", {8, 0.8, 0.2, std::nullopt}},
      {R"({"radius": 8, "px": 20})", {8, 0.8, 0.2, std::nullopt}},
      {R"({"radius": "12px", "mix": "50%", "extra": 1})", {12, 0.8, 0.5, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(value_of<effects::Glow>(parse_glow(json_of(c.json))), c.expected) << c.json;
}

TEST(ParseGlow, Refusals) {
  struct Case {
    const char* json;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {R"("0.6 12px")", "bad-value", "glow: \"12px\" after the radius should be a 0-1 number or a %"},
      {R"("50% 12px")", "bad-unit", "glow radius does not take %: a blur radius, a shadow offset and a glow radius are px"},
      {R"("12PX")", "bad-colour", nullptr},
      {R"("12px 0.5 0.2 0.1")", "bad-value", "glow: \"12px 0.5 0.2 0.1\" has too many numbers"},
      {R"("")", "bad-value", "glow needs a radius in px"},
      {R"("red")", "bad-value", "glow needs a radius in px"},
      {R"({"color": "nope"})", "bad-colour", nullptr},
      {"null", "bad-value", "glow: expected \"12px #ffcc00 0.6\" or an object, got null"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal = refusal_of(parse_glow(json_of(c.json)));
    EXPECT_EQ(refusal.code, c.code) << c.json;
    if (c.why != nullptr) { EXPECT_EQ(refusal.why, c.why) << c.json; }
  }
  EXPECT_TRUE(refusal_of(parse_glow("12PX")).why.starts_with("glow: "));
  EXPECT_FALSE(refusal_of(parse_glow(json_of(R"({"color": "nope"})"))).why.starts_with("glow"));
}

TEST(ParseTint, AcceptedForms) {
  const DisplayColour light{1, 0xd0 / 255.0, 0x80 / 255.0, 1};
  EXPECT_EQ(value_of<effects::Tint>(parse_tint("#ffd080")), (effects::Tint{1, effects::kOpaqueBlack, light}));
  EXPECT_EQ(value_of<effects::Tint>(parse_tint("0.5")), (effects::Tint{0.5, effects::kOpaqueBlack, effects::kOpaqueWhite}));
  EXPECT_EQ(value_of<effects::Tint>(parse_tint("")), effects::Tint{});
  EXPECT_EQ(value_of<effects::Tint>(parse_tint("80% #000 #ffd080")), (effects::Tint{0.8, effects::kOpaqueBlack, light}));
  EXPECT_EQ(value_of<effects::Tint>(parse_tint(json_of(R"({"light": "#ffd080", "amount": "0.3"})"))),
            (effects::Tint{0.3, effects::kOpaqueBlack, light}));
}

TEST(ParseTint, Refusals) {
  struct Case {
    const char* json;
    const char* code;
    const char* why;
  };
  const Case cases[] = {
      {R"("red green blue")", "bad-value", "tint: \"red green blue\" has more than two colours"},
      {R"("0.8 80%")", "bad-value", "tint: two amounts (\"80%\")"},
      {R"({"light": "#fff", "shade": 1})", "bad-value", "tint: shade is not a tint setting"},
      {R"({"shade": 1, "light": "bad"})", "bad-value", "tint: shade is not a tint setting"},
      {R"("5px")", "bad-colour", nullptr},
      {"false", "bad-value", "tint: expected \"#102040 #ffd080 0.8\" or an object, got false"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal = refusal_of(parse_tint(json_of(c.json)));
    EXPECT_EQ(refusal.code, c.code) << c.json;
    if (c.why != nullptr) { EXPECT_EQ(refusal.why, c.why) << c.json; }
  }
  EXPECT_EQ(compact_json_text(refusal_of(parse_tint(json_of(R"({"shade": 1})"))).valid),
            R"({"keys":["dark","light","amount"]})");
  EXPECT_TRUE(refusal_of(parse_tint("5px")).why.starts_with("tint: "));
}

}  // namespace
}  // namespace lt::units
