// Search words, word scores and entry matching, with the worked examples of every search box.
#include "lt/app/ui_library/search_matching.hpp"

#include <gtest/gtest.h>

namespace lt::app {
namespace {

using Words = std::vector<std::string>;

TEST(SearchWords, CamelCaseDigitsAndSeparatorsSplit) {
  const std::pair<std::string_view, Words> cases[] = {
      {"dropShadow", {"drop", "shadow"}},
      {"HTMLParser", {"htmlparser"}},
      {"layer2Mask", {"layer2", "mask"}},
      {"3D", {"3", "d"}},
      {"10px", {"10px"}},
      {"drop_shadow-2", {"drop", "shadow", "2"}},
      {"Größe", {"größe"}},
      {"  ", {}},
      {"İx", {"i\xCC\x87x"}},  // the full lower-case mapping of a capital dotted I is two characters
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(split_search_words(text), words) << text;
  EXPECT_EQ(query_search_words("Fade in the Blur blur"), (Words{"fade", "blur", "blur"}));
}

TEST(SearchWords, ScoresEqualPrefixAndOneEdit) {
  const struct {
    std::string_view query, word;
    std::uint32_t score;
  } cases[] = {
      {"blur", "blur", 3},  {"bl", "blur", 2},     {"b", "blur", 0},    {"b", "b", 3},
      {"blru", "blur", 1},  {"bluur", "blur", 1},  {"glow", "blow", 1}, {"blr", "blur", 0},
      {"cafe", "café", 1},  {"caf", "café", 2},    {"cafe", "cafés", 0}, {"blurr", "blurry", 2},
      {"abcd", "badc", 0},  {"shadow", "shadowy", 2}, {"shdaow", "shadow", 1}, {"shadow", "shad", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(search_word_score(c.query, c.word), c.score) << c.query << " / " << c.word;
}

TEST(SearchMatches, EveryQueryWordMustMeetSomeEntryWord) {
  const Words keywords{"gaussian softness"};
  const struct {
    std::string_view query, label;
    bool matched;
    std::uint32_t score;
  } cases[] = {
      {"Blur", "BLUR", true, 3},
      {"drop shadow", "DropShadow", true, 6},
      {"drop shadow", "Drop", false, 0},
      {"blur blur", "blur", true, 6},
      {"the", "", true, 0},
      {"in on", "Glow", true, 0},
      {"glow", "", false, 0},
      {"soft", "Blur", true, 2},  // found in a keyword
  };
  for (const auto& c : cases) {
    const SearchMatch match = search_entry_matches(query_search_words(c.query), c.label, "", "", keywords);
    EXPECT_EQ(match.matched, c.matched) << c.query << " / " << c.label;
    EXPECT_EQ(match.score, c.score) << c.query << " / " << c.label;
  }
}

TEST(SearchMatches, ExplanationNamesTheFirstFieldOfTheBestScore) {
  const Words keywords{"blur", "shadow"};
  auto explained = explain_search_match(query_search_words("blur shadow blru"), "Blur", "Shadowy", "", keywords);
  ASSERT_TRUE(explained);
  EXPECT_EQ(explained->score, 3 + 3 + 1);
  ASSERT_EQ(explained->words.size(), 3u);
  EXPECT_EQ(explained->words[0].field, "label");    // 3 in the label and in a keyword
  EXPECT_EQ(explained->words[1].field, "keyword");  // 2 in the section, 3 in a keyword
  EXPECT_EQ(explained->words[2].field, "label");
  EXPECT_TRUE(explained->words[2].fuzzy);
  EXPECT_FALSE(explained->words[0].fuzzy);
  EXPECT_EQ(explained->score, search_entry_matches(query_search_words("blur shadow blru"), "Blur", "Shadowy", "",
                                                   keywords)
                                  .score);
  EXPECT_FALSE(explain_search_match(query_search_words("glow"), "Blur", "", "", keywords));
  auto none = explain_search_match({}, "", "", "");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->words.empty());
}

}  // namespace
}  // namespace lt::app
