#include "lt/units/design/time_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt::units {
namespace {

TEST(ParseTimeValue, ReadsFramesSecondsAndTimecodes) {
  struct Case {
    Json value;
    double frames;
    bool landed;
  };
  const Case cases[] = {
      {36, 36, false},         {36.5, 36.5, false},   {"36f", 36, false},    {"36.5f", 36.5, false},
      {"-2f", -2, false},      {"1.5s", 45, false},   {"500ms", 15, false},  {"1.51s", 45, true},
      {"1.55s", 47, true},     {"-1.55s", -47, true}, {"0:01.5", 45, false}, {"1:00", 1800, false},
      {"1.5:00", 2700, false}, {" 2s ", 60, false},   {"2S", 60, false},     {"-0:30", 900, false},
  };
  for (const Case& c : cases) {
    const auto time = parse_time_value(c.value, "at", 30);
    ASSERT_TRUE(time) << c.value << ": " << time.error().why;
    EXPECT_EQ(time->frames, c.frames) << c.value;
    EXPECT_EQ(time->landed, c.landed) << c.value;
  }
  const auto ntsc = parse_time_value("1s", "at", 29.97).value();
  EXPECT_EQ(ntsc.frames, 30);
  EXPECT_TRUE(ntsc.landed);
}

TEST(ParseTimeValue, ReportsWhereASecondsValueLanded) {
  const Json given = "1.51s";
  const auto time = parse_time_value(given, "at", 30).value();
  EXPECT_EQ(time.seconds, 1.51);
  const auto report = landed_time_report(time, given, 30);
  ASSERT_TRUE(report);
  EXPECT_EQ(compact_json_text(*report), R"({"given":"1.51s","frames":45.0,"exact_seconds":1.51,"landed_seconds":1.5})");
  EXPECT_FALSE(landed_time_report(parse_time_value("1.5s", "at", 30).value(), "1.5s", 30));
}

TEST(ParseTimeValue, Refuses) {
  struct Case {
    Json value;
    std::string_view code;
    std::string why;
    Json example;
  };
  const Case cases[] = {
      {"1:60", "bad-time", "at: \"1:60\" is not a time", "1.5s"},
      {"1:-1", "bad-time", "at: \"1:-1\" is not a time", "1.5s"},
      {"1:02:03", "bad-time", "at: \"1:02:03\" is not a time", "1.5s"},
      {"-1:00", "bad-time", "at: \"-1:00\" is not a time", "1.5s"},
      {" 1:0 0 ", "bad-time", "at: \"1:0 0\" is not a time", "1.5s"},
      {"1e400:00", "bad-time", "at: \"1e400:00\" is not a time", "1.5s"},
      {"1e308s", "bad-time", "at: \"1e308s\" is not a time", "1.5s"},
      {true, "bad-time", "at: \"true\" is not a time", "1.5s"},
      {Json::array({1}), "bad-time", "at: \"[1]\" is not a time", "1.5s"},
      {"2 s", "space-in-unit", "at: \"2 s\" has a space between the number and its unit", "2s"},
      {"36", "unit-needed", "at: \"36\" is a string with no unit; send the number of frames or add f, s or ms", "1.5s"},
      {"36px", "bad-unit", "at does not take the unit \"px\"", "1.5s"},
      {"soon", "bad-number", "at: \"soon\" is not a number with a unit", "1.5s"},
  };
  for (const Case& c : cases) {
    const auto time = parse_time_value(c.value, "at", 30);
    ASSERT_FALSE(time) << c.value;
    EXPECT_EQ(time.error().code, c.code) << c.value;
    EXPECT_EQ(time.error().why, c.why) << c.value;
    EXPECT_EQ(time.error().example, c.example) << c.value;
  }
  EXPECT_EQ(compact_json_text(parse_time_value(true, "at", 30).error().valid),
            R"({"forms":["36","\"36f\"","\"1.5s\"","\"500ms\"","\"0:01.5\""],"number":"frames"})");
  EXPECT_EQ(compact_json_text(parse_time_value("36", "at", 30).error().valid),
            R"({"units":["f","s","ms"],"number":"frames"})");
  EXPECT_EQ(compact_json_text(parse_time_value("3px", "at", 30).error().valid), R"({"units":["f","s","ms"]})");
}

TEST(ParseTimeValue, NeedsAUsableFrameRate) {
  for (const double fps : {0.0, -24.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    const auto time = parse_time_value(36, "at", fps);
    ASSERT_FALSE(time);
    EXPECT_EQ(time.error().code, "needs-box");
    EXPECT_EQ(time.error().why, "at: the composition has no frame rate to convert seconds with");
    EXPECT_EQ(compact_json_text(time.error().valid), R"({"fps":"> 0"})");
    EXPECT_EQ(time.error().example, 36);
  }
}

}  // namespace
}  // namespace lt::units
