#include <gtest/gtest.h>

#include "lt/units/design/design_text.hpp"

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
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text), c.quoted);
}

}  // namespace
}  // namespace lt::units
