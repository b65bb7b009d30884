#pragma once
// How every search box of the editor matches what the user typed against an entry: texts become
// lower-case words (camel case splits), each query word scores 3 (equal), 2 (prefix), 1 (one edit
// away, for words of 4 bytes or more) or 0 against each entry word, and an entry matches when every
// query word scores above 0 somewhere. Ordering by score is the caller's business. Pure; never fails.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

// The words of a text in order, lower-cased.
[[nodiscard]] std::vector<std::string> split_search_words(std::string_view text);
// The words of a query less the stop words ("a", "the", "of" ...); repeated words stay.
[[nodiscard]] std::vector<std::string> query_search_words(std::string_view query);
[[nodiscard]] std::uint32_t search_word_score(std::string_view query_word, std::string_view entry_word);

struct SearchMatch {
  bool matched = false;
  std::uint32_t score = 0;  // the sum of every query word's best score
};

// The entry is up to three texts (empty where a caller has none) and keyword texts. No query words
// match every entry with score 0.
[[nodiscard]] SearchMatch search_entry_matches(std::span<const std::string> query_words, std::string_view first,
                                               std::string_view second, std::string_view third,
                                               std::span<const std::string> keywords = {});

struct SearchWordMatch {
  std::string word;
  std::string_view field;  // "label", "section", "node" or "keyword"
  bool fuzzy = false;      // the best match was one edit away
};

struct SearchExplanation {
  std::uint32_t score = 0;
  std::vector<SearchWordMatch> words;  // one per query word, in query order
};

// Why an entry matched, field by field; none when it does not match. The first word of the highest
// score wins, searching label, section, node, then keywords.
[[nodiscard]] std::optional<SearchExplanation> explain_search_match(std::span<const std::string> query_words,
                                                                    std::string_view label, std::string_view section,
                                                                    std::string_view node,
                                                                    std::span<const std::string> keywords = {});

}  // namespace lt::app
