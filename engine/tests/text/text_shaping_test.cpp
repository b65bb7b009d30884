#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

#include "geometry/mesh_probe.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"
#include "lt/engine/text/text_entry_points.hpp"
#include "text/script_runs.hpp"
#include "text/test_fonts.hpp"

namespace lt::engine {
namespace {

using testing::load_font;
using testing::load_text;
using testing::shape;
using testing::Shaped;

class TextShaping : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::vector<std::uint8_t> bytes = testing::read_file_bytes(testing::kDejaVuSans);
    ASSERT_FALSE(bytes.empty()) << "missing " << testing::kDejaVuSans;
    load_font(bytes);
    set_advance_scale(1);
    set_font_variations(nullptr, nullptr, 0);
  }
};

TEST_F(TextShaping, EmptyTextGivesNoGlyphs) {
  const auto s = shape("");
  EXPECT_EQ(s.result, 0);
  EXPECT_TRUE(s.records.empty());
  EXPECT_TRUE(s.clusters.empty());
}

TEST_F(TextShaping, LatinLettersGiveOneRecordEachInFontUnits) {
  EXPECT_EQ(font_units_per_em(0), 2048);
  const auto s = shape("abc");
  ASSERT_EQ(s.result, 3);
  EXPECT_EQ(s.clusters, (std::vector<std::uint32_t>{0, 1, 2}));
  ASSERT_EQ(s.records.size(), 12u);
  EXPECT_EQ(s.records[3], 1255.0f);  // DejaVu Sans 'a' advance at 2048 units per em
  EXPECT_EQ(s.records[1], 0.0f);
}

TEST_F(TextShaping, AdvanceScaleAppliesToXOnly) {
  const auto plain = shape("Va");
  set_advance_scale(0.5f);
  const auto half = shape("Va");
  for (std::size_t i = 0; i < plain.records.size(); i += 4) {
    EXPECT_EQ(half.records[i + 1], plain.records[i + 1] * 0.5f);
    EXPECT_EQ(half.records[i + 2], plain.records[i + 2]);
    EXPECT_EQ(half.records[i + 3], plain.records[i + 3] * 0.5f);
  }
  for (float bad : {-1.0f, 0.0f, NAN, INFINITY}) {
    set_advance_scale(bad);
    EXPECT_EQ(shape("Va").records, plain.records) << bad;
  }
}

TEST_F(TextShaping, ArabicInsideLatinComesInDisplayOrder) {
  const std::string text = "ab \u0633\u0644\u0627\u0645 cd";  // 3 + 8 bytes of Arabic + 3
  const auto s = shape(text);
  ASSERT_GT(s.result, 0);
  std::vector<std::uint32_t> arabic;
  for (std::uint32_t c : s.clusters) {
    if (c >= 3 && c < 11) arabic.push_back(c);
  }
  ASSERT_GE(arabic.size(), 2u);
  EXPECT_TRUE(std::is_sorted(arabic.rbegin(), arabic.rend()));
  EXPECT_EQ(s.clusters.front(), 0u);
  EXPECT_EQ(s.clusters.back(), 13u);
}

TEST_F(TextShaping, RightToLeftParagraphPutsTheLastWordLeftmost) {
  const std::string text = "\u05E9\u05DC\u05D5\u05DD ok";  // Hebrew word (8 bytes), space, Latin
  const auto ltr = shape(text, false);
  const auto rtl = shape(text, true);
  ASSERT_EQ(ltr.result, 7);
  ASSERT_EQ(rtl.result, 7);
  EXPECT_EQ(ltr.clusters, (std::vector<std::uint32_t>{6, 4, 2, 0, 8, 9, 10}));
  EXPECT_EQ(rtl.clusters, (std::vector<std::uint32_t>{9, 10, 8, 6, 4, 2, 0}));
}

// The glyph records (and clusters relative to the word) of the glyphs whose clusters lie in the word.
Shaped glyphs_of_word(const Shaped& s, std::uint32_t start, std::uint32_t end) {
  Shaped word{0, {}, {}};
  for (std::size_t g = 0; g < s.clusters.size(); ++g) {
    if (s.clusters[g] < start || s.clusters[g] >= end) continue;
    ++word.result;
    word.clusters.push_back(s.clusters[g] - start);
    word.records.insert(word.records.end(), s.records.begin() + static_cast<std::ptrdiff_t>(g * 4),
                        s.records.begin() + static_cast<std::ptrdiff_t>(g * 4 + 4));
  }
  return word;
}

