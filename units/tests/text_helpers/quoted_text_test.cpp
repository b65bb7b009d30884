#include <gtest/gtest.h>

#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

TEST(QuotedText, EscapesQuotesBackslashesAndControlCharacters) {
  struct Case {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"colour", "\"colour\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\t\n\r", "\"\\t\\n\\r\""},
      {std::string("a\0b", 3), "\"a\\0b\""},
      {"\x01\x7f", "\"\\u{1}\\u{7f}\""},
      {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},
      // Escapes go by code point, not by byte: C1 controls and characters that show nothing.
      {"a\xC2\x85"
       "b",
       "\"a\\u{85}b\""},
      {"\xC2\x9F", "\"\\u{9f}\""},
      {"x\xE2\x80\x8By", "\"x\\u{200b}y\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\"\\u{2028}\\u{2029}\""},
      {"\xEF\xBB\xBF"
       "a\xC2\xA0"
       "b",
       "\"\\u{feff}a\\u{a0}b\""},
      {"\xE2\x80\xAE", "\"\\u{202e}\""},
      {"\xEE\x80\x80", "\"\\u{e000}\""},
      // Visible characters of every length pass as they are.
      {"\xE6\x97\xA5 \xF0\x9F\x98\x80 \xC3\x84", "\"\xE6\x97\xA5 \xF0\x9F\x98\x80 \xC3\x84\""},
      // Bytes that are not UTF-8 (a stray byte, a cut-off character, a surrogate) become U+FFFD.
      {"\xFF", "\"\xEF\xBF\xBD\""},
      {"a\xE2\x80", "\"a\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace lt::units
