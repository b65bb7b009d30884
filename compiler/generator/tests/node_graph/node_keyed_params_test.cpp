#include "lt/fusion/node_keyed_params.hpp"

#include <gtest/gtest.h>

namespace lt::fusion {
namespace {

Json key(double frame, Json value) { return Json{{"frame", frame}, {"value", std::move(value)}}; }

TEST(KeyedParams, MappedKeys) {
  const auto keys = prepare_scaled_keys(Json::array({key(0, 3), key(10, "3")}), 2, 1);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].value, 7);
  EXPECT_EQ(keys[1].value, 1);  // a text value counts as 0
  FusionWarnings warnings;
  EXPECT_TRUE(prepare_scaled_keys(Json::array({key(10, 1), key(10, 2)}), 1, 0, &warnings).empty());
  EXPECT_EQ(warnings, FusionWarnings{"Two keyframes land on frame 10."});
}

TEST(KeyedParams, KeyedOrStillInput) {
  const auto twice = [](double v) { return 2 * v; };
  std::string tools;
  const Json empty_track = {{"size", Json::array()}};
  for (const Json* tracks : {static_cast<const Json*>(nullptr), &empty_track}) {
    const InputBinding still = write_keyed_param_input("S", "size", 0.5, tracks, twice, tools);
    EXPECT_EQ(std::get<double>(std::get<InputValue>(still)), 1.0);
  }
  EXPECT_EQ(tools, "");
  const Json keyed = {{"size", Json::array({key(0, 1), key(10, 2)})}};
  const InputBinding spline = write_keyed_param_input("S", "size", 0.5, &keyed, twice, tools);
  EXPECT_EQ(std::get<Connection>(spline).source_tool, "S");
  EXPECT_EQ(std::get<Connection>(spline).source_output, "Value");
  EXPECT_TRUE(tools.starts_with("\t\tS = BezierSpline {\n\t\t\tCtrlWZoom = false,\n\t\t\tKeyFrames = {\n")) << tools;
  EXPECT_NE(tools.find("[10] = { 4"), std::string::npos);
  // A refused list keeps the still value and writes no spline.
  std::string refused_tools;
  FusionWarnings warnings;
  const Json refused = {{"size", Json::array({key(3, 1), key(3, 2)})}};
  const InputBinding kept = write_keyed_param_input("S", "size", 0.5, &refused, twice, refused_tools, &warnings);
  EXPECT_EQ(std::get<double>(std::get<InputValue>(kept)), 1.0);
  EXPECT_EQ(refused_tools, "");
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(KeyedParams, MergedComponentKeys) {
  const auto sum = [](const std::vector<double>& v) { return v[0] + v[1]; };
  const Json none = Json::object();
  EXPECT_FALSE(merge_component_keys({{"a", 1}, {"b", 2}}, &none, sum));
  const Json one = {{"a", Json::array({key(0, 1), Json{{"frame", 10}, {"value", 3}, {"easing", "Hold"}}})}};
  const auto single = merge_component_keys({{"a", 1}, {"b", 2}}, &one, sum);
  ASSERT_TRUE(single);
  ASSERT_EQ(single->size(), 2u);
  EXPECT_EQ((*single)[0].value, 3);
  EXPECT_EQ((*single)[1].value, 5);
  EXPECT_TRUE((*single)[1].step_in);  // the component's own easing is kept
  const Json two = {{"a", Json::array({key(0, 0), key(10, 10)})}, {"b", Json::array({key(5, 100), key(10, 200)})}};
  const auto merged = merge_component_keys({{"a", 1}, {"b", 2}}, &two, sum);
  ASSERT_TRUE(merged);
  ASSERT_EQ(merged->size(), 3u);
  EXPECT_EQ((*merged)[0].frame, 0);
  EXPECT_EQ((*merged)[1].frame, 5);
  EXPECT_EQ((*merged)[1].value, 105);
  EXPECT_EQ((*merged)[2].value, 210);
}

TEST(KeyedParams, LinearSampling) {
  const Json ramp = Json::array({key(0, 0), key(10, 100)});
  const Json backwards = Json::array({key(10, 1), key(0, 5)});
  const Json doubled = Json::array({key(0, 1), key(5, 2), key(5, 8), key(10, 9)});
  struct Case {
    const Json& keys;
    double frame;
    double expected;
  };
  const Json one = Json::array({key(4, 7)});
  const Json empty = Json::array();
  const Case cases[] = {{ramp, 5, 50},      {ramp, -3, 0},     {ramp, 12, 100}, {one, 0, 7},  {one, 9, 7},
                        {empty, 3, 0},      {backwards, 5, 1}, {backwards, 12, 5}, {doubled, 5, 2}};
  for (const Case& c : cases) EXPECT_EQ(sample_keys_linear(c.keys, c.frame), c.expected) << c.keys << " @" << c.frame;
}

TEST(KeyedParams, SliderAttributes) {
  const auto attributes = slider_control_attributes("Amount", 0, 1, 0.5);
  ASSERT_EQ(attributes.size(), 10u);
  EXPECT_EQ(attributes[0].key, "INPID_InputControl");
  EXPECT_EQ(std::get<bool>(attributes[2].value), false);
  EXPECT_EQ(std::get<double>(attributes[7].value), 0.5);
  EXPECT_EQ(attributes[9].key, "LINKS_Name");
  EXPECT_EQ(std::get<std::string>(attributes[9].value), "Amount");
}

}  // namespace
}  // namespace lt::fusion
