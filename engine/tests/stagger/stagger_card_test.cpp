#include "lt/engine/stagger/stagger_card.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

StaggerCard card_with(std::string_view members) {
  return read_stagger_card(parsed(std::string(R"({"cap": "stagger", "id": "s1")") + std::string(members) + "}"))
      .value();
}

TEST(StaggerCard, BareEntryReadsWithDefaults) {
  const StaggerCard card = card_with("");
  EXPECT_TRUE(card.on);
  EXPECT_EQ(card.by, StaggerBy::Word);
  EXPECT_EQ(card.order, StaggerOrder::Forward);
  EXPECT_EQ(card.amount, 3.0);
  EXPECT_FALSE(card.total);
  EXPECT_EQ(card.seed, 1u);
  EXPECT_EQ(card.index, 0u);
  EXPECT_FALSE(card.ease);
  EXPECT_TRUE(card.connected.empty());
  EXPECT_EQ(card.empty_slots, 1u);
  EXPECT_FALSE(stagger_card_active(card));
  EXPECT_FALSE(read_stagger_card(parsed(R"({"cap": "Stagger", "id": "s"})")));
  EXPECT_FALSE(read_stagger_card(parsed(R"({"cap": "stagger", "id": 4})")));
}

TEST(StaggerCard, MembersReadLeniently) {
  EXPECT_TRUE(card_with(R"(, "on": 0)").on);
  EXPECT_TRUE(card_with(R"(, "on": "false")").on);
  EXPECT_FALSE(card_with(R"(, "on": false)").on);
  EXPECT_EQ(card_with(R"(, "by": "Word")").by, StaggerBy::Word);
  EXPECT_EQ(card_with(R"(, "by": "line")").by, StaggerBy::Line);
  EXPECT_EQ(card_with(R"(, "order": "edges")").order, StaggerOrder::Edges);
  EXPECT_EQ(parse_stagger_by("Word"), std::nullopt);
  EXPECT_EQ(parse_stagger_by("row"), std::nullopt);
  for (const char* seed : {"-1", "2.5", "5.0", "\"5\""})
    EXPECT_EQ(card_with(std::string(R"(, "seed": )") + seed).seed, 1u) << seed;
  EXPECT_EQ(card_with(R"(, "seed": 4294967296)").seed, 0u);
  EXPECT_EQ(card_with(R"(, "seed": 4294967301)").seed, 5u);
  EXPECT_EQ(card_with(R"(, "index": 7)").index, 7u);
  EXPECT_EQ(card_with(R"(, "emptySlots": 0)").empty_slots, 1u);
  EXPECT_EQ(card_with(R"(, "emptySlots": 9)").empty_slots, 8u);
  EXPECT_EQ(card_with(R"(, "emptySlots": 3.0)").empty_slots, 1u);
  EXPECT_EQ(card_with(R"(, "emptySlots": "3")").empty_slots, 1u);
  EXPECT_EQ(card_with(R"(, "emptySlots": 3)").empty_slots, 3u);
  EXPECT_EQ(card_with(R"(, "ease": [0.4, "x", 0, 0.2, 1])").ease, (std::array<double, 4>{0.4, 0, 0.2, 1}));
  EXPECT_FALSE(card_with(R"(, "ease": [0.4, 0, 0.2])").ease);
  EXPECT_EQ(card_with(R"(, "connected": ["a", 5, "b"])").connected, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(card_with(R"(, "amountMode": "total")").total);
  EXPECT_FALSE(card_with(R"(, "amountMode": "Total")").total);
}

TEST(StaggerCard, FirstCardOfTheEffectsEntriesWins) {
  const Json clip = parsed(R"({"containers": {"effects": {"entries": [{"cap": "blur", "id": "b"},
    {"cap": "stagger", "id": 1}, {"cap": "stagger", "id": "first"}, {"cap": "stagger", "id": "second"}]}}})");
  EXPECT_EQ(find_stagger_entry(clip)->id, "first");
  EXPECT_FALSE(find_stagger_entry(parsed(R"({"containers": {"effects": {"entries": {}}}})")));
}

TEST(StaggerCard, SummaryNamesAndConnections) {
  EXPECT_EQ(stagger_summary(card_with("")), "by word \u00b7 3f apart \u00b7 forward");
  EXPECT_EQ(stagger_summary(card_with(R"(, "amount": 2.5, "amountMode": "total", "by": "line", "order": "centre")")),
            "by line \u00b7 2.5f first to last \u00b7 centre");
  EXPECT_EQ(stagger_summary(card_with(R"(, "amount": 0.25)")), "by word \u00b7 0.25f apart \u00b7 forward");
  EXPECT_EQ(stagger_summary(card_with(R"(, "amount": 1e21)")),
            "by word \u00b7 1000000000000000000000f apart \u00b7 forward");
  const StaggerCard card = card_with(R"(, "connected": ["src.e.position"])");
  EXPECT_TRUE(stagger_card_active(card));
  EXPECT_TRUE(stagger_card_connects(card, "src.e.position"));
  EXPECT_FALSE(stagger_card_connects(card, "src.e.positio"));
  EXPECT_EQ(stagger_mode_name(true), "total");
  EXPECT_EQ(level_label(StaggerBy::Line), "Line");
}

TEST(StaggerCard, RelativeRowsLevelComesFromTheLevelProperty) {
  const auto level_of = [](std::string_view level) {
    return relative_rows_level(
        parsed(std::string(R"({"containers": {"source": {"entries": [{"id": "r", "cap": "text.relative"}]}},
      "properties": {"src.r.level": {"static": )") +
               std::string(level) + "}}}"));
  };
  EXPECT_EQ(level_of(R"("character")"), StaggerBy::Character);
  EXPECT_EQ(level_of(R"("line")"), StaggerBy::Line);
  EXPECT_EQ(level_of(R"("all")"), StaggerBy::Word);
  EXPECT_EQ(level_of("2"), StaggerBy::Word);
  EXPECT_EQ(relative_rows_level(parsed("{}")), StaggerBy::Word);
}

}  // namespace
}  // namespace lt::engine
