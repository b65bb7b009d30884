#include <gtest/gtest.h>

#include "lt/units/text_keys/style_matching.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"

namespace lt::units {
namespace {

TEST(StyleNames, WeightAndSlant) {
  struct Case {
    const char* name;
    int weight;
    bool slanted;
  };
  const Case cases[] = {{"Extra-Light Italic", 200, true}, {"Demi Bold", 600, false}, {"Semi-Light", 300, false},
                        {"ExtraBlack", 900, false},        {"Regular", 400, false},   {"Book", 400, false},
                        {"Roman", 400, false},             {"Bold Condensed", 700, false}, {"Oblique", 400, true},
                        {"Slanted", 400, false},           {"HAIRLINE", 100, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(weight_from_style_name(c.name), c.weight) << c.name;
    EXPECT_EQ(style_name_is_slanted(c.name), c.slanted) << c.name;
  }
  // Only A-Z are lowered: a non-ASCII capital does not match.
  EXPECT_EQ(weight_from_style_name("\xC3\x89xtra BOLD"), 700);
}

TEST(StyleNames, PickInstalledStyle) {
  const auto pick = [](std::vector<InstalledStyle> styles, int weight, bool italic = false, int width = 0) {
    const auto picked = pick_installed_style(styles, static_cast<std::uint16_t>(weight), italic,
                                             static_cast<std::int8_t>(width));
    return picked ? picked->name : std::string("none");
  };
  const auto face = [](std::string name, int weight, bool italic = false) {
    return InstalledStyle{std::move(name), 1, static_cast<std::uint16_t>(weight), italic};
  };
  EXPECT_EQ(pick({face("A", 300), face("B", 500), face("C", 600)}, 450), "B");
  EXPECT_EQ(pick({face("A", 500), face("B", 700)}, 600), "B");
  EXPECT_EQ(pick({face("A", 200), face("B", 400)}, 300), "A");
  EXPECT_EQ(pick({face("A", 400), face("B", 600)}, 500), "A");
  EXPECT_EQ(pick({face("Condensed Bold", 700), face("Light", 300)}, 700), "Light");
  EXPECT_EQ(pick({face("Italic", 400, true)}, 400), "none");
  EXPECT_EQ(pick({face("Regular", 400), face("Italic", 400, true)}, 400, true), "Italic");
  // Identical names keep the one listed first.
  InstalledStyle first = face("Bold", 700);
  first.em_factor = 2;
  const auto picked = pick_installed_style(std::vector{first, face("Bold", 700)}, 700, false, 0);
  EXPECT_EQ(picked->em_factor, 2);
}

TEST(StyleNames, FontFaceOrder) {
  const auto before = [](int wanted, FontFace a, FontFace b) { return compare_font_faces(0, wanted, a, b) < 0; };
  EXPECT_TRUE(before(400, {"A", 500}, {"B", 300}));
  EXPECT_TRUE(before(700, {"A", 600}, {"B", 400}));
  EXPECT_TRUE(before(300, {"A", 200}, {"B", 400}));
  EXPECT_TRUE(before(400, {"Regular", 400}, {"Condensed", 400}));
  EXPECT_TRUE(before(400, {"A", 400}, {"B", 400}));
  EXPECT_EQ(stretch_class_of_face("Semi_Condensed"), -1);
}

TEST(TextKeySchema, DeprecatedNames) {
  EXPECT_EQ(compact_json_text(*deprecated_text_key("textSize")),
            R"({"key":"textSize","deprecated":true,"use":"fontSize","removedIn":"the release after next"})");
  EXPECT_EQ((*deprecated_text_key("text.font.style"))["use"], "fontWeight and fontStyle");
  EXPECT_EQ((*deprecated_text_key("clipToBox"))["use"], "overflow");
  EXPECT_FALSE(deprecated_text_key("TextSize"));
  EXPECT_FALSE(deprecated_text_key("textsize"));
  EXPECT_FALSE(deprecated_text_key("fontSize"));
  EXPECT_EQ(text_key_name(0), "fontSize");
  EXPECT_EQ(text_key_name(8), "whiteSpace");
  EXPECT_EQ(text_key_name(9), "overflow");
  EXPECT_EQ(text_key_name(255), "overflow");
}

}  // namespace
}  // namespace lt::units
