#include "lt/units/design/text_fallbacks.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace lt::units {
namespace {

TEST(TextFallbacks, TextBoxAndFamily) {
  ObjectDesignValues values;
  const auto no_box = require_text_box(values);
  ASSERT_FALSE(no_box);
  EXPECT_EQ(no_box.error().code, "needs-box");
  EXPECT_EQ(no_box.error().why, "whiteSpace: this text has no measurable box yet");
  EXPECT_EQ(no_box.error().valid, Json::object());
  EXPECT_EQ(no_box.error().example, "normal");
  values.has_box = true;
  values.box_size = {300, 80};
  EXPECT_EQ(require_text_box(values).value(), (DesignVec2{300, 80}));
  EXPECT_EQ(family_or_default(std::nullopt), "Open Sans");
  EXPECT_EQ(family_or_default("Inter"), "Inter");
}

TEST(TextFallbacks, BestUprightFace) {
  const std::vector<InstalledStyle> family{
      {"Regular", 1, 400, false}, {"Bold", 1, 700, false}, {"Italic", 1, 400, true}};
  EXPECT_EQ(fallback_upright_face(std::nullopt, family, "", 600)->name, "Bold");
  EXPECT_EQ(fallback_upright_face(std::nullopt, family, "", 450)->name, "Regular");
  EXPECT_EQ(fallback_upright_face(family[2], family, "", 700)->name, "Italic");
  const std::vector<InstalledStyle> italics{{"Italic", 1, 400, true}, {"Bold Italic", 1, 700, true}};
  EXPECT_FALSE(fallback_upright_face(std::nullopt, italics, "", 400));

  const std::vector<InstalledStyle> widths{{"Expanded", 1, 400, false}, {"Condensed", 1, 400, false}};
  EXPECT_EQ(stretch_from_style_name("Semi Condensed Bold"), -1);
  EXPECT_EQ(fallback_upright_face(std::nullopt, widths, "Semi Condensed Bold", 400)->name, "Condensed");
  const std::vector<InstalledStyle> twins{{"Bold", 1, 700, false}, {"Bold", 2, 700, false}};
  EXPECT_EQ(fallback_upright_face(std::nullopt, twins, "", 700)->em_factor, 1);
}

}  // namespace
}  // namespace lt::units
