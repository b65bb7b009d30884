#include "lt/engine/stagger/stagger_timing.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

using Steps = std::vector<std::uint32_t>;
using Delays = std::vector<double>;

StaggerCard card(StaggerBy by, StaggerOrder order, double amount, bool total = false) {
  StaggerCard c;
  c.by = by;
  c.order = order;
  c.amount = amount;
  c.total = total;
  return c;
}

TEST(StaggerTiming, CuttingByWordLineCharacterAndAll) {
  const auto words = stagger_parts("Hello world", StaggerBy::Word);
  EXPECT_EQ(words.parts, (std::vector<StaggerPart>{{0, 0, 4}, {1, 6, 10}}));
  EXPECT_EQ(words.part_of_char[5], std::nullopt);

  const auto spaced = stagger_delays("  ab  cd  ", card(StaggerBy::Word, StaggerOrder::Forward, 2));
  EXPECT_EQ(spaced.parts.size(), 2u);
  EXPECT_EQ(spaced.char_delays, (Delays{0, 0, 0, 0, 0, 0, 2, 2, 2, 2}));

  EXPECT_EQ(stagger_parts("a\n\nb", StaggerBy::Line).parts, (std::vector<StaggerPart>{{0, 0, 0}, {1, 3, 3}}));
  EXPECT_EQ(stagger_parts("a\r\nb", StaggerBy::Line).parts.front().last, 1u);
  EXPECT_EQ(stagger_parts("ab c", StaggerBy::Character).parts.size(), 4u);
  EXPECT_EQ(stagger_parts("ab c", StaggerBy::Character).part_of_char[2], 2u);
  // Scalars, not bytes: "é" is one character and U+3000 separates words.
  EXPECT_EQ(stagger_parts("\xC3\xA9\xE3\x80\x80x", StaggerBy::Word).parts,
            (std::vector<StaggerPart>{{0, 0, 0}, {1, 2, 2}}));
  EXPECT_EQ(stagger_parts("abc", StaggerBy::All).parts, (std::vector<StaggerPart>{{0, 0, 2}}));
  const auto empty = stagger_delays("", card(StaggerBy::All, StaggerOrder::Forward, 3));
  EXPECT_TRUE(empty.parts.empty() && empty.part_delays.empty() && empty.char_delays.empty());
}

TEST(StaggerTiming, OrdersGiveTheirSteps) {
  EXPECT_EQ(stagger_order_steps(3, StaggerOrder::Reverse, 1), (Steps{2, 1, 0}));
  EXPECT_EQ(stagger_order_steps(5, StaggerOrder::Centre, 1), (Steps{2, 1, 0, 1, 2}));
  EXPECT_EQ(stagger_order_steps(4, StaggerOrder::Centre, 1), (Steps{1, 0, 0, 1}));
  EXPECT_EQ(stagger_order_steps(5, StaggerOrder::Edges, 1), (Steps{0, 1, 2, 1, 0}));
  EXPECT_EQ(stagger_order_steps(3, StaggerOrder::Random, 1), (Steps{2, 0, 1}));
  EXPECT_EQ(stagger_order_steps(5, StaggerOrder::Random, 1), (Steps{4, 2, 1, 0, 3}));
  EXPECT_EQ(stagger_order_steps(3, StaggerOrder::Random, 2), (Steps{1, 0, 2}));
  EXPECT_EQ(stagger_order_steps(1, StaggerOrder::Random, 2), (Steps{0}));
  EXPECT_EQ(stagger_order_steps(3, StaggerOrder::Index, 2), (Steps{0, 1, 2}));
}

TEST(StaggerTiming, DelaysPerModeAndEase) {
  EXPECT_EQ(stagger_delays("a b c", card(StaggerBy::Word, StaggerOrder::Reverse, 2)).part_delays, (Delays{4, 2, 0}));
  EXPECT_EQ(stagger_delays("a b c d e", card(StaggerBy::Word, StaggerOrder::Centre, 10, true)).part_delays,
            (Delays{10, 5, 0, 5, 10}));
  StaggerCard index = card(StaggerBy::Word, StaggerOrder::Index, 1);
  index.index = 7;
  EXPECT_EQ(stagger_delays("a b c", index).part_delays, (Delays{7, 6, 5}));
  index.total = true;
  EXPECT_EQ(stagger_delays("a b c", index).part_steps, (Steps{7, 6, 5}));
  EXPECT_EQ(stagger_delays("one", card(StaggerBy::Word, StaggerOrder::Forward, 9, true)).part_delays, (Delays{0}));

  StaggerCard straight = card(StaggerBy::Word, StaggerOrder::Forward, 4);
  straight.ease = std::array<double, 4>{0, 0, 1, 1};
  const auto eased = stagger_delays("a b c d", straight).part_delays;
  const Delays plain = {0, 4, 8, 12};
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(eased[i], plain[i], 1e-4);
  straight.total = true;
  EXPECT_NEAR(stagger_delays("a b c d", straight).part_delays[3], 4.0, 1e-9);
}

TEST(StaggerTiming, KelveSummaries) {
  const auto ranges = stagger_part_ranges("ab cd", StaggerBy::Word);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_DOUBLE_EQ(ranges[0].first, 0.0);
  EXPECT_DOUBLE_EQ(ranges[0].second, 0.3);
  EXPECT_DOUBLE_EQ(ranges[1].first, 0.5);
  EXPECT_DOUBLE_EQ(ranges[1].second, 1.0);
  EXPECT_TRUE(stagger_part_ranges("", StaggerBy::Word).empty());

  EXPECT_EQ(value_run_starts({0, 0, 2, 2, 2, 5}),
            (std::vector<std::pair<std::size_t, double>>{{0, 0}, {2, 2}, {5, 5}}));
  EXPECT_EQ(value_run_starts({1, NAN, 1}).size(), 3u);

  StaggerCard chars = card(StaggerBy::Character, StaggerOrder::Reverse, 12, true);
  const auto plain = stagger_text_animator(chars);
  EXPECT_EQ(plain.delay, 12.0);
  EXPECT_EQ(plain.order, 1);
  EXPECT_EQ(plain.delay_type, 2);
  EXPECT_EQ(plain.status, 0);
  chars.ease = std::array<double, 4>{0, 0, 1, 1};
  EXPECT_EQ(stagger_text_animator(chars).status, 2);
  EXPECT_EQ(stagger_text_animator(card(StaggerBy::All, StaggerOrder::Random, 3)).status, 1);
  const auto other = stagger_text_animator(card(StaggerBy::Word, StaggerOrder::Forward, 3));
  EXPECT_EQ(other.order, 6);
  EXPECT_EQ(other.delay_type, 1);
}

}  // namespace
}  // namespace lt::engine
