// The ordered-JSON operations the stored form relies on, both reorder forms giving the same result.
#include <gtest/gtest.h>

#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::json;
using test::text;

TEST(OrderedJson, ReorderBySavedNamesCopyingOrMoving) {
  const Json object = json(R"j({"a":1,"b":{"deep":[2]},"c":3})j");
  struct Case {
    const char* order;
    const char* result;
  } cases[] = {
      {R"j(["c","a"])j", R"j({"c":3,"a":1,"b":{"deep":[2]}})j"},
      {R"j(["c","c",7,"z"])j", R"j({"c":3,"a":1,"b":{"deep":[2]}})j"},
      {R"j("c")j", R"j({"a":1,"b":{"deep":[2]},"c":3})j"},
      {R"j(["b","a","c"])j", R"j({"b":{"deep":[2]},"a":1,"c":3})j"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(reorder_members(object, json(c.order))), c.result) << c.order;
    Json given_up = object;
    EXPECT_EQ(text(reorder_members(std::move(given_up), json(c.order))), c.result) << c.order;
  }
  EXPECT_EQ(text(reorder_members(json("[1,2]"), json(R"j(["a"])j"))), "[1,2]");
}

TEST(OrderedJson, EqualityByCompactText) {
  EXPECT_NE(text(json(R"j({"a":1})j")), text(json(R"j({"a":1.0})j")));
  EXPECT_NE(text(json(R"j({"a":1,"b":2})j")), text(json(R"j({"b":2,"a":1})j")));
  EXPECT_EQ(text(member_names(json(R"j({"b":1,"a":2})j"))), R"j(["b","a"])j");
}

}  // namespace
}  // namespace lt::units
