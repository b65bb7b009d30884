#include <sstream>

#include <gtest/gtest.h>

#include "fonts/font_fixtures.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/units/json.hpp"

namespace lt::app {
namespace {

TEST(TextDirection, FirstStrongCharacterDecides) {
  const struct {
    const char* text;
    bool rtl;
  } cases[] = {
      {"12 \u05E9\u05DC\u05D5\u05DD", true},       // digits are not strong
      {"hello \u05E9\u05DC\u05D5\u05DD", false},
      {"\u2067\u05E9\u05DC\u2069 hello", false},    // inside an isolate
      {"\u200Fhello", true},
      {"\u200E\u05E9", false},
      {"123 456", false},
      {"\u2069\u05E9", true},                        // an unmatched closer never goes below 0
      {"\uFE70", true},
      {"\U0001E900", true},
      {"\u0710", true},                              // Syriac
      {"\u00E9\u05E9", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(first_strong_is_rtl(c.text), c.rtl) << c.text;
  EXPECT_TRUE(text_is_rtl("rtl", "hello"));
  EXPECT_FALSE(text_is_rtl("ltr", "\u05E9"));
  EXPECT_TRUE(text_is_rtl("RTL", "\u05E9"));
  EXPECT_FALSE(text_is_rtl("RTL", "hello"));
}

TEST(TextProbe, DebugFloatForms) {
  EXPECT_EQ(debug_float_text(74.0f), "74.0");
  EXPECT_EQ(debug_float_text(74.0f, true), "74");
  EXPECT_EQ(debug_float_text(0.2f, true), "0.2");
  EXPECT_EQ(debug_float_text(-0.0f), "-0.0");
  EXPECT_EQ(debug_float_text(1e-5f), "1e-5");
  EXPECT_EQ(debug_float_text(1.5e16f), "1.5e16");
  EXPECT_EQ(debug_float_text(NAN), "NaN");
  EXPECT_EQ(debug_float_text(-INFINITY), "-inf");
}

TEST(TextProbe, ReportsTheEngineOutput) {
  std::ostringstream out;
  const ProbeFont font{"/fonts/some \"font\".ttf", testing::read_bytes(testing::kDejaVuSans)};
  ASSERT_EQ(run_text_probe(out, font), 0);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
  ASSERT_TRUE(text.starts_with("engine ABI : 11\n{\n  \"ok\": true,\n"));
  EXPECT_NE(text.find("  \"font\": \"/fonts/some \\\"font\\\".ttf\",\n"), std::string::npos);
  EXPECT_NE(text.find("  \"size\": 74, \"tolerance\": 0.2,\n"), std::string::npos);
  const auto json = parse_json(text.substr(text.find('{')));
  ASSERT_TRUE(json) << json.error();
  const std::size_t glyphs = (*json)["glyphCount"].get<std::size_t>();
  EXPECT_EQ(glyphs, 29u);
  EXPECT_EQ((*json)["glyphBits"].size(), glyphs * 4);
  EXPECT_EQ((*json)["upem"], 2048);
  EXPECT_EQ((*json)["indices"].size() % 3, 0u);
  EXPECT_GT((*json)["vertexBits"].size(), 0u);
}

TEST(TextProbe, ModeHandlerUsesTheTestFont) {
  std::ostringstream out, err;
  std::istringstream in;
  const std::vector<std::string> args{"lumatrope-host", "--text-probe"};
  const int code = run_text_probe_mode(ModeContext{args, out, err, in});
  ASSERT_TRUE(out.str().starts_with("engine ABI : 11\n"));
  if (code == 2) {  // none of the fixed system fonts on this machine
    EXPECT_TRUE(err.str().starts_with("no test font found. Tried:\n"));
    EXPECT_EQ(out.str(), "engine ABI : 11\n{\"ok\":false,\"why\":\"no font\"}\n");
  } else {
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.str().find("\"glyphCount\": 29,"), std::string::npos);
  }
}

TEST(TextProbe, RefusesWithoutAUsableFont) {
  std::ostringstream none;
  EXPECT_EQ(run_text_probe(none, std::nullopt), 2);
  EXPECT_EQ(none.str(), "engine ABI : 11\n{\"ok\":false,\"why\":\"no font\"}\n");
  std::ostringstream broken;
  EXPECT_EQ(run_text_probe(broken, ProbeFont{"x.ttf", "not a font"}), 2);
  EXPECT_EQ(broken.str(), "engine ABI : 11\n{\"ok\":false,\"why\":\"the engine refused the run\"}\n");
}

}  // namespace
}  // namespace lt::app
