#include "lt/units/selectors/selector.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

// 0 hero (group, top)      1 title (text, child of 0)   2 plate (rect, child of 0)
// 3 badge (ellipse, top)   4 caption (text, top, selected, tags "hero cta")
std::vector<SelectorObject> sample_objects() {
  std::vector<SelectorObject> objects(5);
  objects[0] = {"clip_1", "hero", "Hero", "group", {}, "", false, std::nullopt};
  objects[1] = {"clip_2", "title", "TITLE", "text", {"cta"}, "Hello world", false, 0};
  objects[2] = {"clip_3", std::nullopt, "Lower third", "rect", {}, "", false, 0};
  objects[3] = {"clip_4",
                std::nullopt,
                "\xC3\xA9"
                "clair",
                "ellipse",
                {},
                "",
                false,
                std::nullopt};
  objects[4] = {"Title", std::nullopt, "caption", "text", {"hero cta"}, "", true, std::nullopt};
  return objects;
}

std::vector<std::size_t> find(std::string_view selector, const std::vector<SelectorObject>& objects) {
  auto found = parse_selector_or_refuse(selector, objects);
  EXPECT_TRUE(found.has_value()) << selector << ": " << (found ? "" : found.error().why);
  return found.value_or(std::vector<std::size_t>{});
}

