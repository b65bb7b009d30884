// Measuring a text object: alignment offsets, blocks, and text without ink.
#include "lt/app/canvas_eval/text_measure.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "fonts/font_fixtures.hpp"

namespace lt::app {
namespace {

FontFamilies inter_only() {
  FontFamilies families;
  std::uint64_t scanned = 0, skipped = 0;
  scan_font_files({testing::staged_inter()}, nullptr, families, scanned, skipped);
  return families;
}

engine::ClipModel text(const std::string& words, const std::string& properties = "") {
  return engine::read_clip_model(*parse_json(R"({"objectType":"text","text":")" + words +
                                             R"(","textProps":{"font":"Inter"},"containers":{"source":{"entries":[
      {"id":"l","cap":"text.layout"}]}},"properties":{)" +
                                             properties + "}}"));
}

TEST(TextMeasure, NoFontsNoMeasureAndBlankTextIsAnEmptyFiniteBox) {
  FontCatalogue none;
  EXPECT_FALSE(measure_text_object_at(text("Title"), 0, 1920, none));
  FontCatalogue fonts(inter_only());
  const auto blank = measure_text_object_at(text("   "), 0, 1920, fonts);
  ASSERT_TRUE(blank);
  ASSERT_TRUE(blank->ink_size);
  EXPECT_EQ(*blank->ink_size, (std::pair<double, double>{0, 0}));
  for (double value : {blank->offset_x, blank->offset_y, blank->block_width, blank->block_height,
                       blank->block_centre.first, blank->block_centre.second}) {
    EXPECT_TRUE(std::isfinite(value));
  }
  EXPECT_GE(blank->block_width, 0.08 * 1920 * 0.597 * blank->face_factor / 2 - 1e-3);
}

TEST(TextMeasure, AlignmentMovesTheBlockAndJustifyIsLeft) {
  FontCatalogue fonts(inter_only());
  const auto left = measure_text_object_at(text("Title", R"("src.l.align":{"static":"left"})"), 0, 1920, fonts);
  const auto justify = measure_text_object_at(text("Title", R"("src.l.align":{"static":"justify"})"), 0, 1920, fonts);
  const auto centre = measure_text_object_at(text("Title"), 0, 1920, fonts);
  ASSERT_TRUE(left && justify && centre && left->ink_size);
  EXPECT_EQ(left->offset_x, justify->offset_x);
  EXPECT_NEAR(left->offset_x, left->ink_size->first / 2, 1e-3);
  EXPECT_EQ(centre->offset_x, 0);
  EXPECT_EQ(centre->lines, (std::vector<std::string>{"Title"}));
  // box mode with ink wider than the box: no horizontal offset
  const auto boxed = measure_text_object_at(
      text("A very long title", R"("src.l.mode":{"static":"paragraphs"},"src.l.width":{"static":0.01},
                                   "src.l.align":{"static":"right"})"),
      0, 1920, fonts);
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed->offset_x, 0);
  EXPECT_NEAR(boxed->block_width, 0.01 * 1920, 1e-3);
}

}  // namespace
}  // namespace lt::app