TEST_F(TextShaping, EveryScriptOfAMixedRunShapesAsItDoesAlone) {
  const std::string arabic = "\u0645\u0631\u062D\u0628\u0627";  // joins: every letter takes a joined form
  const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
  const Shaped arabic_alone = shape(arabic, true);
  const Shaped hebrew_alone = shape(hebrew, true);
  ASSERT_EQ(arabic_alone.result, 5);
  struct Case {
    std::string text;
    bool rtl;
  };
  const std::vector<Case> cases{
      {hebrew + " " + arabic, true},
      {hebrew + " " + arabic, false},
      {"ok " + hebrew + ", " + arabic + "!", false},
      {"(" + hebrew + ") " + arabic, true},
      {arabic + " " + hebrew, true},
      {"12 " + arabic + " " + hebrew + " 34", true},
  };
  for (const Case& c : cases) {
    const Shaped mixed = shape(c.text, c.rtl);
    ASSERT_GT(mixed.result, 0) << c.text;
    for (const auto& [word, alone] : {std::pair{arabic, arabic_alone}, std::pair{hebrew, hebrew_alone}}) {
      const auto at = static_cast<std::uint32_t>(c.text.find(word));
      const Shaped in_text = glyphs_of_word(mixed, at, at + static_cast<std::uint32_t>(word.size()));
      EXPECT_EQ(in_text.records, alone.records) << c.text << " rtl " << c.rtl;
      EXPECT_EQ(in_text.clusters, alone.clusters) << c.text << " rtl " << c.rtl;
    }
  }
}

TEST(ScriptRuns, SharedCharactersJoinTheScriptBeside) {
  const std::string hebrew = "\u05E9\u05DC";  // 4 bytes
  const std::string arabic = "\u0645\u0631";  // 4 bytes
  struct Case {
    std::string text;
    bool rtl;
    std::vector<std::pair<TextRun, hb_script_t>> expected;  // display order
  };
  const std::vector<Case> cases{
      {"123", false, {{{0, 3, false}, HB_SCRIPT_INVALID}}},
      {"12 ab", false, {{{0, 5, false}, HB_SCRIPT_LATIN}}},
      {hebrew + ", " + arabic + "!", true, {{{6, 11, true}, HB_SCRIPT_ARABIC}, {{0, 6, true}, HB_SCRIPT_HEBREW}}},
      {"ab " + hebrew, false, {{{0, 3, false}, HB_SCRIPT_LATIN}, {{3, 7, false}, HB_SCRIPT_HEBREW}}},
      {"a\u0301b", false, {{{0, 4, false}, HB_SCRIPT_LATIN}}},  // a combining accent stays with its letter
  };
  for (const Case& c : cases) {
    std::vector<std::pair<TextRun, hb_script_t>> pieces;
    for (const detail::ScriptRun& r : detail::split_run_by_script(c.text, {0, c.text.size(), c.rtl})) {
      pieces.emplace_back(r.range, r.script);
    }
    EXPECT_EQ(pieces, c.expected) << c.text;
  }
}

TEST_F(TextShaping, RefusalsKeepThePreviousRecords) {
  const auto good = shape("abc");
  EXPECT_EQ(shape("\xFF").result, -1);
  EXPECT_EQ(std::vector<float>(text_output_ptr(), text_output_ptr() + text_output_len()), good.records);
  load_font({1, 2, 3, 4, 5});
  EXPECT_EQ(shape("abc").result, -1);
  EXPECT_EQ(font_units_per_em(0), -1);
  EXPECT_EQ(std::vector<float>(text_output_ptr(), text_output_ptr() + text_output_len()), good.records);
}

TEST_F(TextShaping, NonFiniteVariationsAreDropped) {
  const std::uint32_t tags[] = {0x77676874, 0x77647468};
  const float values[] = {NAN, 700};
  set_font_variations(tags, values, 2);
  EXPECT_EQ(shape("abc").result, 3);  // a static font ignores unknown axes
}

TEST_F(TextShaping, SingleGlyphOutlineSitsAtTheOrigin) {
  set_single_glyph(36);
  const auto path = glyph_outline_path(100);
  ASSERT_TRUE(path);
  for (const PathContour& c : path->contours) {
    EXPECT_TRUE(c.closed);
    EXPECT_GE(c.start.x, -5);
    EXPECT_LE(c.start.x, 100);
    EXPECT_LE(c.start.y, 30);  // y grows downwards: the glyph sits above the baseline
    EXPECT_GE(c.start.y, -100);
  }
  EXPECT_GT(fill_text_outline(100, 0.1f), 0);
  const auto collapsed = glyph_outline_path(0);
  ASSERT_TRUE(collapsed);
  EXPECT_EQ(collapsed->contours.front().start, (PathPoint{0, 0}));
}

