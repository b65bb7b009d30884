#include "transition/transition_keys.hpp"

#include <gtest/gtest.h>

#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

TEST(TransitionKeys, TimingLeadAndHold) {
  const Json plain = read_transition_ease(20, 1, 0, json("{}"));
  EXPECT_EQ(compact_json_text(plain[0]), R"({"frame":0.0,"value":1.0,"easing":"Linear"})");
  EXPECT_EQ(plain[1]["easing"], "Custom");
  EXPECT_EQ(num(plain[1]["frame"]), 20);
  const Json cut = read_transition_ease(20, 1, 0, json(R"({"offset":5,"hold":true,"ease_handles":"odd"})"));
  EXPECT_EQ(num(cut[0]["frame"]), -5);
  EXPECT_EQ(num(cut[1]["frame"]), 15);
  EXPECT_EQ(cut[1]["easing"], "Hold");
  EXPECT_EQ(cut[1]["ease_handles"], "odd");
  EXPECT_EQ(num(read_transition_ease(20, 1, 0, json(R"({"offset":-3})"))[0]["frame"]), 0);
}

TEST(TransitionKeys, SizesNeverGoBelowZero) {
  const Json straight = write_transition_ease_track(20, -1, 1, json("{}"));
  ASSERT_EQ(straight.size(), 3u);
  EXPECT_NEAR(num(straight[1]["frame"]), 10, 1e-6);
  EXPECT_NEAR(num(straight[2]["ease_handles"][0]), 1.0 / 3, 1e-6);
  const Json eased = write_transition_ease_track(20, -0.2, 1, json(R"({"ease_handles":[0.42,0,0.58,1],"offset":5})"));
  EXPECT_NEAR(num(eased[1]["frame"]), 0.664, 1e-3);
  EXPECT_NEAR(num(eased[2]["ease_handles"][0]), 0.3309, 1e-4);
  EXPECT_NEAR(num(eased[2]["ease_handles"][1]), 0.3414, 1e-4);
  EXPECT_NEAR(num(eased[2]["ease_handles"][2]), 0.5659, 1e-4);
  const Json falling = write_transition_ease_track(20, 2, -1, json("{}"));
  EXPECT_EQ(num(falling[1]["value"]), 0);
  const Json negative = write_transition_ease_track(20, -1, -0.5, json("{}"));
  EXPECT_EQ(num(negative[0]["value"]), 0);
  EXPECT_EQ(write_transition_ease_track(20, -1, 1, json(R"({"hold":true})"))[1]["easing"], "Hold");
  const Json push = build_push_center_keys(10, {0, 1}, json("{}"), -1, 0);
  EXPECT_EQ(num(push["center_y_keyframes"][0]["value"]), 1.5);
  EXPECT_EQ(num(push["center_x_keyframes"][1]["value"]), 0.5);
}

}  // namespace
}  // namespace lt::ae
