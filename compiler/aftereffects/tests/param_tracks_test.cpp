#include "tracks/param_tracks.hpp"

#include <gtest/gtest.h>

#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

std::vector<double> product(const std::vector<double>& v) {
  double p = 1;
  for (const double x : v) p *= x;
  return {p};
}

TEST(ParamTracks, StaticOneKeyedAndResampled) {
  EXPECT_EQ(compact_json_text(build_param_track(30, 0, {{nullptr, nullptr}, {2, 3}}, product)), R"({"value":[6.0]})");

  const Json one = json(R"([{"frame":0,"value":1},{"frame":10,"value":5,"easing":"Ease in"}])");
  const Json keyed = build_param_track(30, 0, {{&one, nullptr}, {9, 2}}, product);
  EXPECT_EQ(compact_json_text(keyed["keys"][1]["v"]), "[10.0]");
  EXPECT_NEAR(num(keyed["keys"][1]["in"][0][0]), 2 * 4 * 3 * (1 - 1.0 / 3) / (1.0 / 3), 1e-9);

  const Json arrays = json(R"([{"frame":0,"value":[1]},{"frame":10,"value":[2]}])");
  EXPECT_EQ(compact_json_text(build_param_track(30, 0, {{&arrays}, {4}}, product)), R"({"value":[4.0]})");

  const Json a = json(R"([{"frame":0,"value":0},{"frame":10,"value":10,"easing":"S-curve"}])");
  const Json b = json(R"([{"frame":5,"value":1},{"frame":10,"value":3}])");
  const Json both = build_param_track(30, 0, {{&a, &b}, {0, 0}}, [](const std::vector<double>& v) { return v; });
  ASSERT_EQ(both["keys"].size(), 3u);
  EXPECT_EQ(compact_json_text(both["keys"][1]["v"]), "[5.0,1.0]");
}

TEST(ParamTracks, VectorBakeFollowsEasesAndHolds) {
  const auto identity = [](const std::vector<double>& v) { return v; };
  const Json linear = json(R"([{"frame":2,"value":[1,1,1],"easing":"Linear"},{"frame":0,"value":[0,0,0]}])");
  const Json baked = *build_vector_plan_track(&linear, 10, identity);
  ASSERT_EQ(baked["keys"].size(), 3u);
  EXPECT_NEAR(num(baked["keys"][1]["v"][0]), 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(num(baked["keys"][2]["f"]), 12.0);
  const Json held = json(R"([{"frame":0,"value":[0]},{"frame":2,"value":[1],"easing":"hold"}])");
  EXPECT_EQ(compact_json_text((*build_vector_plan_track(&held, 0, identity))["keys"]),
            R"([{"f":0.0,"v":[0.0]},{"f":1.0,"v":[0.0]},{"f":2.0,"v":[1.0]}])");
  const Json fractional = json(R"([{"frame":0.5,"value":0},{"frame":3,"value":1}])");
  EXPECT_EQ((*build_vector_plan_track(&fractional, 0, identity))["keys"].size(), 3u);
  const Json text = json(R"([{"frame":0,"value":"red"}])");
  EXPECT_FALSE(build_vector_plan_track(&text, 0, identity).has_value());

  Json report = Json::array();
  const Json object = json(R"({"id":"o","duration_frames":4})");
  const Json far = json(R"([{"frame":0,"value":0},{"frame":1e15,"value":1}])");
  EXPECT_EQ((*build_vector_plan_track(&far, 0, identity, {&object, &report, "colour"}))["keys"].size(), 5u);
  EXPECT_EQ(report.size(), 1u);
}

TEST(TrackArithmetic, ScalingAndCombinedFactors) {
  Json plain = json(R"({"value":[10,"a",4]})");
  scale_track_values(plain, {2, 3});
  EXPECT_EQ(compact_json_text(plain), R"({"value":[20.0,0.0,4.0]})");
  Json keyed = json(R"({"keys":[{"f":0,"v":[1,2],"in":[[3,16.7],[5,33]],"out":[],"hold_out":false,"cont":true}]})");
  scale_track_values(keyed, {2});
  EXPECT_EQ(compact_json_text(keyed),
            R"({"keys":[{"f":0,"v":[2.0,2.0],"in":[[6.0,16.7],[5.0,33]],"out":[],"hold_out":false,"cont":true}]})");

  const FactorMapper times = [](const std::vector<double>& v, double fx, double fy) {
    return std::vector<double>{v[0] * fx, v[0] * fy};
  };
  const Json fx = json(R"([{"frame":0,"value":2},{"frame":5,"value":2},{"frame":9,"value":2}])");
  const Json fy = json(R"([{"frame":0,"value":0.5}])");
  EXPECT_EQ(compact_json_text(combine_param_tracks(30, 0, {{nullptr}, {4}}, FactorPair{&fx, &fy}, times)),
            R"({"value":[8.0,2.0]})");
  const Json tiny = json(R"([{"frame":0,"value":1},{"frame":1,"value":1.0000000001}])");
  EXPECT_FALSE(combine_param_tracks(30, 0, {{nullptr}, {4}}, FactorPair{&tiny, nullptr}, times).contains("linear"));
  const Json varying = json(R"([{"frame":2.5,"value":1},{"frame":5,"value":1.5}])");
  const Json baked = combine_param_tracks(30, 100, {{nullptr}, {4}}, FactorPair{&varying, nullptr}, times);
  EXPECT_EQ(compact_json_text(baked["keys"][0]), R"({"f":103.0,"v":[4.4,4.0]})");
  EXPECT_EQ(baked["keys"].size(), 3u);
  const Json narrow = json(R"([{"frame":0.2,"value":1},{"frame":0.7,"value":1.5}])");
  EXPECT_TRUE(combine_param_tracks(30, 0, {{nullptr}, {4}}, FactorPair{&narrow, nullptr}, times)["keys"].empty());
}

}  // namespace
}  // namespace lt::ae
