#include "lt/engine/animation/sampling.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace lt::engine {
namespace {

Json keys(const char* text) { return Json::parse(text); }

std::string sampled(const Json& list, double frame, ScalarHint scalar = ScalarHint::unset) {
  auto value = evaluate_property_at(list, frame, scalar);
  return value ? compact_json_text(*value) : "none";
}

TEST(Sampling, LinearNumbersAndTheEnds) {
  Json list = keys(R"([{"frame":0,"value":10},{"frame":10,"value":20,"easing":"Linear"}])");
  EXPECT_EQ(sampled(list, 5), "15.0");
  EXPECT_EQ(sampled(list, -3), "10");
  EXPECT_EQ(sampled(list, 10), "20");
  EXPECT_EQ(sampled(list, 99), "20");
  EXPECT_EQ(sampled(Json::array(), 3), "none");
  EXPECT_EQ(sampled(Json("not a list"), 3), "none");
  EXPECT_EQ(sampled(keys(R"([{"frame":4,"value":"only"}])"), -100), "\"only\"");
  EXPECT_EQ(sampled(keys(R"([{"frame":4,"value":"only"}])"), 1e9), "\"only\"");
  EXPECT_EQ(sampled(keys(R"([{"value":1},{"frame":"x","value":2},{"frame":10,"value":3}])"), 5), "2.5");
}

TEST(Sampling, EasingBelongsToTheLaterKey) {
  Json held_first = keys(R"([{"frame":0,"value":0,"easing":"Hold"},{"frame":10,"value":10,"easing":"Linear"}])");
  EXPECT_EQ(sampled(held_first, 5), "5.0");

  Json held = keys(R"([{"frame":0,"value":0},{"frame":10,"value":10,"easing":"Hold","customEase":[0,1,0,1]},
                       {"frame":20,"value":30}])");
  EXPECT_EQ(sampled(held, 9.999), "0");
  EXPECT_EQ(sampled(held, 10), "10");
  EXPECT_EQ(sampled(held, 15), "20.0");

  Json lower = keys(R"([{"frame":0,"value":0},{"frame":10,"value":10,"easing":"hold"}])");
  EXPECT_EQ(sampled(lower, 5), "5.0");

  Json eased = keys(R"([{"frame":0,"value":0},{"frame":10,"value":10,"easing":"Ease in"}])");
  EXPECT_LT(evaluate_property_at(eased, 3)->get<double>(), 3.0);
}

TEST(Sampling, CoincidentKeysJump) {
  Json list =
      keys(R"([{"frame":0,"value":0},{"frame":10,"value":10},{"frame":10,"value":50},{"frame":20,"value":60}])");
  EXPECT_EQ(sampled(list, 10), "10.0");
  EXPECT_EQ(sampled(list, 10.5), "50.5");
  // Inside the list a key's own frame is the end of a blended segment: (b - a) * 1 + a, computed.
  Json tenths = keys(R"([{"frame":0,"value":0.7},{"frame":3,"value":2.9},{"frame":4,"value":[0.7, 0.2]}])");
  EXPECT_EQ(sampled(tenths, 3), "2.9000000000000004");
}

TEST(Sampling, OvershootingEaseExtrapolates) {
  Json list = keys(R"([{"frame":0,"value":0},{"frame":10,"value":100,"customEase":[0.5,-0.5,0.5,1.5]},
                       {"frame":20,"value":[0]}])");
  EXPECT_LT(evaluate_property_at(list, 1)->get<double>(), 0.0);
  EXPECT_GT(evaluate_property_at(list, 9)->get<double>(), 100.0);
}

TEST(Sampling, ValuesThatAreNotNumbersHoldTheEarlierKey) {
  Json text = keys(R"([{"frame":0,"value":"Inter"},{"frame":10,"value":"Mono"},{"frame":20,"value":"Serif"}])");
  EXPECT_EQ(sampled(text, 5), "\"Inter\"");
  EXPECT_EQ(sampled(text, 10), "\"Mono\"");
  EXPECT_EQ(sampled(text, 15, ScalarHint::yes), "\"Mono\"");
  Json paint = keys(R"([{"frame":0,"value":[1,0,0]},{"frame":10,"value":"none"},{"frame":20,"value":[0,0,1]}])");
  EXPECT_EQ(sampled(paint, 5), "[1,0,0]");
  EXPECT_EQ(sampled(paint, 15), "\"none\"");
  Json flags = keys(R"([{"frame":0,"value":false},{"frame":10,"value":true}])");
  EXPECT_EQ(sampled(flags, 9), "false");
  Json mixed = keys(R"([{"frame":0,"value":3},{"frame":10,"value":null}])");
  EXPECT_EQ(sampled(mixed, 5), "3");
}

