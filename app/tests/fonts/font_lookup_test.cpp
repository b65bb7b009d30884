#include <gtest/gtest.h>

#include "fonts/font_fixtures.hpp"
#include "lt/app/fonts/font_lookup.hpp"

namespace lt::app {
namespace {

FontFace face(std::string family, std::string style, std::filesystem::path path, std::string english = {}) {
  return FontFace{std::move(family), std::move(style), std::move(path), {}, std::move(english), {}, 0};
}

const std::string kHebrew = "\u05E9\u05DC\u05D5\u05DD";

class FontLookup : public ::testing::Test {
 protected:
  FontFamilies families{
      {"Inter", {face("Inter", "Regular", testing::staged_inter())}},
      {"Meiryo", {face("Meiryo", "Bold", testing::kDejaVuSans), face("Meiryo", "Italic", testing::staged_inter())}},
      {"\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", {face("\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", "Regular", testing::kDejaVuSans, "Meiryo UI")}},
      {".Hidden", {face(".Hidden", "Regular", testing::kDejaVuSans)}},
  };
};

TEST_F(FontLookup, StyleFallsBackToRegularThenFirst) {
  const auto regular = load_font_face(families, "inter", "Black");
  ASSERT_TRUE(regular);
  EXPECT_EQ(regular->face.style, "Regular");
  ASSERT_TRUE(regular->data);
  EXPECT_FALSE(regular->data->empty());
  const auto first = load_font_face(families, "Meiryo", "Condensed");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->face.style, "Bold");
  EXPECT_EQ(load_font_face(families, "meiryo", "ITALIC")->face.style, "Italic");
}

TEST_F(FontLookup, EnglishNameFindsALocalisedFamily) {
  const auto found = load_font_face(families, "meiryo ui", "Regular");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->face.english_family, "Meiryo UI");
  EXPECT_FALSE(load_font_face(families, ".Hidden", "Regular"));
  EXPECT_FALSE(load_font_face(families, "Nope", "Regular"));
}

TEST_F(FontLookup, VanishedFileIsAbsent) {
  families["Gone"] = {face("Gone", "Regular", "/no/such/font.ttf")};
  EXPECT_FALSE(load_font_face(families, "Gone", "Regular"));
}

TEST_F(FontLookup, CoverageSkipsWhiteSpace) {
  const std::string dejavu = testing::read_bytes(testing::kDejaVuSans);
  EXPECT_TRUE(face_covers_text(dejavu, 0, "Hello " + kHebrew));
  EXPECT_TRUE(face_covers_text(dejavu, 0, ""));
  EXPECT_FALSE(face_covers_text(dejavu, 0, "\xE6\xBC\xA2"));  // a CJK ideograph
  EXPECT_FALSE(face_covers_text("garbage", 0, ""));
  const std::string inter = testing::read_bytes(testing::staged_inter());
  EXPECT_TRUE(face_covers_text(inter, 0, " \t\u3000 "));
  EXPECT_FALSE(face_covers_text(inter, 0, kHebrew));
}

TEST_F(FontLookup, ResolutionWalksTheFallbackChain) {
  const auto direct = resolve_text_face(families, "Inter", "", "Hello");
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->family, "Inter");
  EXPECT_TRUE(direct->style_matched);
  EXPECT_EQ(direct->file_name, "Inter-Regular.ttf");

  // Inter has no Hebrew: the catalogue walk finds the first face that has.
  const auto walked = resolve_text_face(families, "Inter", "Regular", kHebrew);
  ASSERT_TRUE(walked);
  EXPECT_EQ(walked->family, "Meiryo");
  EXPECT_FALSE(walked->style_matched);

  // A fallback family that covers the text wins over the catalogue walk.
  families["Tahoma"] = {face("Tahoma", "Regular", testing::kDejaVuSans)};
  EXPECT_EQ(resolve_text_face(families, "Inter", "Regular", kHebrew)->family, "Tahoma");
  EXPECT_EQ(resolve_text_face(families, "", "Regular", "abc")->family, "Tahoma");

  EXPECT_FALSE(resolve_text_face(families, "Inter", "Regular", "\xE6\xBC\xA2"));
  EXPECT_TRUE(resolve_text_face(families, "Inter", "Regular", "   "));
}

TEST_F(FontLookup, ReportRowsCompareRecordedFamilies) {
  const FontReportRow row = font_report_row(families, "clip_1", "Inter", "Regular", kHebrew, "Inter");
  EXPECT_EQ(row.resolved_family, "Meiryo");
  EXPECT_TRUE(row.differs);
  EXPECT_FALSE(font_report_row(families, "clip_2", "Inter", "Regular", kHebrew, "").differs);
  const FontReportRow none = font_report_row(families, "clip_3", "Inter", "Regular", "\xE6\xBC\xA2", "Inter");
  EXPECT_TRUE(none.resolved_family.empty());
  EXPECT_FALSE(none.style_matched);
  EXPECT_FALSE(none.differs);
}

}  // namespace
}  // namespace lt::app
