#include "lt/engine/animation/spatial_edits.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "lt/engine/animation/path_fitting.hpp"

namespace lt::engine {
namespace {

const CenterPropertyKeys kCenter{"tr.e_place.center", "tr.e_place.centerX", "tr.e_place.centerY"};

Json linked_clip(const char* keys) {
  Json clip = {{"id", "clip_1"}, {"properties", Json::object()}};
  clip["properties"][kCenter.center] = {{"keyframes", Json::parse(keys)}, {"static", Json::array({0, 0})}};
  return clip;
}

Json split_clip(const char* x_keys, const char* y_keys) {
  Json clip = {{"id", "clip_1"}, {"properties", Json::object()}};
  clip["properties"][kCenter.center_x] = {{"keyframes", Json::parse(x_keys)}, {"static", 0.5}};
  clip["properties"][kCenter.center_y] = {{"keyframes", Json::parse(y_keys)}, {"static", 0.5}};
  return clip;
}

Json& linked_keys(Json& clip) { return clip["properties"][kCenter.center]["keyframes"]; }

std::string refusal(const Result<SpanCurve>& result) { return result ? "done" : result.error(); }
std::string refusal(const Result<void>& result) { return result ? "done" : result.error(); }

TEST(SpanControlPoints, CenterKeysOfAClip) {
  Json clip = Json::parse(R"({"id":"clip_3","containers":{"transform":{"entries":[
      {"id":"e_tr_placement_clip_3","cap":"placement","on":true}],"promoted":[]}},"properties":{}})");
  CenterPropertyKeys keys = center_property_keys(clip);
  EXPECT_EQ(keys.center, "tr.e_tr_placement_clip_3.position");
  EXPECT_EQ(keys.center_x, "tr.e_tr_placement_clip_3.positionX");
  EXPECT_EQ(keys.center_y, "tr.e_tr_placement_clip_3.positionY");
  EXPECT_FALSE(center_is_split(clip, keys));
  clip["properties"][keys.center_x] = {{"keyframes", Json::array()}};
  clip["properties"][keys.center_y] = {{"keyframes", Json::array()}};
  EXPECT_TRUE(center_is_split(clip, keys));
}

TEST(SpanControlPoints, LinkedRefusalsAndChordThirds) {
  Json three = linked_clip(R"([{"frame":0,"value":[0,0]},{"frame":5,"value":[50,0]},{"frame":10,"value":[90,30]}])");
  EXPECT_EQ(refusal(clip_span_control_points(three, kCenter, 0, 10)), "those keys are not neighbours");
  EXPECT_EQ(refusal(spatial_handles(three, kCenter, 0, 10, SpanCurve{})), "those keys are not neighbours");
  EXPECT_EQ(refusal(clip_span_control_points(three, kCenter, 0, 7)), "no key there");
  auto thirds = clip_span_control_points(three, kCenter, 5, 10);
  ASSERT_TRUE(thirds);
  EXPECT_EQ(thirds->p1, (Vec2{(90.0 - 50.0) * (1.0 / 3.0) + 50.0, 30.0 * (1.0 / 3.0)}));

  Json held = linked_clip(R"([{"frame":0,"value":[0,0]},{"frame":5,"value":[50,0],"easing":"Hold"}])");
  EXPECT_EQ(refusal(clip_span_control_points(held, kCenter, 0, 5)), "a held span has no curve");
  Json text = linked_clip(R"([{"frame":0,"value":"x"},{"frame":5,"value":[50,0]}])");
  EXPECT_EQ(refusal(clip_span_control_points(text, kCenter, 0, 5)), "not a point");
  Json none = {{"properties", Json::object()}};
  EXPECT_EQ(refusal(clip_span_control_points(none, kCenter, 0, 5)), "no Position keys");
}

TEST(SpanControlPoints, SplitCenter) {
  Json apart = split_clip(R"([{"frame":0,"value":0},{"frame":10,"value":5}])", R"([{"frame":0,"value":0},{"frame":12,"value":5}])");
  EXPECT_EQ(refusal(clip_span_control_points(apart, kCenter, 0, 10)), "that key is on one channel only");
  Json between = split_clip(R"([{"frame":0,"value":0},{"frame":5,"value":1},{"frame":10,"value":5}])",
                            R"([{"frame":0,"value":0},{"frame":10,"value":5}])");
  EXPECT_EQ(refusal(clip_span_control_points(between, kCenter, 0, 10)),
            "X and Y are keyed at different times here: add the same key to both channels to curve this span");
  Json eased = split_clip(R"([{"frame":0,"value":0},{"frame":10,"value":90,"easing":"Ease out"}])",
                          R"([{"frame":0,"value":0},{"frame":10,"value":30,"easing":"Hold"}])");
  EXPECT_EQ(refusal(clip_span_control_points(eased, kCenter, 0, 10)), "a held span has no curve");
  eased["properties"][kCenter.center_y]["keyframes"][1]["easing"] = "Linear";
  auto curve = clip_span_control_points(eased, kCenter, 0, 10);
  ASSERT_TRUE(curve);
  EXPECT_NEAR(curve->p1.x, 60.0, 1e-12);
  EXPECT_EQ(curve->p2.x, 90.0);
  EXPECT_NEAR(curve->p1.y, 10.0, 1e-12);
  Json no_x = split_clip("{}", "[]");
  EXPECT_EQ(refusal(clip_span_control_points(no_x, kCenter, 0, 10)), "no X keys");
}

