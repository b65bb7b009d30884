// Label cards: character wrapping, card sizes and the flow into rows.
#include "lt/app/ui_command/label_cards.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::app {
namespace {

// Every character is 10 units wide, so widths are easy to follow.
const MeasureText kTenPerCharacter = [](std::string_view text, float size) {
  EXPECT_EQ(size, kLabelTextSize);
  return 10.0F * static_cast<float>(text.size());
};

TEST(LabelCards, FlowIntoRows) {
  const std::vector<std::string> labels{"abc", "de", "fghij"};
  const bool marks[] = {false, true};  // the third label has no flag: unmarked
  const auto layout = layout_label_cards(labels, marks, 100, kTenPerCharacter);
  ASSERT_EQ(layout.cards.size(), 3U);
  // abc: 30 + 8 wide at 0; de (marked): 20 + 24 at 38 + 12; fghij would end past 100, so a new row.
  EXPECT_EQ(layout.cards[0].width, 38);
  EXPECT_EQ(layout.cards[1].x, 50);
  EXPECT_EQ(layout.cards[1].width, 44);
  EXPECT_EQ(layout.cards[2].x, 0);
  EXPECT_EQ(layout.cards[2].y, 24 + 6);
  EXPECT_EQ(layout.cards[2].height, 24);
  EXPECT_EQ(layout.cards[2].label, 2U);
  EXPECT_EQ(layout.total_height, 30 + 24);
}

TEST(LabelCards, WrapsByCharactersAndNarrowsWideCards) {
  // Wrap width 56 - 24 = 32: three characters per line.
  const std::vector<std::string> labels{"x", "abcdefg"};
  const auto layout = layout_label_cards(labels, {}, 56, kTenPerCharacter);
  ASSERT_EQ(layout.cards.size(), 2U);
  EXPECT_EQ(layout.cards[1].lines, (std::vector<std::string>{"abc", "def", "g"}));
  EXPECT_EQ(layout.cards[1].height, 3 * 18 + 6);
  EXPECT_EQ(layout.cards[1].width, 38);
  EXPECT_EQ(layout.cards[1].y, 24 + 6);  // 18 + 12 + 38 > 56: a row of its own
  // A character wider than the wrap width stands alone; a card wider than the width is narrowed.
  const auto narrow = layout_label_cards(std::vector<std::string>{"ab"}, {}, 0, kTenPerCharacter);
  EXPECT_EQ(narrow.cards[0].lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(narrow.cards[0].width, 1);
  EXPECT_EQ(narrow.cards[0].x, 0);
  // Multi-byte characters are not split.
  const auto accented = layout_label_cards(std::vector<std::string>{"\xC3\xA9\xC3\xA9"}, {}, 0, kTenPerCharacter);
  EXPECT_EQ(accented.cards[0].lines, (std::vector<std::string>{"\xC3\xA9", "\xC3\xA9"}));
}

TEST(LabelCards, EmptyInputsAndOddWidths) {
  EXPECT_TRUE(layout_label_cards({}, {}, 300, kTenPerCharacter).cards.empty());
  EXPECT_EQ(layout_label_cards({}, {}, 300, kTenPerCharacter).total_height, 0);
  const auto empty_label = layout_label_cards(std::vector<std::string>{""}, {}, 300, kTenPerCharacter);
  EXPECT_EQ(empty_label.cards[0].lines, (std::vector<std::string>{""}));
  EXPECT_EQ(empty_label.cards[0].width, 8);
  const auto nan_width = layout_label_cards(std::vector<std::string>{"ab"}, {}, std::nanf(""), kTenPerCharacter);
  EXPECT_EQ(nan_width.cards[0].width, 1);
  EXPECT_FALSE(std::isnan(nan_width.total_height));
}

}  // namespace
}  // namespace lt::app
