#include <unicode/uchar.h>

#include <array>

#include "lt/units/selectors/selector.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/unicode_text.hpp"

namespace lt::units {
namespace {

constexpr std::array<std::string_view, 17> kTypeNames = {
    "rect",  "ellipse", "polygon",    "star",       "path",  "text", "group", "picture", "video",
    "audio", "comp",    "background", "adjustment", "shape", "slot", "solid", "null"};

constexpr std::array<std::string_view, 13> kSelectorForms = {
    "#id",        "text",         "rect",      "Lower third",   "[tag=cta]", ".cta", "[name^=\"Lower\"]",
    "group text", "group > text", ":selected", ":nth-child(2)", "*",         "a, b"};

constexpr std::array<std::string_view, 8> kAttributeNames = {"id",   "tag",  "name", "type",
                                                             "kind", "tags", "text", "parent"};

constexpr std::string_view kAttributeForms =
    "an attribute test is [attr], [attr=v], [attr^=v], [attr$=v], [attr*=v] or [attr~=v]";

bool is_type_word(std::string_view lower) {
  if (lower == "circle" || lower == "rectangle") return true;
  return std::find(kTypeNames.begin(), kTypeNames.end(), lower) != kTypeNames.end();
}

bool is_word_char(char32_t c) {
  return c == '-' || c == '_' || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) ||
         u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER ||
         u_charType(static_cast<UChar32>(c)) == U_LETTER_NUMBER ||
         u_charType(static_cast<UChar32>(c)) == U_OTHER_NUMBER;
}

bool starts_bare_word(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return is_word_char(c);
}

template <class T>
using Parsed = DesignResult<T>;

class SelectorParser {
 public:
  explicit SelectorParser(std::string_view text)
      : too_long_(text.size() > kMaxSelectorLength),
        chars_(too_long_ ? std::u32string() : decode_utf8(text, InvalidUtf8::replacement)) {}

  Parsed<SelectorList> parse_list() {
    if (too_long_) {
      return refuse("a selector longer than " + std::to_string(kMaxSelectorLength) + " bytes", "group > text");
    }
    skip_white_space();
    if (at_end()) return refuse("an empty selector", "text");
    SelectorList list;
    while (true) {
      Selector selector;
      auto first = parse_compound(0);
      if (!first) return tl::unexpected(first.error());
      selector.compounds.push_back(std::move(*first));
      while (true) {
        const bool skipped = skip_white_space();
        if (at_end() || peek() == ',') break;
        Combinator combinator = Combinator::Descendant;
        if (peek() == '>') {
          ++pos_;
          skip_white_space();
          combinator = Combinator::Child;
        } else if (!skipped) {
          return refuse(
              "unexpected `" + encode_utf8(std::u32string(1, peek())) + "` at position " + std::to_string(pos_),
              "group > text");
        }
        auto next = parse_compound(0);
        if (!next) return tl::unexpected(next.error());
        selector.combinators.push_back(combinator);
        selector.compounds.push_back(std::move(*next));
        if (selector.compounds.size() > kMaxSelectorCompounds) {
          return refuse("a selector of more than " + std::to_string(kMaxSelectorCompounds) + " parts", "group text");
        }
      }
      list.selectors.push_back(std::move(selector));
      if (at_end()) return list;
      ++pos_;  // the comma
      skip_white_space();
    }
  }

 private:
  Parsed<CompoundSelector> parse_compound(int depth) {
    if (depth > kMaxSelectorNesting) {
      return refuse(":not( ) nests deeper than " + std::to_string(kMaxSelectorNesting) + " levels", ":not(text)");
    }
    CompoundSelector compound;
    std::vector<std::string> bare_words;
    while (!at_end()) {
      const char32_t c = peek();
      if (c == '"' || c == '\'') {
        auto text = read_quoted_text();
        if (!text) return tl::unexpected(text.error());
        compound.tests.push_back({NameTest{std::move(*text)}});
      } else if (c == '#' || c == '.') {
        ++pos_;
        std::string word = read_word();
        if (word.empty()) return c == '#' ? refuse("`#` needs an id", "#title") : refuse("`.` needs a tag", ".cta");
        if (c == '#')
          compound.tests.push_back({IdTest{std::move(word)}});
        else
          compound.tests.push_back({TagTest{std::move(word)}});
      } else if (c == '*') {
        ++pos_;
        compound.tests.push_back({TypeTest{"*"}});
      } else if (c == ':') {
        auto test = parse_pseudo_class(depth);
        if (!test) return tl::unexpected(test.error());
        compound.tests.push_back(std::move(*test));
      } else if (c == '[') {
        auto test = parse_attribute_test();
        if (!test) return tl::unexpected(test.error());
        compound.tests.push_back({std::move(*test)});
      } else if (starts_bare_word(c)) {
        bare_words.push_back(read_word());
      } else {
        break;
      }
    }
    if (compound.tests.empty() && bare_words.empty()) return refuse("an empty selector part", "text");
    for (auto& word : bare_words) {
      std::string lower = ascii_lower(word);
      if (is_type_word(lower))
        compound.tests.push_back({TypeTest{std::move(lower)}});
      else
        compound.tests.push_back({NameTest{std::move(word)}});
    }
    return compound;
  }