TEST_F(TextShaping, SpacesHaveNoOutline) {
  ASSERT_EQ(shape("  ").result, 2);
  EXPECT_FALSE(glyph_outline_path(40));
  EXPECT_EQ(fill_text_outline(40, 0.1f), -1);
}

TEST_F(TextShaping, TextStrokesAndDashes) {
  ASSERT_EQ(shape("O").result, 1);
  EXPECT_EQ(stroke_text_outline(100, 0.1f, 0), -1);
  EXPECT_EQ(dash_text_outline(100, 0.1f, 0, 1, 1), -1);
  ASSERT_GT(stroke_text_outline(100, 0.1f, 2), 0);
  const std::uint64_t solid = index_output_len();
  ASSERT_GT(dash_text_outline(100, 0.1f, 2, 1, 0), 0);
  EXPECT_EQ(index_output_len(), solid);
  ASSERT_GT(dash_text_outline(100, 0.1f, 2, 1, 9), 0);
  EXPECT_EQ(index_output_len(), solid);
  ASSERT_GT(dash_text_outline(100, 0.1f, 2, 1, 2), 0);  // dots: round caps on every dot
  EXPECT_NE(index_output_len(), solid);
  EXPECT_GT(stroke_text_outline_joined(100, 0.1f, 2, 2, 0), 0);
}

TEST_F(TextShaping, OverlappingGlyphsFillOnceWhereTheyOverlap) {
  set_advance_scale(0.3f);  // each O lies mostly over the one before it
  ASSERT_EQ(shape("OOOO").result, 4);
  ASSERT_GT(fill_text_outline(40, 0.05f), 0);
  const Mesh mesh{{vertex_output_ptr(), vertex_output_ptr() + vertex_output_len()},
                  {index_output_ptr(), index_output_ptr() + index_output_len()}};
  const double covered = testing::sampled_area(mesh, -5, -35, 75, 5, 0.5);
  ASSERT_GT(covered, 200);
  EXPECT_NEAR(testing::summed_area(mesh), covered, 0.05 * covered);
}

TEST_F(TextShaping, ThreadsShapeIndependently) {
  const auto mine = shape("abc");
  std::vector<std::uint8_t> bytes = testing::read_file_bytes(testing::kDejaVuSans);
  std::int32_t theirs = 0;
  std::thread other([&] {
    load_font(bytes);
    theirs = shape("hello world").result;
  });
  other.join();
  EXPECT_EQ(theirs, 11);
  EXPECT_EQ(std::vector<float>(text_output_ptr(), text_output_ptr() + text_output_len()), mine.records);
}

TEST(VisualCharOrder, LinesAndRightToLeftRuns) {
  EXPECT_EQ(visual_char_order("ab\ncd", false), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(visual_char_order("\u05D0\u05D1\u05D2", false), (std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_EQ(visual_char_order("x\n\u05D0\u05D1\n", false), (std::vector<std::uint32_t>{0, 1, 3, 2, 4}));
  EXPECT_EQ(visual_char_order("", false), (std::vector<std::uint32_t>{}));
  EXPECT_FALSE(visual_char_order("\xC0\x80", false));
  // Several runs in one line, each walked in its own byte range.
  EXPECT_EQ(visual_char_order("ab \u05D0\u05D1 cd \u05D2\u05D3", false),
            (std::vector<std::uint32_t>{0, 1, 2, 4, 3, 5, 6, 7, 8, 10, 9}));
  EXPECT_EQ(visual_char_order("\u05D0\u05D1 ab \u05D2\nx \u05D3\u05D4", true),
            (std::vector<std::uint32_t>{6, 5, 3, 4, 2, 1, 0, 7, 11, 10, 9, 8}));
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

TEST(TextShapingRobustness, TruncatedAndCorruptFontsNeverCrash) {
  const std::vector<std::uint8_t> whole = testing::read_file_bytes(testing::kDejaVuSans);
  ASSERT_FALSE(whole.empty());
  std::mt19937 random(5);
  for (std::size_t cut : {std::size_t{0}, std::size_t{4}, std::size_t{12}, std::size_t{300}, whole.size() / 3,
                          whole.size() / 2, whole.size() - 1}) {
    std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    for (int flip = 0; flip < 3; ++flip) {
      testing::load_font(bytes);
      const auto shaped = testing::shape("Hamburg \u05E9\u05DC\u05D5\u05DD");
      if (shaped.result > 0) (void)fill_text_outline(30, 0.5f);
      (void)font_units_per_em(0);
      (void)font_units_per_em(7);
      if (!bytes.empty()) bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    }
  }
  set_single_glyph(4000000000u);  // clamped to 65535: simply no outline
  EXPECT_FALSE(glyph_outline_path(10));
}

}  // namespace
}  // namespace lt::engine