TEST(Sampling, NumberListsAndColours) {
  struct Case {
    const char* a;
    const char* b;
    ScalarHint scalar;
    const char* expected;
  };
  const Case cases[] = {
      {"[1,0,0]", "[0,0,1,0.5]", ScalarHint::unset, "[0.5,0.0,0.5,0.75]"},
      {"[0,0,0,1]", "[1,1,1]", ScalarHint::unset, "[0.5,0.5,0.5,1.0]"},
      {"[1,2,3,4,5]", "[2]", ScalarHint::unset, "[1.5,1.0,1.5,2.0,2.5]"},
      {"[0,0]", "[10]", ScalarHint::unset, "[5.0,0.0]"},
      {"[0]", "[10,10]", ScalarHint::unset, "[5.0]"},
      {"[0,0]", "[10,20]", ScalarHint::no, "[5.0,10.0]"},
      {"4", "[10,20]", ScalarHint::no, "4"},
      {"[0,0]", "[10,20]", ScalarHint::yes, "[0,0]"},
      {"[\"a\",1]", "[\"b\",2]", ScalarHint::unset, "[\"a\",1]"},
      {"1e308", "-1e308", ScalarHint::unset, "null"},
  };
  for (const Case& c : cases) {
    Json list =
        Json::array({{{"frame", 0}, {"value", Json::parse(c.a)}}, {{"frame", 10}, {"value", Json::parse(c.b)}}});
    list[1]["easing"] = "Linear";
    // 1e308 blended toward -1e308 overflows on the way (b - a is -inf).
    EXPECT_EQ(sampled(list, 5, c.scalar), c.expected) << c.a << " -> " << c.b;
  }
}

TEST(Sampling, StopLists) {
  Json list = keys(R"([{"frame":0,"value":[{"p":0,"color":[1,0,0]}]},{"frame":10,"value":[{"p":1,"color":[0,1,0]}]}])");
  EXPECT_EQ(sampled(list, 5), R"([{"p":0.5,"color":[0.5,0.5,0.0],"a":1.0}])");

  Json uneven = keys(R"([{"frame":0,"value":[{"p":0}]},{"frame":10,"value":[{"p":0},{"p":1}]},
                         {"frame":20,"value":[{"p":0}]}])");
  EXPECT_EQ(sampled(uneven, 5), R"([{"p":0}])");
  EXPECT_EQ(sampled(uneven, 10), R"([{"p":0}])");

  Json loose = keys(R"([{"frame":0,"value":[{"p":0},5]},{"frame":10,"value":[{"p":1},7]}])");
  EXPECT_EQ(sampled(loose, 5), R"([{"p":0.5,"a":1.0,"color":[0.0,0.0,0.0]},5])");
}

TEST(Sampling, TypedKeysSampleLikeTheirJsonForm) {
  std::vector<Keyframe> typed(3);
  typed[0].frame = 0;
  typed[0].value = Json::array({0, 0});
  typed[0].spatial_out = Vec2{30, 40};
  typed[1].frame = 10;
  typed[1].value = Json::array({100, 0});
  typed[1].easing = "S-curve";
  typed[1].spatial_in = Vec2{-30, 40};
  typed[1].spatial_aspect = 2.0;
  typed[2].frame = 20;
  typed[2].value = Json::array({100, 100});
  typed[2].custom_ease = EaseCurve{0.2, std::nan(""), 0.8, 1.0};  // written as null: the easing decides
  Json as_json = keyframes_to_json(typed);
  for (double frame : {-1.0, 0.0, 2.5, 5.0, 9.75, 10.0, 13.0, 20.0, 30.0}) {
    EXPECT_EQ(compact_json_text(*sample_keyframes_at(typed, frame)),
              compact_json_text(*evaluate_property_at(as_json, frame)))
        << frame;
  }
  EXPECT_FALSE(sample_keyframes_at({}, 1.0).has_value());
}

