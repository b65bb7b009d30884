#include <gtest/gtest.h>

#include "plan/plan_build.hpp"
#include "plan_test_support.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

std::optional<std::vector<double>> identity(const Json& v) {
  if (v.is_number()) return std::vector<double>{v.get<double>()};
  return std::nullopt;
}

Json track_of(std::string_view keys, double fps = 30.0, double offset = 0.0) {
  return build_plan_track(fps, json(keys), offset, identity).value_or(Json("none"));
}

TEST(PlanTrack, LinearAndEasedSegments) {
  const Json linear =
      track_of(R"([{"frame":0,"value":0,"easing":"Linear"},{"frame":30,"value":30,"easing":"Linear"}])");
  const Json& k0 = linear["keys"][0];
  const Json& k1 = linear["keys"][1];
  EXPECT_DOUBLE_EQ(num(k0["out"][0][0]), 30.0);
  EXPECT_NEAR(num(k0["out"][0][1]), 100.0 / 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(num(k1["in"][0][0]), 30.0);
  EXPECT_EQ(compact_json_text(k0["in"]), "[[0.0,16.666666666666668]]");
  EXPECT_EQ(compact_json_text(k1["out"]), "[[0.0,16.666666666666668]]");
  EXPECT_FALSE(k0["cont"].get<bool>());
  EXPECT_FALSE(k1["hold_out"].get<bool>());
  EXPECT_EQ(compact_json_text(member_names(k0)), R"(["f","v","in","out","hold_out","cont"])");

  const Json eased = track_of(R"([{"frame":0,"value":0},{"frame":30,"value":30,"easing":"Ease in"}])");
  EXPECT_NEAR(num(eased["keys"][0]["out"][0][0]), 0.0, 1e-12);
  EXPECT_NEAR(num(eased["keys"][1]["in"][0][0]), 60.0, 1e-9);

  // x1 = 0 is held at 0.001: influence 0.1 %, speed y1 * slope / 0.001.
  const Json steep = track_of(R"([{"frame":0,"value":0},{"frame":30,"value":30,"ease_handles":[0,0.5,0.5,0.5]}])");
  EXPECT_NEAR(num(steep["keys"][0]["out"][0][0]), 0.5 * 30 / 0.001, 1e-6);
  EXPECT_NEAR(num(steep["keys"][0]["out"][0][1]), 0.1, 1e-12);
}

TEST(PlanTrack, HoldsContinuityAndOrder) {
  const Json held =
      track_of(R"([{"frame":0,"value":0},{"frame":10,"value":5,"easing":"HOLD"},{"frame":20,"value":9}])");
  EXPECT_TRUE(held["keys"][0]["hold_out"].get<bool>());
  EXPECT_EQ(compact_json_text(held["keys"][0]["out"]), "[[0.0,16.666666666666668]]");
  EXPECT_FALSE(held["keys"][1]["cont"].get<bool>());

  // Only the name Hold holds; a name that merely contains the letters eases.
  const Json threshold = track_of(R"([{"frame":0,"value":0},{"frame":10,"value":5,"easing":"Threshold"}])");
  EXPECT_FALSE(threshold["keys"][0]["hold_out"].get<bool>());

  struct Case {
    const char* keys;
    bool middle_cont;
  } cases[] = {
      {R"([{"frame":0,"value":0},{"frame":10,"value":10},{"frame":20,"value":20}])", true},
      {R"([{"frame":0,"value":0},{"frame":10,"value":10},{"frame":20,"value":40}])", false},
      {R"([{"frame":0,"value":0},{"frame":10,"value":10,"corner":true},{"frame":20,"value":20}])", false},
      {R"([{"frame":0,"value":0},{"frame":10,"value":10,"corner":1},{"frame":20,"value":20}])", true},
  };
  for (const auto& c : cases) EXPECT_EQ(track_of(c.keys)["keys"][1]["cont"].get<bool>(), c.middle_cont) << c.keys;

  // Out of order: kept as given, both speeds 0.
  const Json backwards = track_of(R"([{"frame":10,"value":0},{"frame":5,"value":9}])");
  EXPECT_DOUBLE_EQ(num(backwards["keys"][0]["f"]), 10.0);
  EXPECT_DOUBLE_EQ(num(backwards["keys"][0]["out"][0][0]), 0.0);
  EXPECT_DOUBLE_EQ(num(backwards["keys"][1]["in"][0][0]), 0.0);
}

TEST(PlanTrack, UnusableListsGiveNoTrackAndOneKeyIsStatic) {
  for (const char* keys :
       {"[]", "{}", R"([{"frame":0,"value":1},{"frame":"a","value":2}])", R"([{"frame":0,"value":1},{"frame":3}])",
        R"([{"frame":0,"value":1},{"frame":3,"value":"x"}])"}) {
    EXPECT_FALSE(build_plan_track(30, json(keys), 0, identity).has_value()) << keys;
  }
  EXPECT_EQ(compact_json_text(track_of(R"([{"frame":7,"value":4,"easing":"Hold"}])")), R"({"value":[4.0]})");
  EXPECT_DOUBLE_EQ(num(track_of(R"([{"frame":1,"value":0},{"frame":2,"value":1}])", 30, 40)["keys"][1]["f"]), 42.0);
  // Three handles are not handles: the easing name decides.
  EXPECT_EQ(read_ease_handles(json(R"({"ease_handles":[0.5,0,0.5],"easing":"Ease in"})")),
            (EaseHandles{1.0 / 3, 0, 2.0 / 3, 1.0 / 3}));
}

TEST(PlanTrack, NonFiniteSpeedsAreNull) {
  const Json keys = json(R"([{"frame":0,"value":0},{"frame":1,"value":1e308},{"frame":2,"value":-1e308}])");
  const Json track = *build_plan_track(1, keys, 0, identity);
  EXPECT_TRUE(track["keys"][2]["in"][0][0].is_null());
  EXPECT_EQ(compact_json_text(track).find("inf"), std::string::npos);
}

TEST(PlanTrack, SamplingAtAFrame) {
  const Json keys = json(R"([{"frame":20,"value":10,"easing":"Hold"},{"frame":0,"value":0},{"frame":"x","value":3}])");
  struct Case {
    double frame;
    double value;
  } cases[] = {{-5, 0}, {0, 0}, {19.9, 0}, {20, 10}, {99, 10}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(*sample_keys_at(keys, c.frame), c.value) << c.frame;
  EXPECT_NEAR(*sample_keys_at(json(R"([{"frame":0,"value":0},{"frame":10,"value":10}])"), 5), 5.0, 1e-6);
  EXPECT_FALSE(sample_keys_at(json(R"([{"frame":0}])"), 0).has_value());
  EXPECT_FALSE(sample_keys_at(json("3"), 0).has_value());
}

TEST(PlanTrack, UnwrapStaticTrack) {
  EXPECT_EQ(compact_json_text(unwrap_static_track(json(R"({"value":[5]})"))), "5");
  for (const char* t : {R"({"value":[1,2]})", R"({"value":[]})", R"({"value":[5],"keys":[]})", R"({"keys":[]})"}) {
    EXPECT_EQ(compact_json_text(unwrap_static_track(json(t))), compact_json_text(json(t)));
  }
}

}  // namespace
}  // namespace lt::ae