TEST(Selectors, MatchTable) {
  const auto objects = sample_objects();
  struct Case {
    const char* selector;
    std::vector<std::size_t> expected;
  } cases[] = {
      {"text", {1, 4}},
      {"TEXT", {1, 4}},
      {"title", {1}},
      {"#Title", {4}},
      {"#title", {1}},
      {".CTA", {1}},
      {"\"text\"", {}},
      {"circle", {3}},
      {"rectangle", {2}},
      {"shape", {2, 3}},
      {"*", {0, 1, 2, 3, 4}},
      {"[tags~=cta]", {1, 4}},
      {"[tag=cta]", {1}},
      {"[name*=]", {0, 1, 2, 3, 4}},
      {"[name~=]", {}},
      {"[parent]", {1, 2}},
      {"[parent=HERO]", {1, 2}},
      {"[name=\"Lower third\"]", {2}},
      {"[name ^= Lower]", {2}},
      {"[name=\xC3\x89"
       "CLAIR]",
       {}},
      {"[name^=\xC3\x89"
       "CLAIR]",
       {3}},
      {":selected", {4}},
      {":first-child", {0, 1}},
      {":last-child", {2, 4}},
      {":nth-child(007)", {}},
      {":nth-child(2)", {2, 3}},
      {":not(text)group", {0}},
      {":not(:not(text))", {1, 4}},
      {"group text", {1}},
      {"group > text", {1}},
      {"text, group", {0, 1, 4}},
      {"group, text", {0, 1, 4}},
      {"hero > *", {1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.selector, objects), c.expected) << c.selector;
}

TEST(Selectors, RefusalSentences) {
  struct Case {
    const char* selector;
    const char* why;
    const char* example;
  } cases[] = {
      {"", "an empty selector", "text"},
      {"   ", "an empty selector", "text"},
      {"a,", "an empty selector part", "text"},
      {"a >", "an empty selector part", "text"},
      {">a", "an empty selector part", "text"},
      {"a )", "an empty selector part", "text"},
      {"a)", "unexpected `)` at position 1", "group > text"},
      {"  a)", "unexpected `)` at position 3", "group > text"},
      {"#", "`#` needs an id", "#title"},
      {".", "`.` needs a tag", ".cta"},
      {"[=x]", "`[` needs an attribute name", "[tag=cta]"},
      {"[name", "an attribute test is [attr], [attr=v], [attr^=v], [attr$=v], [attr*=v] or [attr~=v]", "[tag=cta]"},
      {"[name ^ = Lower]", "`^` must be followed by `=`", "[name^=\"Lower\"]"},
      {"[name=Lower third]", "an attribute test needs a closing `]`", "[tag=cta]"},
      {"[Foo=x]", "no attribute `foo`; use id, name, type, kind, tag, text or parent", "[tag=cta]"},
      {"\"abc", "an unclosed quote in the selector", "[name=\"Lower third\"]"},
      {"\"abc\\", "an unclosed quote in the selector", "[name=\"Lower third\"]"},
      {":not text", ":not needs a selector in brackets", ":not(text)"},
      {":not( text)", "an empty selector part", "text"},
      {":not(text )", ":not( ) needs a closing `)`", ":not(text)"},
      {":nth-child", ":nth-child needs a number in brackets", ":nth-child(2)"},
      {":nth-child(2n+1)", ":nth-child(n) needs a closing `)`", ":nth-child(2)"},
      {":nth-child(-1)", ":nth-child takes a whole number, counted from 1", ":nth-child(2)"},
      {":nth-child()", ":nth-child takes a whole number, counted from 1", ":nth-child(2)"},
      {":nth-child(99999999999999999999)", ":nth-child takes a whole number, counted from 1", ":nth-child(2)"},
      {":nth-child(0)", ":nth-child counts from 1", ":nth-child(1)"},
      {":Selected", "no pseudo-class `:Selected`; use :selected, :first-child, :last-child, :nth-child(n) or :not(...)",
       ":selected"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_selector_list(c.selector);
    ASSERT_FALSE(parsed.has_value()) << c.selector;
    EXPECT_EQ(parsed.error().code, "bad-selector");
    EXPECT_EQ(parsed.error().why, c.why) << c.selector;
    EXPECT_EQ(parsed.error().example, Json(c.example)) << c.selector;
  }
  const auto refusal = parse_selector_list("").error();
  EXPECT_EQ(refusal.valid["forms"].size(), 13u);
  EXPECT_EQ(refusal.valid["types"].size(), 17u);
}

TEST(Selectors, QuotedEscapesAndCombinatorSpacing) {
  const auto list = parse_selector_list("\"a\\\"b\"").value();
  const auto& test = std::get<NameTest>(list.selectors[0].compounds[0].tests[0].test);
  EXPECT_EQ(test.text, "a\"b");
  for (const char* same : {"a > b", "a>b", "a >b"}) {
    const auto parsed = parse_selector_list(same).value();
    ASSERT_EQ(parsed.selectors[0].combinators.size(), 1u) << same;
    EXPECT_EQ(parsed.selectors[0].combinators[0], Combinator::Child) << same;
  }
}

TEST(Selectors, ParentCycleEndsAndDeepNotIsRefused) {
  std::vector<SelectorObject> cycle(2);
  cycle[0] = {"a", std::nullopt, "a", "text", {}, "", false, 1};
  cycle[1] = {"b", std::nullopt, "b", "text", {}, "", false, 0};
  EXPECT_EQ(find("group text", cycle), std::vector<std::size_t>{});
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += ":not(";
  deep += "text";
  for (int i = 0; i < 200; ++i) deep += ")";
  EXPECT_FALSE(parse_selector_list(deep).has_value());
}

TEST(Selectors, DescendantsOverADeepChain) {
  // A chain of 60 groups, each the parent of the next; the 31st is named "mid", the last holds a text.
  std::vector<SelectorObject> chain(61);
  for (std::size_t i = 0; i < 60; ++i) {
    chain[i] = {"g" + std::to_string(i), std::nullopt, i == 30 ? "mid" : "", "group", {}, "", false, std::nullopt};
    if (i > 0) chain[i].parent = i - 1;
  }
  chain[60] = {"t", std::nullopt, "", "text", {}, "", false, 59};
  std::vector<std::size_t> below_mid;
  for (std::size_t i = 35; i <= 60; ++i) below_mid.push_back(i);
  struct Case {
    const char* selector;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      // No object is named x: every path of ancestors fails, which is where unremembered results blow up.
      {"x * * * * *", {}},
      {"x * * * * * * * * * * * text", {}},
      {"mid * * * * *", below_mid},
      {"group group group group group group text", {60}},
      {"mid > group > group group text", {60}},
      {"#g0 > * > group", {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(find(c.selector, chain), c.expected) << c.selector;

  std::string thirty_three = "group";
  for (int i = 0; i < 32; ++i) thirty_three += " *";
  std::string thirty_two = "group";
  for (int i = 0; i < 31; ++i) thirty_two += " *";
  EXPECT_EQ(find(thirty_two, chain).size(), 30u);
  const auto refused = parse_selector_list(thirty_three);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().why, "a selector of more than 32 parts");
  const auto long_text = parse_selector_list(std::string(4097, 'a'));
  ASSERT_FALSE(long_text.has_value());
  EXPECT_EQ(long_text.error().why, "a selector longer than 4096 bytes");
  EXPECT_TRUE(parse_selector_list(std::string(4096, 'a')).has_value());
}

}  // namespace
}  // namespace lt::units
