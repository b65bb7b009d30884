// Project browser keys: their tagged JSON form, equality, selections carried over a rebuild,
// visibility and where pasted compositions go.
#include "lt/app/ui_library/browser_keys.hpp"
#include "lt/app/ui_library/search_matching.hpp"

#include <gtest/gtest.h>

#include "lt/app/ui_library/library_order.hpp"

namespace lt::app::browser {
namespace {

Json json(std::string_view text) { return Json::parse(text); }

TEST(BrowserKeys, TaggedFormsReadAndWrite) {
  EXPECT_EQ(compact_json_text(write_browser_key(media_key("media_1", std::nullopt))),
            R"({"kind":"media","id":"media_1","bin":null})");
  EXPECT_EQ(compact_json_text(write_browser_key(bin_key("bin_2"))), R"({"kind":"bin","id":"bin_2"})");
  for (const Key& key : {bin_key("bin_1"), comp_key("tl_1"), media_key("m", "bin_1"), media_key("m", std::nullopt)}) {
    EXPECT_EQ(read_browser_key(write_browser_key(key)), key);
  }
  EXPECT_EQ(read_browser_key(json(R"({"id": "m", "kind": "media"})")), media_key("m", std::nullopt));
  EXPECT_EQ(read_browser_key(json(R"(["media", "m", null])")), media_key("m", std::nullopt));
  EXPECT_EQ(read_browser_key(json(R"(["comp", "tl_1"])")), comp_key("tl_1"));

  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(["media", "m"])", "invalid length 1, expected struct variant Key::Media with 2 elements"},
      {R"(["bin", "b", 1])", "invalid length 2, expected 1 element in sequence"},
      {R"({"kind": "bin", "id": 5})", "invalid type: integer `5`, expected a string"},
      {R"({"kind": "folder"})", "unknown variant `folder`, expected one of `bin`, `comp`, `media`"},
      {R"({"kind": "comp"})", "missing field `id`"},
      {"null", "invalid type: null, expected internally tagged enum Key"},
  };
  for (const auto& [text, message] : cases) {
    auto key = read_browser_key(json(text));
    ASSERT_FALSE(key) << text;
    EXPECT_EQ(key.error(), message);
  }
}

TEST(BrowserKeys, EqualityAndSelections) {
  const std::vector<Key> keys{media_key("m", std::nullopt), bin_key("x")};
  EXPECT_TRUE(keys_contain(keys, media_key("m", std::nullopt)));
  EXPECT_FALSE(keys_contain(keys, media_key("m", "bin_1")));
  EXPECT_FALSE(keys_contain(std::vector<Key>{media_key("m", "bin_1")}, media_key("m", std::nullopt)));
  EXPECT_FALSE(keys_contain(keys, comp_key("x")));  // a bin and a composition with one id differ

  const std::vector<BrowserEntry> entries{
      {std::nullopt, bin_key("b")}, {"b", comp_key("c")}, {std::nullopt, comp_key("d")}};
  const std::vector<std::size_t> selection{0, 5, 2};
  EXPECT_EQ(item_keys_at(entries, selection), (std::vector<Key>{bin_key("b"), comp_key("d")}));
  // After a rebuild the same keys select their new places, in entry order.
  const std::vector<BrowserEntry> rebuilt{
      {std::nullopt, comp_key("d")}, {std::nullopt, comp_key("e")}, {std::nullopt, bin_key("b")}};
  EXPECT_EQ(entries_with_keys(rebuilt, item_keys_at(entries, selection)), (std::vector<std::size_t>{0, 2}));
}

TEST(BrowserKeys, EntryVisibility) {
  const std::vector<BrowserEntry> entries{{std::nullopt, comp_key("a")}, {"bin_1", comp_key("b")}};
  const std::vector<std::string> names{"Intro", "Outro Card"};
  BrowserView root{entries, names, std::nullopt, false, {}};
  EXPECT_TRUE(browser_entry_visible(0, root));
  EXPECT_FALSE(browser_entry_visible(1, root));
  EXPECT_FALSE(browser_entry_visible(2, root));
  BrowserView inside{entries, names, "bin_1", false, {}};
  EXPECT_FALSE(browser_entry_visible(0, inside));
  EXPECT_TRUE(browser_entry_visible(1, inside));
  // With the search on, entries of every bin are judged by name alone.
  const std::vector<std::string> words = query_search_words("the card out");
  BrowserView search{entries, names, std::nullopt, true, words};
  EXPECT_FALSE(browser_entry_visible(0, search));
  EXPECT_TRUE(browser_entry_visible(1, search));
  BrowserView search_inside{entries, names, "bin_9", true, words};
  EXPECT_TRUE(browser_entry_visible(1, search_inside));
}

TEST(BrowserKeys, CompositionBinChanges) {
  const Json document = json(
      R"({"timelines": [{"id": "tl_1", "bin": "bin_1"}, {"id": "tl_2"}, {"id": "tl_3", "bin": "bin_9"}, {"id": 4}]})");
  const std::vector<Key> keys{comp_key("tl_2")};
  const std::map<std::string, std::string> bin_ids{{"bin_1", "bin_5"}};
  const auto& timelines = document["timelines"];
  auto mapped = composition_bin_change(timelines[0], document, keys, std::nullopt, bin_ids);
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->bin, "bin_5");
  EXPECT_FALSE(mapped->moved);
  auto moved = composition_bin_change(timelines[1], document, keys, std::nullopt, bin_ids);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->id, "tl_2");
  EXPECT_EQ(moved->bin, std::nullopt);
  EXPECT_TRUE(moved->moved);
  EXPECT_FALSE(composition_bin_change(timelines[2], document, keys, std::nullopt, bin_ids));  // bin not placed
  EXPECT_FALSE(composition_bin_change(timelines[1], document, {}, std::nullopt, bin_ids));    // unfiled, not moved
  EXPECT_FALSE(composition_bin_change(timelines[3], document, keys, std::nullopt, bin_ids));
}

TEST(LibraryOrder, ByteOrderWithMalformedBytesAsReplacement) {
  std::vector<std::string> names{"apple",
                                 "Banana",
                                 "b",
                                 "\xff",
                                 "\xef\xbf\xbd"
                                 "a",
                                 "app"};
  std::stable_sort(names.begin(), names.end(), library::library_name_order);
  EXPECT_EQ(names, (std::vector<std::string>{"Banana", "app", "apple", "b", "\xff",
                                             "\xef\xbf\xbd"
                                             "a"}));
}

}  // namespace
}  // namespace lt::app::browser
