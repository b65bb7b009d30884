#include "lt/fusion/keyframes.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

Json prepared(const char* keys) {
  auto result = prepare_keyframes(Json::parse(keys));
  EXPECT_TRUE(result.has_value()) << (result ? "" : result.error());
  return result ? *result : Json();
}

TEST(PrepareKeyframes, SortsAndShapesEachSegmentByItsLaterKey) {
  EXPECT_TRUE(strict_equal(prepared(R"([{"frame":10,"value":0},{"frame":0,"value":5,"easing":"Ease in"}])"),
                           Json::parse(R"([{"frame":0,"value":5,"rh":[3.333333,3.333333]},
                                           {"frame":10,"value":0,"lh":[6.666667,1.666667]}])")));
  EXPECT_TRUE(
      strict_equal(prepared(R"([{"frame":0,"value":0},{"frame":10,"value":100,"ease_handles":[0.42,0,0.58,1]}])"),
                   Json::parse(R"([{"frame":0,"value":0,"rh":[4.2,0.0]},{"frame":10,"value":100,"lh":[5.8,100.0]}])")));
  // x is clamped to the segment, y may overshoot.
  EXPECT_TRUE(
      strict_equal(prepared(R"([{"frame":0,"value":0},{"frame":10,"value":10,"ease_handles":[-0.5,-0.2,1.5,1.2]}])"),
                   Json::parse(R"([{"frame":0,"value":0,"rh":[0.0,-2.0]},{"frame":10,"value":10,"lh":[10.0,12.0]}])")));
}

TEST(PrepareKeyframes, HoldNamedEasingsAndShortHandleLists) {
  EXPECT_TRUE(strict_equal(
      prepared(R"([{"frame":0,"value":0},{"frame":24,"value":1,"easing":"Hold","ease_handles":[0,0,1,1]}])"),
      Json::parse(R"([{"frame":0,"value":0},{"frame":24,"value":1,"step_in":true}])")));
  const struct {
    const char* easing;
    double rh_y, lh_y;
  } cases[] = {{"Ease in", 0, 3.333333},       {"Ease out", 6.666667, 10},      {"S-curve", 0, 10},
               {"Linear", 3.333333, 6.666667}, {"ease in", 3.333333, 6.666667}, {"Ease In", 3.333333, 6.666667}};
  for (const auto& c : cases) {
    Json keys = Json::parse(R"([{"frame":0,"value":0},{"frame":10,"value":10}])");
    keys[1]["easing"] = c.easing;
    // Three numbers, or four items with a text among them, fall back to the easing's row.
    keys[1]["ease_handles"] = Json::parse(R"([0.9, "x", 0.9, 0.9])");
    const Json out = prepared(compact_json_text(keys).c_str());
    EXPECT_EQ(out[0]["rh"][1].get<double>(), c.rh_y) << c.easing;
    EXPECT_EQ(out[1]["lh"][1].get<double>(), c.lh_y) << c.easing;
  }
  const Json extra =
      prepared(R"([{"frame":0,"value":0},{"frame":10,"value":10,"ease_handles":[0.1,"x",0.2,0.3,0.4]}])");
  EXPECT_TRUE(strict_equal(extra[0]["rh"], Json::parse("[1.0,2.0]")));
  EXPECT_TRUE(strict_equal(extra[1]["lh"], Json::parse("[3.0,4.0]")));
}

TEST(PrepareKeyframes, RefusesTwoKeysOnOneFrame) {
  EXPECT_EQ(prepare_keyframes(Json::parse(R"([{"frame":12,"value":0},{"frame":12.0,"value":1}])")).error(),
            "Two keyframes land on frame 12.");
  EXPECT_EQ(prepare_keyframes(Json::parse(R"([{"frame":2.5,"value":0},{"frame":2.5,"value":1}])")).error(),
            "Two keyframes land on frame 2.5.");
}

TEST(PrepareKeyframes, EdgeListsAndMissingFrames) {
  EXPECT_TRUE(strict_equal(prepared("[]"), Json::array()));
  EXPECT_TRUE(strict_equal(prepared(R"([{"frame":3,"value":1,"easing":"Hold","ease_handles":[1]}])"),
                           Json::parse(R"([{"frame":3,"value":1}])")));
  EXPECT_TRUE(strict_equal(*prepare_keyframes(Json(5)), Json(5)));
  const Json out = prepared(R"([{"frame":1,"value":0,"id":"b"},{"value":0,"id":"a"},{"frame":-1,"value":0,"id":"c"}])");
  EXPECT_EQ(out[0]["id"], "c");
  EXPECT_EQ(out[1]["id"], "a");
  EXPECT_EQ(out[2]["id"], "b");
}

TEST(CollectPreparedKeys, SkipsUnreadableKeysAndShortHandles) {
  const auto keys = collect_prepared_keys(Json::parse(
      R"([{"frame":0,"value":"x"},{"frame":1,"value":2,"lh":[1],"rh":[3,4,9],"step_in":1,"step_out":true}])"));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_FALSE(keys[0].lh);
  ASSERT_TRUE(keys[0].rh);
  EXPECT_EQ(keys[0].rh->y, 4);
  EXPECT_FALSE(keys[0].step_in);
  EXPECT_TRUE(keys[0].step_out);
}

TEST(KeyListTransforms, ChangeOneMemberAndCopyTheRest) {
  const Json keys = Json::parse(R"([{"frame":2,"value":3,"x":1},"odd",{"value":1}])");
  EXPECT_TRUE(strict_equal(shift_key_frames(keys, 10),
                           Json::parse(R"([{"frame":12.0,"value":3,"x":1},"odd",{"value":1,"frame":10.0}])")));
  EXPECT_TRUE(
      strict_equal(scale_key_values(keys, 2), Json::parse(R"([{"frame":2,"value":6.0,"x":1},"odd",{"value":2.0}])")));
  EXPECT_TRUE(strict_equal(scale_offset_key_values(keys, 2, 1),
                           Json::parse(R"([{"frame":2,"value":7.0,"x":1},"odd",{"value":3.0}])")));
  EXPECT_TRUE(strict_equal(map_key_values(keys, [](double v) { return v / 0.0; }),
                           Json::parse(R"([{"frame":2,"value":null,"x":1},"odd",{"value":null}])")));
  EXPECT_TRUE(strict_equal(shift_value_keys(Json("x"), 3), Json("x")));
}

}  // namespace
}  // namespace lt::fusion