TEST(Sampling, LongListsFindTheirSegment) {
  Json list = Json::array();
  for (int i = 0; i < 1000; ++i) list.push_back({{"frame", i * 2}, {"value", i}});
  EXPECT_EQ(sampled(list, 1001), "500.5");
  EXPECT_EQ(sampled(list, 1998), "999");
  // Unsorted lists still find a segment that holds the frame.
  Json unsorted =
      keys(R"([{"frame":0,"value":0},{"frame":20,"value":20},{"frame":10,"value":0},{"frame":30,"value":30}])");
  EXPECT_EQ(sampled(unsorted, 5), "5.0");
}

TEST(Sampling, UnsortedListsTakeTheFirstSegmentThatHoldsTheFrame) {
  struct Case {
    const char* frames;
    double at;
    double expected;
  };
  // Values 0, 100, 0, 0 on the frames given; a later segment also holds each frame.
  const Case cases[] = {
      {"[0,10,5,20]", 7, 70}, {"[0,10,5,20]", 10, 100}, {"[0,10,5,20]", 12, 0},  {"[0,20,10,30]", 15, 75},
      {"[0,4,2,9]", 3, 75},   {"[0,3,1,2,8]", 1.5, 50}, {"[0,3,9,1,20]", 11, 0},
  };
  for (const Case& c : cases) {
    Json frames = Json::parse(c.frames);
    Json list = Json::array();
    std::vector<Keyframe> typed(frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
      list.push_back({{"frame", frames[k]}, {"value", k == 1 ? 100 : 0}});
      typed[k].frame = frames[k].get<double>();
      typed[k].value = k == 1 ? 100 : 0;
    }
    EXPECT_EQ(key_order(list), KeyOrder::unknown) << c.frames;
    EXPECT_NEAR(evaluate_property_at(list, c.at)->get<double>(), c.expected, 1e-9) << c.frames << " at " << c.at;
    EXPECT_NEAR(sample_keyframes_at(typed, c.at)->get<double>(), c.expected, 1e-9) << c.frames << " at " << c.at;
  }
}

TEST(Sampling, KnownOrderSearchesLikeTheWalk) {
  // Coincident keys, a held key and repeated frames: the binary search must land on the same first
  // segment as the walk from the start.
  Json list = keys(R"([{"frame":0,"value":0},{"frame":4,"value":8},{"frame":4,"value":20},{"frame":4,"value":1},
                       {"frame":9,"value":6,"easing":"Hold"},{"frame":12,"value":[3]},{"frame":15,"value":2}])");
  ASSERT_EQ(key_order(list), KeyOrder::ascending);
  EXPECT_EQ(key_order(keys(R"([{"frame":0},{"frame":"x"},{"frame":-1}])")), KeyOrder::unknown);
  for (double f = -1.0; f <= 16.0; f += 0.25) {
    EXPECT_EQ(compact_json_text(*evaluate_property_at(list, f, ScalarHint::unset, KeyOrder::ascending)),
              compact_json_text(*evaluate_property_at(list, f)))
        << f;
  }
}

TEST(Sampling, LatestAndPrevailingValues) {
  std::vector<Keyframe> list(3);
  list[0].frame = 0;
  list[0].value = 1;
  list[1].frame = 10;
  list[1].value = 1;
  list[2].frame = 10;
  list[2].value = 5;
  EXPECT_EQ(latest_keyframe_value(list), Json(5));
  EXPECT_EQ(latest_keyframe_value({}), Json());

  // Held at 1.0 over 0..10, then 5 from frame 10 on; over 0..30 the run of 5 is longer.
  EXPECT_EQ(compact_json_text(*prevailing_value(list, std::nullopt, 0, 30, 0.0)), "5");
  EXPECT_EQ(compact_json_text(*prevailing_value(list, std::nullopt, 0, 12, 0.0)), "1");
  EXPECT_EQ(compact_json_text(*prevailing_value(list, std::nullopt, 3, 3, 0.0)), "5");
  EXPECT_EQ(compact_json_text(*prevailing_value({}, Json(7), 0, 10, 0.0)), "7");
  EXPECT_FALSE(prevailing_value({}, std::nullopt, 0, 10, 0.0).has_value());

  // Past 2^53 adding 1 leaves a frame where it was; the walk still ends.
  const double far = std::ldexp(1.0, 60);
  std::vector<Keyframe> distant(2);
  distant[0].frame = far;
  distant[0].value = 2;
  distant[1].frame = far + 4096;
  distant[1].value = 2;
  EXPECT_EQ(compact_json_text(*prevailing_value(distant, std::nullopt, far, far + 2048, 0.0)), "2");
}

}  // namespace
}  // namespace lt::engine
