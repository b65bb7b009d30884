#include "lt/app/clipboard/colour_text.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

TEST(ColourText, ReadsPastedForms) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {" '#abc' ", "AABBCC"},  {"0xabc", "AABBCC"},          {"0Xabc", "AABBCC"},
      {"#0xff8000", "FF8000"}, {"\"ff800080\"", "FF800080"}, {"  \"'#12ab56'\"  ", "12AB56"},
      {"abcde", std::nullopt}, {"", std::nullopt},           {"ab cd ef", std::nullopt},
      {"##abc", std::nullopt}, {"abcd", std::nullopt},  // the four-digit short form is not a text colour
      {"red", std::nullopt},   {"0x#abc", std::nullopt},
  };
  for (const auto& [text, digits] : cases) EXPECT_EQ(parse_colour_text(text), digits) << text;
}

TEST(ColourText, ChannelsFromDigits) {
  const auto rgb = parse_hex_rgb("FF800080");
  ASSERT_TRUE(rgb);
  EXPECT_FLOAT_EQ((*rgb)[1], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(*parse_hex_alpha("FF800080"), 128.0f / 255.0f);
  EXPECT_EQ(parse_hex_alpha("FF8000"), std::nullopt);
  EXPECT_EQ(parse_hex_rgb("ABC"), std::nullopt);
  EXPECT_EQ(parse_hex_rgb("GG0000"), std::nullopt);
}

TEST(ColourText, WritesDigits) {
  EXPECT_EQ(hex_colour_text(0.5f, 0, 1), "8000FF");  // 127.5 rounds up
  EXPECT_EQ(hex_colour_text(-1, 2, std::nanf("")), "00FF00");
  EXPECT_EQ(hex_colour_text_alpha(1, 1, 1, 0.9985f), "FFFFFFFF");  // below 0.999, rounds to 255
  EXPECT_EQ(hex_colour_text_alpha(1, 1, 1, 0.999f), "FFFFFF");
  EXPECT_EQ(hex_colour_text_alpha(1, 1, 1, std::nanf("")), "FFFFFF");
  EXPECT_EQ(hex_colour_text_alpha(0, 0, 0, -0.5f), "00000000");
  EXPECT_EQ(parse_colour_text(hex_colour_text_alpha(0.2f, 0.4f, 0.6f, 0.5f)),
            "336699"
            "80");
}

}  // namespace
}  // namespace lt::app
