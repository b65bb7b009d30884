#include "lt/app/ui_library/search_matching.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>

#include "lt/app/host/text_rules.hpp"

namespace lt::app {
namespace {

constexpr std::array<std::string_view, 10> kStopWords{"a", "an", "and", "for", "in", "of", "on", "or", "the", "to"};

bool ascii_alnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool numeric(char32_t c) {
  return (c >= '0' && c <= '9') ||
         (c >= 0xB2 && u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE);
}

bool word_character(char32_t c) {
  return ascii_alnum(c) || (c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) ||
         (c >= 0xB2 && numeric(c));
}

bool upper_case(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE));
}

bool lower_case(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 0x80 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE));
}

// The full lower-case mapping (one to three characters), appended as UTF-8.
void append_lower(std::string& word, char32_t c) {
  if (c < 0x80) {
    word.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    return;
  }
  std::array<UChar, 2> source{};
  int32_t length = 0;
  U16_APPEND_UNSAFE(source.data(), length, static_cast<UChar32>(c));
  std::array<UChar, 8> lowered{};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t count = u_strToLower(lowered.data(), lowered.size(), source.data(), length, "", &status);
  if (U_FAILURE(status)) {
    append_utf8(word, c);
    return;
  }
  for (int32_t i = 0; i < count;) {
    UChar32 out = 0;
    U16_NEXT(lowered.data(), i, count, out);
    append_utf8(word, static_cast<char32_t>(out));
  }
}

std::u32string characters(std::string_view word) {
  std::u32string out;
  for (std::size_t i = 0; i < word.size();) out.push_back(next_code_point(word, i));
  return out;
}

// One edit (substitution, transposition, insertion or deletion) turns q into w.
bool one_edit_away(const std::u32string& q, const std::u32string& w) {
  std::size_t i = 0;
  std::size_t j = 0;
  bool edited = false;
  while (i < q.size() && j < w.size()) {
    if (q[i] == w[j]) {
      ++i;
      ++j;
      continue;
    }
    if (edited) return false;
    edited = true;
    if (q.size() == w.size()) {
      const bool swapped = i + 1 < q.size() && j + 1 < w.size() && q[i] == w[j + 1] && q[i + 1] == w[j];
      i += swapped ? 2 : 1;
      j += swapped ? 2 : 1;
    } else if (q.size() < w.size()) {
      ++j;
    } else {
      ++i;
    }
  }
  return (q.size() - i) + (w.size() - j) + (edited ? 1 : 0) < 2;
}

std::vector<std::string> entry_words(std::initializer_list<std::string_view> texts,
                                     std::span<const std::string> keywords) {
  std::vector<std::string> words;
  const auto add = [&](std::string_view text) {
    for (std::string& word : split_search_words(text)) words.push_back(std::move(word));
  };
  for (std::string_view text : texts) add(text);
  for (const std::string& keyword : keywords) add(keyword);
  return words;
}

}  // namespace

std::vector<std::string> split_search_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool after_lower_or_digit = false;
  const auto emit = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_code_point(text, i);
    if (!word_character(c)) {
      emit();
      after_lower_or_digit = false;
      continue;
    }
    if (upper_case(c) && after_lower_or_digit) emit();
    append_lower(word, c);
    after_lower_or_digit = lower_case(c) || numeric(c);
  }
  emit();
  return words;
}

std::vector<std::string> query_search_words(std::string_view query) {
  std::vector<std::string> words = split_search_words(query);
  std::erase_if(words, [](const std::string& word) {
    return std::find(kStopWords.begin(), kStopWords.end(), word) != kStopWords.end();
  });
  return words;
}

std::uint32_t search_word_score(std::string_view q, std::string_view w) {
  if (q == w) return 3;
  if (w.size() >= q.size() && w.starts_with(q)) return q.size() >= 2 ? 2 : 0;
  if (q.size() < 4) return 0;
  const std::u32string qc = characters(q);
  const std::u32string wc = characters(w);
  const std::size_t longer = std::max(qc.size(), wc.size());
  if (longer - std::min(qc.size(), wc.size()) > 1) return 0;
  return one_edit_away(qc, wc) ? 1 : 0;
}

SearchMatch search_entry_matches(std::span<const std::string> query_words, std::string_view first,
                                 std::string_view second, std::string_view third,
                                 std::span<const std::string> keywords) {
  if (query_words.empty()) return {true, 0};
  const std::vector<std::string> words = entry_words({first, second, third}, keywords);
  SearchMatch match{true, 0};
  for (const std::string& query : query_words) {
    std::uint32_t best = 0;
    for (const std::string& word : words) best = std::max(best, search_word_score(query, word));
    if (best == 0) return {false, 0};
    match.score += best;
  }
  return match;
}

std::optional<SearchExplanation> explain_search_match(std::span<const std::string> query_words,
                                                      std::string_view label, std::string_view section,
                                                      std::string_view node, std::span<const std::string> keywords) {
  struct FieldWords {
    std::string_view name;
    std::vector<std::string> words;
  };
  const std::array<FieldWords, 4> fields{FieldWords{"label", split_search_words(label)},
                                         FieldWords{"section", split_search_words(section)},
                                         FieldWords{"node", split_search_words(node)},
                                         FieldWords{"keyword", entry_words({}, keywords)}};
  SearchExplanation explanation;
  for (const std::string& query : query_words) {
    std::uint32_t best = 0;
    std::string_view field;
    for (const FieldWords& candidate : fields) {
      for (const std::string& word : candidate.words) {
        const std::uint32_t score = search_word_score(query, word);
        if (score > best) {
          best = score;
          field = candidate.name;
        }
      }
    }
    if (best == 0) return std::nullopt;
    explanation.score += best;
    explanation.words.push_back({query, field, best == 1});
  }
  return explanation;
}

}  // namespace lt::app
