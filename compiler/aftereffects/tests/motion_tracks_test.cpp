#include "motion/motion_tracks.hpp"

#include <gtest/gtest.h>

#include "motion/ease_fit.hpp"
#include "plan_test_support.hpp"

namespace lt::ae {
namespace {

using test::json;
using test::num;

const PlanFrame kFrame{1920, 1080, 30};

TEST(MotionTracks, DefaultsAndStaticValues) {
  EXPECT_EQ(compact_json_text(build_motion_tracks(kFrame, json("{}"), 0)),
            R"({"position_x":{"value":[960.0]},"position_y":{"value":[540.0]},"scale":{"value":[100.0,100.0,100.0]}})");
  const Json t = build_motion_tracks(
      kFrame, json(R"({"center_x_keyframes":[{"frame":0,"value":0.25}],"center_y_keyframes":[{"frame":0,"value":0}],
               "angle_keyframes":[{"frame":0,"value":90}],"blend_keyframes":[{"frame":0,"value":0.5}]})"),
      0);
  EXPECT_EQ(compact_json_text(t),
            R"({"position_x":{"value":[480.0]},"position_y":{"value":[1080.0]},"scale":{"value":[100.0,100.0,100.0]},)"
            R"("rotation":{"value":[-90.0]},"opacity":{"value":[50.0]}})");
  // One bad key drops its own list only.
  const Json bad = build_motion_tracks(
      kFrame,
      json(
          R"({"center_x_keyframes":[{"frame":0,"value":0.1},{"frame":5,"value":"x"}],"center_y_keyframes":[{"frame":0,"value":1}]})"),
      0);
  EXPECT_EQ(compact_json_text(bad["position_x"]), R"({"value":[960.0]})");
  EXPECT_EQ(compact_json_text(bad["position_y"]), R"({"value":[0.0]})");
}

TEST(MotionTracks, ScaleFromPairedBakedOrSizeKeys) {
  const Json paired = build_motion_tracks(
      kFrame, json(R"({"scale_x_keyframes":[{"frame":0,"value":1},{"frame":10,"value":2,"easing":"Ease in"}],
               "scale_y_keyframes":[{"frame":0,"value":0.5},{"frame":10,"value":3}]})"),
      5);
  EXPECT_EQ(compact_json_text(paired["scale"]["keys"][1]["v"]), "[200.0,300.0,100.0]");
  EXPECT_NEAR(num(paired["scale"]["keys"][0]["out"][0][0]), 0.0, 1e-12);  // eased by the x keys
  EXPECT_DOUBLE_EQ(num(paired["scale"]["keys"][1]["f"]), 15.0);

  Json report = Json::array();
  const Json baked =
      build_motion_tracks(kFrame, json(R"({"id":"c","scale_x_keyframes":[{"frame":0,"value":1},{"frame":10,"value":2}],
               "scale_y_keyframes":[{"frame":0,"value":1},{"frame":12,"value":3}]})"),
                          100, &report);
  const Json& keys = baked["scale"]["keys"];
  ASSERT_EQ(keys.size(), 13u);
  EXPECT_TRUE(baked["scale"]["linear"].get<bool>());
  EXPECT_DOUBLE_EQ(num(keys[12]["f"]), 112.0);
  EXPECT_DOUBLE_EQ(num(keys[11]["v"][0]), 200.0);
  EXPECT_EQ(compact_json_text(member_names(keys[0])), R"(["f","v"])");
  EXPECT_TRUE(report.empty());

  const Json fractional = build_motion_tracks(
      kFrame,
      json(
          R"({"scale_x_keyframes":[{"frame":0.5,"value":1}],"scale_y_keyframes":[{"frame":0.5,"value":1},{"frame":3.2,"value":2}]})"),
      0);
  EXPECT_EQ(fractional["scale"]["keys"].size(), 3u);

  const Json size = build_motion_tracks(
      kFrame,
      json(
          R"({"scale_x_keyframes":[{"frame":0,"value":3}],"scale_y_keyframes":[],"size_keyframes":[{"frame":0,"value":0.5}]})"),
      0);
  EXPECT_EQ(compact_json_text(size["scale"]), R"({"value":[50.0,50.0,100.0]})");
}

