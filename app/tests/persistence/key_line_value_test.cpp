#include "lt/app/persistence/key_line_value.hpp"

#include <gtest/gtest.h>

using lt::app::key_line_value;

TEST(KeyLineValue, FindsTheFirstLineOfTheKey) {
  const std::string report = "width=1920\nheight=1080\n";
  EXPECT_EQ(key_line_value(report, "height"), "1080");
  EXPECT_EQ(key_line_value(report, "depth"), std::nullopt);
  EXPECT_EQ(key_line_value("a= 1 \r\nb=2", "a"), "1");
  EXPECT_EQ(key_line_value("a=", "a"), "");
  EXPECT_EQ(key_line_value("a=1\na=2", "a"), "1");
  EXPECT_EQ(key_line_value("ab=1", "a"), std::nullopt);
  EXPECT_EQ(key_line_value(" a=1", "a"), std::nullopt);
  EXPECT_EQ(key_line_value("a=b=c", "a"), "b=c");
  EXPECT_EQ(key_line_value("x=1\r", "x"), "1");  // no line break after it: the trim takes the "\r"
  EXPECT_EQ(key_line_value("", "a"), std::nullopt);
}
