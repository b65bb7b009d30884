#include "lt/units/design/change_list.hpp"

#include <gtest/gtest.h>

namespace lt::units {
namespace {

Json values(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object = Json::object();
  for (const auto& [name, value] : members) object[name] = value;
  return object;
}

TEST(JsonApproxEqual, ToleratesFloatNoiseOnly) {
  EXPECT_TRUE(json_approx_equal(0.5, 0.500001));
  EXPECT_FALSE(json_approx_equal(100, 100.002));
  EXPECT_TRUE(json_approx_equal(1000, 1000.005));
  EXPECT_TRUE(json_approx_equal(1, 1.0));
  EXPECT_FALSE(json_approx_equal(10, "10"));
  EXPECT_FALSE(json_approx_equal(Json::array({1, 2}), Json::array({2, 1})));
  EXPECT_TRUE(json_approx_equal(values({{"a", 1}, {"b", 2}}), values({{"b", 2}, {"a", 1}})));
  EXPECT_FALSE(json_approx_equal(values({{"a", 1}}), values({{"a", 1}, {"b", 2}})));
  EXPECT_TRUE(json_approx_equal(nullptr, nullptr));
  EXPECT_FALSE(json_approx_equal(true, 1));
}

TEST(DesignChanges, IdenticalSnapshotsGiveNothing) {
  const DesignSnapshot snapshot{{"a", values({{"x", 10}})}};
  EXPECT_EQ(compact_json_text(design_changes_json(snapshot, snapshot, {"a", "ghost"})), R"({"list":[],"count":0})");
}

TEST(DesignChanges, CreatedRemovedAndChangedWithUnits) {
  const DesignSnapshot before{{"gone", values({{"$name", "G"}, {"opacity", 1.0}})},
                              {"kept", values({{"x", 10}, {"$name", "K"}, {"keyframes.x", Json::array({1})}})}};
  const DesignSnapshot after{{"kept", values({{"x", 12}, {"$name", "K2"}})},
                             {"new", values({{"y", 5}, {"rotate", 0}, {"fill", "#fff"}})}};
  const Json result = design_changes_json(before, after, {"new"});
  const Json& list = result["list"];
  ASSERT_EQ(result["count"], 10);
  EXPECT_EQ(compact_json_text(list[0]), R"({"object":"new","key":"$created","before":null,"after":true})");
  EXPECT_EQ(compact_json_text(list[1]), R"({"object":"new","key":"y","before":null,"after":5,"unit":"px"})");
  EXPECT_EQ(list[2]["unit"], "deg clockwise");
  EXPECT_EQ(list[3]["key"], "fill");
  EXPECT_EQ(compact_json_text(list[4]), R"({"object":"gone","key":"$removed","before":true,"after":null})");
  EXPECT_EQ(compact_json_text(list[5]), R"({"object":"gone","key":"$name","before":"G","after":null})");
  EXPECT_EQ(list[6]["unit"], "0-1");
  EXPECT_EQ(compact_json_text(list[7]), R"({"object":"kept","key":"x","before":10,"after":12,"unit":"px"})");
  EXPECT_EQ(list[8]["key"], "$name");
  EXPECT_EQ(compact_json_text(list[9]),
            R"({"object":"kept","key":"keyframes.x","before":[1],"after":null,"unit":"px"})");
  EXPECT_FALSE(result.contains("truncated"));
}

TEST(DesignChanges, KeyframeMembersTakeTheirKeysUnit) {
  const DesignSnapshot before{{"a", values({{"keyframes.x", Json::array({1})}})}};
  const DesignSnapshot after{{"a", values({{"keyframes.x", Json::array({2})}})}};
  const auto changes = list_design_changes(before, after, {});
  ASSERT_EQ(changes.entries.size(), 1u);
  EXPECT_EQ(changes.entries[0]["unit"], "px");
}

TEST(DesignChanges, CapsAt400) {
  auto snapshot_with = [](std::size_t keys) {
    Json object = Json::object();
    for (std::size_t i = 0; i < keys; ++i) object["k" + std::to_string(i)] = static_cast<int>(i);
    return object;
  };
  const DesignSnapshot before{{"a", Json::object()}};
  const Json exactly = design_changes_json(before, {{"a", snapshot_with(400)}}, {});
  EXPECT_EQ(exactly["count"], 400);
  EXPECT_FALSE(exactly.contains("truncated"));
  const Json over = design_changes_json(before, {{"a", snapshot_with(401)}}, {});
  EXPECT_EQ(over["count"], 400);
  EXPECT_EQ(over["list"].size(), 400u);
  EXPECT_EQ(over["truncated"], true);
  // The created entry counts toward the cap.
  const Json created = design_changes_json({}, {{"a", snapshot_with(400)}}, {});
  EXPECT_EQ(created["truncated"], true);
  EXPECT_EQ(created["list"][0]["key"], "$created");
}

}  // namespace
}  // namespace lt::units