TEST(MotionTracks, ScaleBakeIsCutToTheLayerLife) {
  Json report = Json::array();
  const Json baked = build_motion_tracks(
      kFrame,
      json(R"({"id":"c","duration_frames":20,"scale_x_keyframes":[{"frame":-5,"value":1},{"frame":1e12,"value":2}],
               "scale_y_keyframes":[{"frame":0,"value":1}]})"),
      0, &report);
  EXPECT_EQ(baked["scale"]["keys"].size(), 21u);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].get<std::string>().rfind("c: scale keyed from frame -5 to ", 0), 0u) << report[0];
}

TEST(PositionPath, SpeedsTangentsAndContinuity) {
  const PlanFrame frame{1920, 1080, 30};
  const Json object = json(R"({"center_path_keyframes":[
      {"frame":0,"value":[0,0.5]},
      {"frame":30,"value":[1,0.5],"arc_aspect":1.7777777777777777,"ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]}]})");
  const Json path = *build_position_path(frame, object, 0);
  EXPECT_TRUE(path["path"].get<bool>());
  EXPECT_NEAR(num(path["keys"][0]["out"][0][0]), 1920.0, 1e-6);
  EXPECT_NEAR(num(path["keys"][1]["in"][0][0]), 1920.0, 1e-6);
  EXPECT_EQ(compact_json_text(path["keys"][0]["spatial_in"]), "[0.0,0.0]");
  EXPECT_EQ(compact_json_text(member_names(path["keys"][0])),
            R"(["f","v","in","out","hold_out","cont","spatial_in","spatial_out","spatial_cont"])");

  const Json tangents =
      *build_position_path(PlanFrame{1000, 500, 30}, json(R"({"center_path_keyframes":[{"frame":0,"value":[0,0]},
          {"frame":10,"value":[0.5,0.5],"spatial_in":[-1,0],"spatial_out":[2,0],"arc_aspect":2},
          {"frame":20,"value":[1,1],"spatial_in":[0.1,0.2],"arc_aspect":2}]})"),
                           0);
  EXPECT_TRUE(tangents["keys"][1]["spatial_cont"].get<bool>());
  EXPECT_EQ(compact_json_text(tangents["keys"][2]["spatial_in"]), "[100.0,-100.0]");
  EXPECT_FALSE(tangents["keys"][2]["spatial_cont"].get<bool>());

  for (const char* bad : {R"({"center_path_keyframes":[{"frame":0,"value":[0,0]}]})",
                          R"({"center_path_keyframes":[{"frame":0,"value":[0,0]},{"value":[1,1]}]})"}) {
    EXPECT_FALSE(build_position_path(frame, json(bad), 0).has_value()) << bad;
  }
}

TEST(EaseFit, RefitFollowsTheEditorsTimingUnderAnotherAspect) {
  // A span that runs mostly vertically is timed differently when x is stretched.
  const CubicSpan span{Point2{0, 0}, Point2{0.5, 0}, Point2{0.5, 1}, Point2{1, 1}};
  const EaseHandles linear{1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3};
  EXPECT_EQ(fit_ease_to_aspect(span, linear, 1920.0 / 1080.0, 1920, 1080), linear);
  const EaseHandles refit = fit_ease_to_aspect(span, linear, 1.0, 1920, 1080);
  EXPECT_NE(refit, linear);
  EXPECT_EQ(fit_ease_to_aspect(span, linear, 1.0, 1920, 1080), refit);  // remembered
  EXPECT_NEAR(path_segment_length({Point2{0, 0}, Point2{0, 0}, Point2{1, 0}, Point2{1, 0}}, 1920, 1080), 1920.0, 1e-6);
}

}  // namespace
}  // namespace lt::ae
