// Text layout settings: modes, alignments, box fallbacks through the layout entry, line advance.
#include "lt/engine/read_model/text_settings.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

ClipModel text_clip(const std::string& properties) {
  return read_clip_model(*parse_json(R"({"objectType":"text","containers":{"source":{"entries":[
      {"id":"e_src_text_font_1","cap":"text.font"},{"id":"e_src_text_layout_1","cap":"text.layout"}]}},
      "properties":{)" + properties + "}}"));
}

TEST(TextSettings, ModesAndAlignmentsReadExactTexts) {
  struct Case {
    const char* properties;
    const char* mode;
    int align;
    int valign;
  };
  const Case cases[] = {
      {R"("src.e_src_text_layout_1.mode":{"static":"paragraphs"})", "paragraphs", 0, 0},
      {R"("src.e_src_text_layout_1.mode":{"static":"Paragraphs"})", "titles", 0, 0},
      {R"("src.e_src_text_layout_1.align":{"static":"justify"},"src.e_src_text_layout_1.vAlign":{"static":"top"})",
       "titles", -1, -1},
      {R"("src.e_src_text_layout_1.align":{"static":"right"},"src.e_src_text_layout_1.vAlign":{"static":"bottom"})",
       "titles", 1, 1},
      {R"("src.e_src_text_layout_1.align":{"static":"center"},"src.e_src_text_layout_1.vAlign":{"static":3})", "titles",
       0, 0},
  };
  for (const Case& c : cases) {
    const ClipModel clip = text_clip(c.properties);
    EXPECT_EQ(text_mode_of(clip), c.mode) << c.properties;
    EXPECT_EQ(text_align_of(clip), c.align) << c.properties;
    EXPECT_EQ(text_valign_of(clip), c.valign) << c.properties;
  }
}

TEST(TextSettings, BoxAndClipFallBackToTheLayoutEntry) {
  EXPECT_TRUE(clip_to_box_of(text_clip("")));
  EXPECT_TRUE(clip_to_box_of(text_clip(R"("src.e_src_text_layout_1.clip":{"static":"no"})")));
  EXPECT_FALSE(clip_to_box_of(text_clip(R"("src.e_src_text_layout_1.clip":{"static":false})")));
  EXPECT_EQ(text_box_dimension_of(text_clip(""), "boxWidth", "width"), 0.5);
  EXPECT_EQ(text_box_dimension_of(text_clip(R"("src.e_src_text_layout_1.width":{"static":0.7})"), "boxWidth", "width"),
            0.7);
  // a text where a number belongs is no box size
  EXPECT_EQ(
      text_box_dimension_of(text_clip(R"("src.e_src_text_layout_1.width":{"static":"wide"})"), "boxWidth", "width"),
      0.5);
}

TEST(TextSettings, LineAdvanceKeepsAFloorAndReadingDirectionPrefersTheTypographyEntry) {
  EXPECT_FLOAT_EQ(text_line_advance_at(text_clip(R"("src.e_src_text_font_1.size":{"static":0.1},
      "src.e_src_text_font_1.lineSpacing":{"static":0})"),
                                       0, 1000),
                  0.1f * 1000 * 0.05f * 0.8f);
  EXPECT_FLOAT_EQ(text_line_advance_at(text_clip(""), 0, 1000), 0.08f * 1000 * 0.8f);
  const ClipModel typed = read_clip_model(*parse_json(R"({"textProps":{"readingDirection":"rtl"},
      "containers":{"source":{"entries":[{"id":"t","cap":"text.typography"}]}},
      "properties":{"src.t.readingDirection":{"static":"ltr"}}})"));
  EXPECT_EQ(reading_direction_of(typed), "ltr");
  EXPECT_EQ(reading_direction_of(text_clip("")), "auto");
}

}  // namespace
}  // namespace lt::engine
