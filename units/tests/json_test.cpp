#include "lt/units/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lt {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

TEST(JsonText, FloatsKeepTheirFractionAndShortestDigits) {
  EXPECT_EQ(compact_json_text(parsed(R"({"a":12.0,"b":12,"c":0.1,"d":-0.0,"e":[1.5,2]})")),
            R"({"a":12.0,"b":12,"c":0.1,"d":-0.0,"e":[1.5,2]})");
  EXPECT_EQ(compact_json_text(Json(0.30000000000000004)), "0.30000000000000004");
  EXPECT_EQ(pretty_json_text(parsed(R"({"a":[1]})")), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST(JsonText, InvalidUtf8IsReplacedNotThrown) {
  Json bad = std::string(
      "a\xff"
      "b");
  EXPECT_NO_THROW((void)compact_json_text(bad));
}

TEST(JsonParse, RefusesBadTextAndDeepNesting) {
  EXPECT_FALSE(parse_json("{\"a\":").has_value());
  EXPECT_NE(parse_json("[1,]").error().find("not valid JSON"), std::string::npos);
  const std::string deep(kMaxJsonDepth + 1, '[');
  EXPECT_NE(parse_json(deep + std::string(kMaxJsonDepth + 1, ']')).error().find("deeper than 64"), std::string::npos);
  const std::string ok(kMaxJsonDepth, '[');
  EXPECT_TRUE(parse_json(ok + std::string(kMaxJsonDepth, ']')).has_value());
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(parse_json("\"" + std::string(200, '[') + "\"").has_value());
}

TEST(JsonParse, NumbersBeyondADoubleAreRefusedNotThrown) {
  for (const char* text : {"1e999", "-1e400", R"({"frame":[0,1e309]})", "[1E+999]"}) {
    Result<Json> result = failure("");
    ASSERT_NO_THROW(result = parse_json(text)) << text;
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_TRUE(result.error().starts_with("not valid JSON: number overflow")) << result.error();
  }
  // Underflow to zero and integers past 64 bits still read, as doubles.
  EXPECT_EQ(compact_json_text(parsed("[1e-999,18446744073709551616]")), "[0.0,1.8446744073709552e+19]");
}

TEST(JsonEquality, KindAndOrderAndZeroSignMatter) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {R"({"a":1})", R"({"a":1.0})", false},
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})", false},
      {R"({"a":1,"b":2})", R"({"a":1,"b":2})", true},
      {"0.0", "-0.0", false},
      {"-1", "-1", true},
      {"[1,[2,{\"x\":null}]]", "[1,[2,{\"x\":null}]]", true},
      {"[1,2]", "[1]", false},
      {"\"1\"", "1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strict_equal(parsed(c.a), parsed(c.b)), c.equal) << c.a << " vs " << c.b;
  }
  // A signed and an unsigned integer of the same value are the same text.
  EXPECT_TRUE(strict_equal(Json(std::int64_t{5}), Json(std::uint64_t{5})));
  EXPECT_FALSE(strict_equal(Json(std::int64_t{-1}), Json(std::numeric_limits<std::uint64_t>::max())));
}

TEST(JsonMembers, RemovalMovesTheLastMemberIntoPlace) {
  Json o = parsed(R"({"a":1,"b":2,"c":3,"d":4})");
  EXPECT_TRUE(remove_member_moving_last(o, "b"));
  EXPECT_EQ(compact_json_text(o), R"({"a":1,"d":4,"c":3})");
  EXPECT_TRUE(remove_member_moving_last(o, "c"));
  EXPECT_EQ(compact_json_text(o), R"({"a":1,"d":4})");
  EXPECT_FALSE(remove_member_moving_last(o, "zz"));
  Json not_object = Json::array();
  EXPECT_FALSE(remove_member_moving_last(not_object, "a"));
}

TEST(JsonMembers, ReorderBySavedNames) {
  const Json o = parsed(R"({"a":1,"b":2,"c":3})");
  EXPECT_EQ(compact_json_text(reorder_members(o, parsed(R"(["c","a"])"))), R"({"c":3,"a":1,"b":2})");
  EXPECT_EQ(compact_json_text(reorder_members(o, parsed(R"(["c","c",7,"z"])"))), R"({"c":3,"a":1,"b":2})");
  EXPECT_EQ(compact_json_text(reorder_members(o, Json("c"))), R"({"a":1,"b":2,"c":3})");
  EXPECT_EQ(compact_json_text(member_names(o)), R"(["a","b","c"])");
}

TEST(JsonPointer, FindsAndRefuses) {
  Json doc = parsed(R"({"a":{"b/c":[10,20],"m~n":true},"":0})");
  struct Case {
    const char* pointer;
    const char* found;  // compact text, or nullptr for nothing
  } cases[] = {
      {"", R"({"a":{"b/c":[10,20],"m~n":true},"":0})"},
      {"/a/b~1c/1", "20"},
      {"/a/m~0n", "true"},
      {"/", "0"},
      {"/a/b~1c/01", nullptr},
      {"/a/b~1c/2", nullptr},
      {"/a/b~1c/-", nullptr},
      {"/a/x~2", nullptr},
      {"a", nullptr},
      {"/a/b~1c/0/deeper", nullptr},
  };
  for (const auto& c : cases) {
    const Json* at = json_at_pointer(static_cast<const Json&>(doc), c.pointer);
    if (c.found == nullptr) {
      EXPECT_EQ(at, nullptr) << c.pointer;
    } else {
      ASSERT_NE(at, nullptr) << c.pointer;
      EXPECT_EQ(compact_json_text(*at), c.found) << c.pointer;
    }
  }
  *json_at_pointer(doc, "/a/b~1c/0") = 11;
  EXPECT_EQ(doc["a"]["b/c"][0], 11);
  EXPECT_EQ(json_pointer_token("x/y~z"), "x~1y~0z");
}

TEST(JsonNumbers, SixDecimalForm) {
  struct Case {
    double in;
    const char* text;
  } cases[] = {
      {100.0, "100.0"},         {-0.0, "0.0"},    {-0.0000004, "0.0"}, {0.0000005, "1e-06"}, {-0.0000005, "-1e-06"},
      {1.23456789, "1.234568"}, {-30.0, "-30.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(compact_json_text(six_decimal(c.in)), c.text) << c.in;
  EXPECT_TRUE(six_decimal(std::numeric_limits<double>::quiet_NaN()).is_null());
  EXPECT_TRUE(six_decimal(std::numeric_limits<double>::infinity()).is_null());
}

}  // namespace
}  // namespace lt
