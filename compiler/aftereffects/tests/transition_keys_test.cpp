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

#include <cmath>

#include "transition/transition_mattes.hpp"

namespace lt::ae {
namespace {

TEST(TransitionMattes, WipeIrisSoftEdgesAndGroups) {
  const WipeMatteGeometry flat{test::json("{}"), 960, 3 * 1920.0, 0.1, 1920, 1080, 20, 1, 0, 0};
  const Json wipe = build_wipe_matte_shape(flat);
  EXPECT_NEAR(test::num(wipe["shape"]["params"]["height"]), 5.3333333, 1e-6);
  EXPECT_NEAR(test::num(wipe["center_x_keyframes"][0]["value"]), -1.55, 1e-12);
  EXPECT_NEAR(test::num(wipe["center_x_keyframes"][1]["value"]), -0.45, 1e-12);
  EXPECT_EQ(test::num(wipe["center_y_keyframes"][1]["value"]), 0.5);
  const double theta = 3.141592653589793 / 2;
  const WipeMatteGeometry up{test::json("{}"), 540,  3 * 1920.0, 0.1, 1920, 1080, 20, std::cos(theta),
                             std::sin(theta),  theta};
  EXPECT_NEAR(test::num(build_wipe_matte_shape(up)["center_y_keyframes"][0]["value"]), 3.71666, 1e-4);
  EXPECT_NEAR(test::num(build_wipe_matte_shape(up)["angle_keyframes"][0]["value"]), -90, 1e-9);

  const IrisMatteGeometry iris{test::json("{}"), true, 0.2, 0.5, 0.25, 20, 1200, 600, -0.05, 1.05, 1920};
  const Json mask = build_transition_mask_shape(iris);
  EXPECT_EQ(mask["shape"]["kind"], "rectangle");
  EXPECT_EQ(test::num(mask["center_y_keyframes"][0]["value"]), 0.75);
  EXPECT_EQ(mask["shape_width_keyframes"].size(), mask["shape_height_keyframes"].size());
  EXPECT_NEAR(test::num(mask["shape_width_keyframes"].back()["value"]), 1.3125, 1e-12);

  const Json matte = build_transition_soft_edge("ellipse", 12.9, mask, true, 0.01);
  EXPECT_EQ(matte["duration_frames"], 12);
  EXPECT_EQ(matte["shape"]["kind"], "rectangle");  // the overrides replace the whole shape
  EXPECT_FALSE(build_transition_soft_edge("ellipse", NAN, nullptr, false, NAN).contains("mask_soft_edge"));
  const Json xy = set_mask_soft_edge_xy(std::pair{0.1, INFINITY}, matte);
  EXPECT_FALSE(xy.contains("mask_soft_edge"));
  EXPECT_EQ(compact_json_text(xy["mask_soft_edge_xy"]), "[0.1,null]");
  const Json group =
      build_transition_group(test::json(R"({"id":"a"})"), 10, test::json(R"({"blend_keyframes":[]})"), {});
  EXPECT_EQ(group["children"].size(), 1u);
  EXPECT_TRUE(group.contains("blend_keyframes"));
}

}  // namespace
}  // namespace lt::ae

#include "transition/transition_layers.hpp"

namespace lt::ae {
namespace {

std::vector<Json> sides(std::size_t n) {
  std::vector<Json> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(Json{{"id", "c" + std::to_string(i)}});
  return out;
}

TEST(TransitionLayers, TreatmentsByType) {
  const auto dissolve = build_transition_layers(test::json("{}"), sides(3), 1920, 1080);
  ASSERT_EQ(dissolve.children.size(), 3u);
  EXPECT_EQ(dissolve.children[1]["apply_mode"], "Add");
  EXPECT_EQ(test::num(dissolve.children[0]["blend_keyframes"][1]["frame"]), 1);
  EXPECT_TRUE(dissolve.notes.empty());

  const auto only_b = build_transition_layers(test::json(R"({"has_a":false})"), sides(1), 1920, 1080);
  EXPECT_EQ(test::num(only_b.children[0]["blend_keyframes"][0]["value"]), 0);

  const auto push =
      build_transition_layers(test::json(R"({"type":"push","params":{"dir":"up"}})"), sides(3), 1920, 1080);
  ASSERT_EQ(push.children.size(), 2u);
  EXPECT_EQ(push.children[0]["children"].size(), 2u);
  EXPECT_EQ(test::num(push.children[0]["center_y_keyframes"][1]["value"]), 1.5);

  const auto slide =
      build_transition_layers(test::json(R"({"type":"slide","params":{"over":false}})"), sides(2), 1920, 1080);
  EXPECT_EQ(slide.children[0]["children"][0]["id"], "c1");

  const auto zoom =
      build_transition_layers(test::json(R"({"type":"zoom","params":{"dir":"out","amount":2}})"), sides(2), 1920, 1080);
  EXPECT_NEAR(test::num(zoom.children[0]["size_keyframes"][1]["value"]), 0.1, 1e-12);
  EXPECT_EQ(zoom.children[1]["apply_mode"], "Add");

  const auto wipe =
      build_transition_layers(test::json(R"({"type":"wipe","frames":20,"offset":30})"), sides(2), 1920, 1080);
  ASSERT_EQ(wipe.children.size(), 4u);
  EXPECT_TRUE(wipe.children[1]["mask_invert"].get<bool>());
  EXPECT_EQ(wipe.children[1]["duration_frames"], 1);
  EXPECT_NEAR(test::num(wipe.children[1]["mask_soft_edge"]), 0.06083997886817168, 1e-12);
  EXPECT_EQ(wipe.notes.size(), 1u);

  const auto box =
      build_transition_layers(test::json(R"({"type":"iris","params":{"shape":"box"}})"), sides(2), 1920, 1080);
  EXPECT_EQ(box.children[1]["shape"]["kind"], "rectangle");
  EXPECT_NEAR(test::num(box.children[1]["shape"]["params"]["corner"]), 0.555, 1e-9);
  EXPECT_TRUE(box.children[1].contains("mask_soft_edge_xy"));
  EXPECT_NEAR(fit_box_iris_corner(1, 1), 0.4, 1e-9);
  EXPECT_EQ(build_transition_layers(test::json(R"({"type":"iris"})"), {}, 1920, 1080).notes.size(), 1u);
}

}  // namespace
}  // namespace lt::ae
