#include "lt/units/design/colour_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt::units {
namespace {

void expect_colour(const Json& text, DisplayColour expected) {
  const auto colour = parse_colour(text);
  ASSERT_TRUE(colour) << text << ": " << colour.error().why;
  EXPECT_NEAR(colour->red, expected.red, 1e-4) << text;
  EXPECT_NEAR(colour->green, expected.green, 1e-4) << text;
  EXPECT_NEAR(colour->blue, expected.blue, 1e-4) << text;
  EXPECT_NEAR(colour->alpha, expected.alpha, 1e-12) << text;
}

TEST(ParseColour, ReadsHexNamesAndFunctions) {
  const DisplayColour orange{1, 122 / 255.0, 0, 1};
  for (const char* text : {"#FF7A00", "#ff7a00", " #Ff7A00 ", "RGB(255 122 0)", "rgb (255,122,0)", "rgba(255 122 0)",
                           "rgb(255, 122, 0)", "rgb(100%, 47.843137%, 0%)"}) {
    expect_colour(text, orange);
  }
  EXPECT_EQ(parse_colour("#FF7A00").value(), orange);
  expect_colour("#f00", {1, 0, 0, 1});
  expect_colour("#f008", {1, 0, 0, 136 / 255.0});
  expect_colour("#ff000080", {1, 0, 0, 128 / 255.0});
  expect_colour("rgb(255, 122, 0, 0.5)", {1, 122 / 255.0, 0, 0.5});
  expect_colour("rgb(100% 0% 0% / 50%)", {1, 0, 0, 0.5});
  expect_colour("rgb(300 -5 0)", {1, 0, 0, 1});
  expect_colour("hsl(29 100% 50%)", {1, 0.4833, 0, 1});
  expect_colour("hsla(120deg, 100%, 25%, 0.5)", {0, 0.5, 0, 0.5});
  expect_colour("transparent", {0, 0, 0, 0});
  expect_colour("rebeccapurple", {102 / 255.0, 51 / 255.0, 153 / 255.0, 1});
  EXPECT_EQ(parse_colour("grey").value(), parse_colour("gray").value());
  EXPECT_EQ(parse_colour("hsl(-90deg 100% 50%)").value(), parse_colour("hsl(270 100% 50%)").value());
  EXPECT_EQ(parse_colour("hsl(-1e-20 100% 50%)").value(), parse_colour("hsl(0 100% 50%)").value());
}

TEST(ParseColour, RefusesWithTheReasonOfEachForm) {
  struct Case {
    Json value;
    std::string_view code;
    std::string why;
  };
  const std::string hex = " is not a hex colour (#rgb, #rgba, #rrggbb or #rrggbbaa)";
  const std::string channel = " has a channel that is not a number or a percentage, or an alpha outside 0..1";
  const std::string sentence_gamut = " is not sRGB; only sRGB colour is supported in this release";
  const Case cases[] = {
      {"#ff7a0", "bad-colour", "\"#ff7a0\"" + hex},
      {"#ggg", "bad-colour", "\"#ggg\"" + hex},
      {"#", "bad-colour", "\"#\"" + hex},
      {"rgb(255 122)", "bad-colour", "\"rgb(255 122)\" needs three channels and an optional alpha"},
      {"rgb(1 2 3 4 5)", "bad-colour", "\"rgb(1 2 3 4 5)\" needs three channels and an optional alpha"},
      {"rgb(255 122 0 / 1.5)", "bad-colour", "\"rgb(255 122 0 / 1.5)\"" + channel},
      {"rgb(red 0 0)", "bad-colour", "\"rgb(red 0 0)\"" + channel},
      {"rgb(inf 0 0)", "bad-colour", "\"rgb(inf 0 0)\"" + channel},
      {"rgb(1e999 0 0)", "bad-colour", "\"rgb(1e999 0 0)\"" + channel},
      {"rgb(255 122 0", "bad-colour", "\"rgb(255 122 0\" is not a colour name, hex, rgb() or hsl()"},
      {"hsl(0 100 50%)", "bad-colour", "\"hsl(0 100 50%)\" needs a hue in degrees and saturation and lightness in %"},
      {"hsl(0 100%)", "bad-colour", "\"hsl(0 100%)\" needs hue, saturation, lightness and an optional alpha"},
      {"oklch(0.7 0.1 200)", "wide-gamut", "\"oklch(0.7 0.1 200)\"" + sentence_gamut},
      {"color(display-p3 1 0 0)", "wide-gamut", "\"color(display-p3 1 0 0)\"" + sentence_gamut},
      {"lab(50% 40 59)", "wide-gamut", "\"lab(50% 40 59)\"" + sentence_gamut},
      {"currentColor", "bad-colour",
       "\"currentColor\" needs the object's own fill, which this property does not have; send the colour itself"},
      {"colour", "bad-colour", "\"colour\" is not a colour name, hex, rgb() or hsl()"},
      {255, "bad-colour", "a colour is a CSS colour string, got 255"},
  };
  for (const Case& c : cases) {
    const auto colour = parse_colour(c.value);
    ASSERT_FALSE(colour) << c.value;
    EXPECT_EQ(colour.error().code, c.code) << c.value;
    EXPECT_EQ(colour.error().why, c.why) << c.value;
    EXPECT_EQ(colour.error().example, "#FF7A00");
    EXPECT_EQ(compact_json_text(colour.error().valid),
              R"x({"forms":["#rgb","#rrggbb","#rrggbbaa","rgb(255 122 0)","rgb(255, 122, 0, 0.5)",)x"
              R"x("hsl(29 100% 50%)","orange","transparent"],"space":"sRGB as displayed"})x");
  }
}

TEST(ColourToCss, WritesBytesAndAlphaOnlyBelowOne) {
  EXPECT_EQ(colour_to_css({1, 0.5, 0, 1}), "#ff8000");
  EXPECT_EQ(colour_to_css({1, 0.5, 0, 0.5}), "#ff800080");
  EXPECT_EQ(colour_to_css({1.2, -0.1, 0, 1}), "#ff0000");
  EXPECT_EQ(colour_to_css({NAN, 0, 0, 0.999}), "#000000ff");
}

TEST(Rec709, CurvesMeetAtTheirThresholds) {
  EXPECT_EQ(rec709_decode(0.081), std::pow(0.18 / 1.099, 2.2222222222222223));
  EXPECT_NEAR(rec709_decode(0.081), 0.018, 1e-4);
  EXPECT_EQ(rec709_encode(0.018), 1.099 * std::pow(0.018, 0.45) - 0.099);
  EXPECT_NEAR(rec709_encode(0.018), 0.081, 1e-3);
  EXPECT_EQ(rec709_decode(0.045), 0.045 / 4.5);
  EXPECT_EQ(rec709_encode(0.01), 4.5 * 0.01);
  EXPECT_EQ(rec709_decode(2), 1);
  EXPECT_EQ(rec709_encode(-1), 0);
}

TEST(StoredColour, ConvertsBothWays) {
  EXPECT_EQ(display_colour_to_stored({1, 0, 0, 1}).size(), 3u);
  const Json half = display_colour_to_stored({1, 0, 0, 0.5});
  ASSERT_EQ(half.size(), 4u);
  EXPECT_EQ(half[3], 0.5);
  EXPECT_EQ(display_colour_to_stored({1, 0, 0, 1.2}).size(), 3u);
  EXPECT_EQ(compact_json_text(parse_colour_stored("#FF0000").value()), "[1.0,0.0,0.0]");

  const auto opaque = read_stored_colour(Json::array({1, 0, 0}));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->alpha, 1);
  EXPECT_EQ(opaque->red, 1);
  EXPECT_EQ(read_stored_colour(Json::array({1, 0, 0, 1.5}))->alpha, 1.5);
  EXPECT_FALSE(read_stored_colour(Json::array({1, 0, "x"})));
  EXPECT_FALSE(read_stored_colour(Json::array({1, 0})));
  EXPECT_FALSE(read_stored_colour(Json::array({1, 0, 0, 1, 1})));
  EXPECT_FALSE(read_stored_colour(Json::array({1, 0, std::numeric_limits<double>::infinity()})));
  EXPECT_FALSE(read_stored_colour("#ff0000"));

  const auto colour = parse_colour("#336699").value();
  const auto back = read_stored_colour(display_colour_to_stored(colour));
  ASSERT_TRUE(back);
  EXPECT_EQ(colour_to_css(*back), "#336699");
}

TEST(NamedColours, TableHoldsTheCssNames) {
  EXPECT_EQ(named_colour_rgb("aliceblue"), 0xf0f8ffu);
  EXPECT_EQ(named_colour_rgb("yellowgreen"), 0x9acd32u);
  EXPECT_EQ(named_colour_rgb("orange"), 0xffa500u);
  EXPECT_FALSE(named_colour_rgb("transparent"));
  EXPECT_FALSE(named_colour_rgb("Orange"));
}

}  // namespace
}  // namespace lt::units