TEST(SpatialHandles, LinkedWritesAndStraightens) {
  Json clip = linked_clip(R"([{"frame":0,"value":[0,0],"spatialOut":[5,5]},{"frame":10,"value":[90,30]}])");
  ASSERT_EQ(refusal(spatial_handles(clip, kCenter, 0, 10, {{0, 0}, {0, 0}, {70, 60}, {90, 30}})), "done");
  EXPECT_EQ(compact_json_text(linked_keys(clip)),
            R"([{"frame":0,"value":[0,0]},{"frame":10,"value":[90,30],"spatialIn":[-20.0,30.0]}])");
  ASSERT_EQ(refusal(straighten_span(clip, kCenter, 0, 10)), "done");
  EXPECT_EQ(compact_json_text(linked_keys(clip)[0]["spatialOut"]), "[30.0,10.0]");
  EXPECT_EQ(compact_json_text(linked_keys(clip)[1]["spatialIn"]), "[-30.0,-10.0]");
}

TEST(SpatialHandles, SplitCenterIsRefittedBetweenTheKeys) {
  Json clip = split_clip(R"([{"frame":0,"value":0,"easing":"Ease in"},{"frame":10,"value":100},{"frame":20,"value":0}])",
                         R"([{"frame":0,"value":0},{"frame":10,"value":0},{"frame":20,"value":50}])");
  SpanCurve arc{{0, 0}, {0, 80}, {100, 80}, {100, 0}};
  ASSERT_EQ(refusal(spatial_handles(clip, kCenter, 0, 10, arc)), "done");
  const Json& x = clip["properties"][kCenter.center_x]["keyframes"];
  const Json& y = clip["properties"][kCenter.center_y]["keyframes"];
  ASSERT_GT(x.size(), 3u);
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(compact_json_text(x[0]), R"({"frame":0,"value":0,"easing":"Ease in"})");
  for (std::size_t i = 1; i + 1 < x.size(); ++i) {
    double frame = x[i]["frame"].get<double>();
    EXPECT_EQ(frame, std::floor(frame));
    EXPECT_EQ(x[i]["easing"], "Custom");
  }
  const Json& at_b = x[x.size() - 2];
  EXPECT_EQ(at_b["frame"], 10);
  EXPECT_EQ(at_b["value"], 100);
  EXPECT_EQ(at_b["easing"], "Custom");
  EXPECT_EQ(compact_json_text(x.back()), R"({"frame":20,"value":0})");
  // The object now passes over the arc's top.
  double highest = 0;
  for (std::size_t i = 0; i < y.size(); ++i) highest = std::max(highest, y[i]["value"].get<double>());
  EXPECT_GT(highest, 50.0);
}

TEST(SpatialAspect, OnlyCurvedNonUniformSpans) {
  Json clip = linked_clip(R"([{"frame":0,"value":[0,0],"spatialOut":[0,10]},{"frame":5,"value":[10,0]},
                              {"frame":10,"value":[20,0]},{"frame":15,"value":[30,0],"spatialIn":[0,5],"spatialUniform":true}])");
  for (double bad : {0.0, -1.0, HUGE_VAL, std::nan("")}) set_spatial_aspect(clip, kCenter, bad);
  EXPECT_EQ(compact_json_text(linked_keys(clip)).find("spatialAspect"), std::string::npos);
  set_spatial_aspect(clip, kCenter, 1.7778);
  EXPECT_EQ(linked_keys(clip)[1]["spatialAspect"], 1.7778);
  EXPECT_FALSE(linked_keys(clip)[2].contains("spatialAspect"));
  EXPECT_FALSE(linked_keys(clip)[3].contains("spatialAspect"));
}

TEST(SplitSpanAtKey, KeepsThePath) {
  Json keys = Json::parse(R"([{"frame":0,"value":[0,0],"spatialOut":[0,40]},{"frame":5,"value":[0,0]},
                              {"frame":10,"value":[100,0],"spatialIn":[-20,40],"spatialUniform":true,"spatialAspect":2}])");
  Json before = keys;
  split_span_at_key(keys, 1, 0.5);
  EXPECT_EQ(keys, before);  // the new key is off the curve

  SpanCurve curve = *span_curve(keys[0], keys[2]);
  Vec2 mid = bezier_point(curve, 0.5);
  keys[1]["value"] = Json::array({mid.x, mid.y});
  split_span_at_key(keys, 1, 0.5);
  EXPECT_EQ(keys[1]["spatialUniform"], true);
  EXPECT_EQ(keys[1]["spatialAspect"], 2);
  SpanCurve left = *span_curve(keys[0], keys[1]);
  SpanCurve right = *span_curve(keys[1], keys[2]);
  for (double t : {0.25, 0.5, 0.75}) {
    Vec2 on_left = bezier_point(left, t);
    Vec2 on_old = bezier_point(curve, t / 2);
    EXPECT_NEAR(on_left.x, on_old.x, 1e-9);
    EXPECT_NEAR(on_left.y, on_old.y, 1e-9);
    Vec2 on_right = bezier_point(right, t);
    Vec2 on_old_right = bezier_point(curve, 0.5 + t / 2);
    EXPECT_NEAR(on_right.x, on_old_right.x, 1e-9);
    EXPECT_NEAR(on_right.y, on_old_right.y, 1e-9);
  }
  Json short_list = Json::parse(R"([{"frame":0,"value":[0,0]}])");
  split_span_at_key(short_list, 1, 0.5);
  split_span_at_key(short_list, 0, 0.5);
  EXPECT_EQ(short_list.size(), 1u);
}

}  // namespace
}  // namespace lt::engine
