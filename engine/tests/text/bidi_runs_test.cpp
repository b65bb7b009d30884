#include <gtest/gtest.h>

#include "lt/engine/text/bidi_runs.hpp"

namespace lt::engine {
namespace {

using Runs = std::vector<TextRun>;

TEST(BidiRuns, PlainLeftToRightTextIsOneRun) {
  EXPECT_EQ(text_direction_runs("", false), Runs{});
  EXPECT_EQ(text_direction_runs("Hello there", false), (Runs{{0, 11, false}}));
  // Right-to-left paragraph: analysed; Latin letters are still a left-to-right run.
  EXPECT_EQ(text_direction_runs("Hello", true), (Runs{{0, 5, false}}));
}

TEST(BidiRuns, HebrewInsideLatinIsReorderedForDisplay) {
  const std::string text = "ab \u05D0\u05D1 cd";  // Hebrew letters take 2 bytes each
  const auto runs = text_direction_runs(text, false);
  ASSERT_TRUE(runs);
  EXPECT_EQ(*runs, (Runs{{0, 3, false}, {3, 7, true}, {7, 10, false}}));
  const auto rtl = text_direction_runs(text, true);
  ASSERT_TRUE(rtl);
  EXPECT_EQ(rtl->front(), (TextRun{8, 10, false}));  // the last Latin word shows leftmost
}

TEST(BidiRuns, EmbeddingControlAloneTriggersAnalysis) {
  EXPECT_TRUE(needs_bidi_analysis(0x202B));
  EXPECT_TRUE(needs_bidi_analysis(0x1E900));
  EXPECT_FALSE(needs_bidi_analysis(U'z'));
  const auto runs = text_direction_runs("a\u202Bbc\u202C", false);
  ASSERT_TRUE(runs);
  EXPECT_TRUE(runs_tile_text("a\u202Bbc\u202C", *runs));
}

TEST(BidiRuns, AnswersThatDoNotTileAreRejected) {
  const std::string text = "a\u05D0b";  // bytes: a, 2-byte alef, b
  EXPECT_TRUE(runs_tile_text(text, {{0, 1, false}, {1, 3, true}, {3, 4, false}}));
  EXPECT_FALSE(runs_tile_text(text, {{0, 1, false}, {3, 4, false}}));                  // gap
  EXPECT_FALSE(runs_tile_text(text, {{0, 2, false}, {1, 4, false}}));                  // overlap
  EXPECT_FALSE(runs_tile_text(text, {{0, 2, false}, {2, 4, false}}));                  // splits alef
  EXPECT_FALSE(runs_tile_text(text, {{0, 1, false}, {1, 1, true}, {1, 4, false}}));    // empty run
  EXPECT_FALSE(runs_tile_text(text, {{0, 5, false}}));                                 // past the end
}

TEST(BidiRuns, Utf16OffsetTableMarksSurrogateHalves) {
  constexpr std::uint64_t none = kNoCharacterStart;
  EXPECT_EQ(utf16_byte_offsets("\U0001F600a"), (std::vector<std::uint64_t>{0, none, 4, 5}));
  EXPECT_EQ(utf16_byte_offsets(""), (std::vector<std::uint64_t>{none}));
  EXPECT_EQ(utf16_byte_offsets("\xC3\xA9x"), (std::vector<std::uint64_t>{0, 2, 3}));
}

TEST(BidiRuns, InvalidTextGivesNothing) {
  EXPECT_FALSE(text_direction_runs("ab\xFF", false));
  EXPECT_FALSE(itemize_bidi_runs("\xD7", true));
}

}  // namespace
}  // namespace lt::engine
