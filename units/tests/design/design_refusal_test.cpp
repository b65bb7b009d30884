#include "lt/units/design/design_refusal.hpp"

#include <gtest/gtest.h>

#include <set>

#include "lt/units/scene_docs/refusal_text.hpp"

namespace lt::units {
namespace {

TEST(DesignRefusal, ReplyHasSixMembersInFixedOrderAndKeepsNullExample) {
  Json valid = Json::object();
  valid["units"] = {"px"};
  valid["form"] = "a number";
  const DesignRefusal refusal{refusal_codes::bad_unit, "x does not take the unit \"em\"", valid, nullptr};
  EXPECT_EQ(compact_json_text(refusal_reply_json(refusal)),
            R"({"changed":false,"refused":true,"code":"bad-unit","why":"x does not take the unit \"em\"",)"
            R"("valid":{"units":["px"],"form":"a number"},"example":null})");
}

TEST(DesignRefusal, CodeTableHas33RowsWithBadPathTwice) {
  const auto table = refusal_code_table();
  ASSERT_EQ(table.size(), 33u);
  EXPECT_EQ(table[0].code, "bad-unit");
  EXPECT_EQ(table[13].code, "bad-path");
  EXPECT_EQ(table[20].code, "bad-path");
  EXPECT_EQ(table[20].meaning, "motion path data that cannot be read");
  EXPECT_EQ(table[32].code, "not-measurable");
  std::set<std::string_view> distinct;
  for (const auto& row : table) distinct.insert(row.code);
  EXPECT_EQ(distinct.size(), 32u);
}

TEST(RefusalMessage, AppendsOnlyANonEmptyExample) {
  struct Case {
    Json example;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "opacity: 1.5 is outside 0..1"},
      {Json::array(), "opacity: 1.5 is outside 0..1"},
      {Json::object(), "opacity: 1.5 is outside 0..1"},
      {0.5, "opacity: 1.5 is outside 0..1 (e.g. 0.5)"},
      {"rect", "opacity: 1.5 is outside 0..1 (e.g. \"rect\")"},
      {true, "opacity: 1.5 is outside 0..1 (e.g. true)"},
      {Json::array({1}), "opacity: 1.5 is outside 0..1 (e.g. [1])"},
      {Json{{"text", "Hello"}}, "opacity: 1.5 is outside 0..1 (e.g. {\"text\":\"Hello\"})"},
  };
  for (const Case& c : cases) {
    const DesignRefusal refusal{refusal_codes::out_of_range, "opacity: 1.5 is outside 0..1", Json::object(), c.example};
    EXPECT_EQ(refusal_message(refusal), c.expected) << compact_json_text(c.example);
  }
}

}  // namespace
}  // namespace lt::units
