#include "lt/app/modes/report_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lt/app/host/text_rules.hpp"

using namespace lt::app;

TEST(ReportText, QuotedText) {
  EXPECT_EQ(quoted_text("plain"), "\"plain\"");
  EXPECT_EQ(quoted_text("C:\\a \"b\"\n\t\r"), R"("C:\\a \"b\"\n\t\r")");
  EXPECT_EQ(quoted_text(std::string("a\0b", 3)), R"("a\0b")");
  EXPECT_EQ(quoted_text("\x01\x7f caf\xc3\xa9"), "\"\\u{1}\\u{7f} caf\xc3\xa9\"");
  EXPECT_EQ(quoted_text("\x01\x7f\xc2\x85"), R"("\u{1}\u{7f}\u{85}")");
  EXPECT_EQ(quoted_text("caf\xc3\xa9 \xe2\x80\x8b"), "\"caf\xc3\xa9 \\u{200b}\"");
  EXPECT_EQ(quoted_text("\xff"), "\"\xef\xbf\xbd\"");
}

TEST(ReportText, PlainNumbers) {
  EXPECT_EQ(plain_number(30), "30");
  EXPECT_EQ(plain_number(0.5), "0.5");
  EXPECT_EQ(plain_number(1e20), "100000000000000000000");
  EXPECT_EQ(plain_number(1e-7), "0.0000001");
  EXPECT_EQ(plain_number(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(plain_number(-2.25), "-2.25");
  EXPECT_EQ(plain_number(-0.0), "0");
  EXPECT_EQ(plain_number(std::nan("")), "NaN");
  EXPECT_EQ(plain_number(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(saturating_whole(-3.9), -3);
  EXPECT_EQ(saturating_whole(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(saturating_whole(std::nan("")), 0);
  EXPECT_EQ(report_label("wrote"), "wrote      : ");
}

TEST(TextRules, TrimSplitAndFold) {
  EXPECT_EQ(trim_unicode_space("\u3000\t a b \u00a0\n"), "a b");
  EXPECT_EQ(trim_unicode_space("   "), "");
  EXPECT_EQ(trim_unicode_space("\xc3\xa9"), "\xc3\xa9");  // a letter, not space
  const auto words = split_unicode_words("  one\u2003two  three ");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1], "two");
  EXPECT_EQ(ascii_lower("AbC\xc3\x84"), "abc\xc3\x84");
  EXPECT_TRUE(ends_with_folded("X.PNG", ".png"));
  EXPECT_FALSE(ends_with_folded("png", ".png"));
}
