// Text layout: line breaking and wrapping, placement by alignment, decoration bars, centring.
#include "lt/app/text/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fonts/font_fixtures.hpp"
#include "lt/app/text/engine_face.hpp"

namespace lt::app {
namespace {

ResolvedFontFace inter() {
  static const std::string bytes = testing::read_bytes(testing::staged_inter());
  return resolved_face_from_bytes(bytes);
}

TextLayoutInput input(std::int8_t alignment = 0) {
  TextLayoutInput in;
  in.font_size = 40;
  in.line_advance = 50;
  in.alignment = alignment;
  return in;
}

float ink_width(std::string_view run) {
  const auto layout = shape_text_layout(inter(), run, input());
  if (!layout) return 0;
  const auto& v = layout->fill.vertices;
  float lo = 1e9f, hi = -1e9f;
  for (std::size_t i = 0; i < v.size(); i += 2) lo = std::min(lo, v[i]), hi = std::max(hi, v[i]);
  return hi - lo;
}

TEST(TextLayout, LinesSplitAtLineFeedsAndKeepTheirPlace) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {{"", {""}}, {"A\n", {"A", ""}}, {"a\r\nb", {"a\r", "b"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(break_text_lines(inter(), c.text, 40, false, 0, false, 0), c.lines) << c.text;
  }
  EXPECT_FALSE(shape_text_layout(inter(), "", input()));
  EXPECT_FALSE(shape_text_layout(inter(), "   ", input()));
  const auto two = shape_text_layout(inter(), "A\n", input());
  ASSERT_TRUE(two);
  EXPECT_EQ(two->line_count, 2u);
  EXPECT_EQ(two->lines.size(), 1u);
  // "A" sat at dy = -25 before centring, so the whole shift lifts it back onto the origin
  EXPECT_GT(two->centring_shift, 0);
}

TEST(TextLayout, WrappingBreaksAtSpacesAndInsideLongWords) {
  const float word = ink_width("word");
  const float two_words = ink_width("word word");
  const auto wrap = [&](const char* text, float width) {
    return break_text_lines(inter(), text, 40, false, 0, true, width);
  };
  EXPECT_EQ(wrap("word word", two_words + 1), (std::vector<std::string>{"word word"}));
  // the fitting prefix is followed by a space: the line keeps it
  EXPECT_EQ(wrap("word word", word + 1), (std::vector<std::string>{"word ", "word"}));
  // a word wider than the box is cut at its longest fitting prefix, at least one character a line
  const auto cut = wrap("wordwordword", word + 1);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut[0], "word");
  EXPECT_EQ(wrap("ab", 0.5f), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(wrap("", 100), (std::vector<std::string>{""}));
}

TEST(TextLayout, RightAlignmentSharesARightEdgeAndBarsAreAdded) {
  const auto layout = shape_text_layout(inter(), "wide line\nx", input(1));
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->lines.size(), 2u);
  const auto right_edge = [&](std::size_t line) {
    float hi = -1e9f;
    for (std::uint64_t i = layout->lines[line].first; i < layout->lines[line].second; ++i) {
      hi = std::max(hi, layout->fill.vertices[2 * layout->fill.indices[i]]);
    }
    return hi;
  };
  EXPECT_NEAR(right_edge(0), right_edge(1), 1e-3);
  TextLayoutInput struck = input();
  struck.strikeout = true;
  const auto plain = shape_text_layout(inter(), "x", input());
  const auto bar = shape_text_layout(inter(), "x", struck);
  ASSERT_TRUE(plain && bar);
  EXPECT_EQ(bar->fill.indices.size(), plain->fill.indices.size() + 6);
  EXPECT_FALSE(plain->outline);
}

}  // namespace
}  // namespace lt::app