  Parsed<AttributeTest> parse_attribute_test() {
    ++pos_;  // '['
    skip_white_space();
    AttributeTest test;
    test.name = read_word();
    if (test.name.empty()) return refuse("`[` needs an attribute name", "[tag=cta]");
    skip_white_space();
    if (at_end()) return refuse(std::string(kAttributeForms), "[tag=cta]");
    const char32_t c = peek();
    if (c != ']') {
      if (c == '=') {
        ++pos_;
        test.op = AttributeOp::Equals;
      } else if (c == '^' || c == '$' || c == '*' || c == '~') {
        if (pos_ + 1 >= chars_.size() || chars_[pos_ + 1] != '=') {
          return refuse("`" + encode_utf8(std::u32string(1, c)) + "` must be followed by `=`", "[name^=\"Lower\"]");
        }
        pos_ += 2;
        test.op = c == '^'   ? AttributeOp::Prefix
                  : c == '$' ? AttributeOp::Suffix
                  : c == '*' ? AttributeOp::Contains
                             : AttributeOp::Word;
      } else {
        return refuse(std::string(kAttributeForms), "[tag=cta]");
      }
      skip_white_space();
      if (!at_end() && (peek() == '"' || peek() == '\'')) {
        auto value = read_quoted_text();
        if (!value) return tl::unexpected(value.error());
        test.value = std::move(*value);
      } else {
        const std::size_t start = pos_;
        while (!at_end() && peek() != ']' && !is_white_space(peek())) ++pos_;
        test.value = encode_utf8(std::u32string_view(chars_).substr(start, pos_ - start));
      }
    }
    skip_white_space();
    if (at_end() || peek() != ']') return refuse("an attribute test needs a closing `]`", "[tag=cta]");
    ++pos_;
    test.name = ascii_lower(test.name);
    if (std::find(kAttributeNames.begin(), kAttributeNames.end(), test.name) == kAttributeNames.end()) {
      return refuse("no attribute `" + test.name + "`; use id, name, type, kind, tag, text or parent", "[tag=cta]");
    }
    return test;
  }

  Parsed<SimpleTest> parse_pseudo_class(int depth) {
    ++pos_;  // ':'
    const std::string word = read_word();
    if (word == "selected") return SimpleTest{SelectedTest{}};
    if (word == "first-child") return SimpleTest{FirstChildTest{}};
    if (word == "last-child") return SimpleTest{LastChildTest{}};
    if (word == "nth-child") {
      if (at_end() || peek() != '(') return refuse(":nth-child needs a number in brackets", ":nth-child(2)");
      ++pos_;
      const std::string number = read_word();
      if (at_end() || peek() != ')') return refuse(":nth-child(n) needs a closing `)`", ":nth-child(2)");
      ++pos_;
      const auto n = read_whole_number(number);
      if (!n) return refuse(":nth-child takes a whole number, counted from 1", ":nth-child(2)");
      if (*n == 0) return refuse(":nth-child counts from 1", ":nth-child(1)");
      return SimpleTest{NthChildTest{*n}};
    }
    if (word == "not") {
      if (at_end() || peek() != '(') return refuse(":not needs a selector in brackets", ":not(text)");
      ++pos_;
      auto inner = parse_compound(depth + 1);
      if (!inner) return tl::unexpected(inner.error());
      if (at_end() || peek() != ')') return refuse(":not( ) needs a closing `)`", ":not(text)");
      ++pos_;
      return SimpleTest{NotTest{std::move(inner->tests)}};
    }
    return refuse(
        "no pseudo-class `:" + word + "`; use :selected, :first-child, :last-child, :nth-child(n) or :not(...)",
        ":selected");
  }

  Parsed<std::string> read_quoted_text() {
    const char32_t quote = peek();
    ++pos_;
    std::u32string text;
    while (!at_end()) {
      const char32_t c = chars_[pos_++];
      if (c == quote) return encode_utf8(text);
      if (c == '\\' && !at_end()) {
        text.push_back(chars_[pos_++]);
      } else {
        text.push_back(c);
      }
    }
    return refuse("an unclosed quote in the selector", "[name=\"Lower third\"]");
  }

  static std::optional<std::uint64_t> read_whole_number(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      const auto digit = static_cast<std::uint64_t>(c - '0');
      if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
    }
    return value;
  }

  std::string read_word() {
    const std::size_t start = pos_;
    while (!at_end() && is_word_char(peek())) ++pos_;
    return encode_utf8(std::u32string_view(chars_).substr(start, pos_ - start));
  }

  bool skip_white_space() {
    const std::size_t start = pos_;
    while (!at_end() && is_white_space(peek())) ++pos_;
    return pos_ != start;
  }

  [[nodiscard]] bool at_end() const { return pos_ >= chars_.size(); }
  [[nodiscard]] char32_t peek() const { return chars_[pos_]; }

  static tl::unexpected<DesignRefusal> refuse(std::string why, std::string_view example) {
    return tl::unexpected(bad_selector_refusal(std::move(why), example));
  }

  bool too_long_ = false;
  std::u32string chars_;
  std::size_t pos_ = 0;
};

}  // namespace

std::span<const std::string_view> selector_type_names() { return kTypeNames; }

DesignRefusal bad_selector_refusal(std::string why, std::string_view example) {
  Json forms = Json::array();
  for (auto form : kSelectorForms) forms.push_back(form);
  Json types = Json::array();
  for (auto type : kTypeNames) types.push_back(type);
  return DesignRefusal{refusal_codes::bad_selector, std::move(why), Json{{"forms", forms}, {"types", types}},
                       Json(example)};
}

DesignResult<SelectorList> parse_selector_list(std::string_view text) { return SelectorParser(text).parse_list(); }

DesignResult<std::vector<std::size_t>> parse_selector_or_refuse(std::string_view text,
                                                                const std::vector<SelectorObject>& objects) {
  auto list = parse_selector_list(text);
  if (!list) return tl::unexpected(list.error());
  return matching_object_indices(*list, objects);
}

}  // namespace lt::units
