#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "document_edits/keyframes/segment_easing.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/keyframes.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json keyed_clip_scene(std::string_view properties) {
  Json scene =
      testing::scene_with_clips(R"([{"id": "c", "duration": 30, "objectType": "text", "nestedTimelineId": "tl_2",
    "textProps": {"boxWidth": 0.5},
    "containers": {"transform": {"entries": [{"id": "p", "cap": "transform.placement"}]},
                   "source": {"entries": [{"id": "lay", "cap": "text.layout"}]}}}])");
  scene["tracks"][0]["clips"][0]["properties"] = doc(properties);
  return scene;
}

Json& props(Json& scene) { return scene["tracks"][0]["clips"][0]["properties"]; }

TEST(NamedEasings, HandlesAndNaming) {
  EXPECT_EQ(named_easing_handles("ease in"), kLinearEase);
  EXPECT_EQ(named_easing_handles("Custom"), kLinearEase);
  EXPECT_EQ(named_easing_for({kOneThird + 5e-10, 0, kTwoThirds, 1}), "S-curve");
  Json key = Json::object();
  write_ease_curve(key, {0.34, 0, kTwoThirds, 1});
  EXPECT_EQ(key["easing"], "Custom");
  EXPECT_EQ(key["customEase"][0], 0.34);
}

TEST(PutKeyframe, InsertsAndKeepsTheSegmentsShape) {
  Json keys = Json::array();
  put_keyframe_value(keys, 5, Json(1), std::nullopt);
  EXPECT_EQ(compact_json_text(keys), R"([{"frame":5.0,"value":1,"easing":"S-curve"}])");

  keys =
      doc(R"([{"frame": 10, "value": 0, "customEase": [0, 0, 1, 1], "easing": "Custom"}, {"frame": 20, "value": 1}])");
  put_keyframe_value(keys, 5, Json(2), std::nullopt);
  EXPECT_EQ(keys[0]["frame"], 5.0);
  EXPECT_EQ(keys[1]["easing"], "S-curve");
  EXPECT_FALSE(keys[1].contains("customEase"));

  keys = doc(R"([{"frame": 10, "value": 0}, {"frame": 20, "value": 1, "easing": "Ease in"}])");
  put_keyframe_value(keys, 15, Json(0.25), std::nullopt);
  EXPECT_EQ(keys[1]["easing"], "Ease in");
  ASSERT_EQ(keys[2]["easing"], "Custom");
  const double expected[] = {1.0 / 3, 2.0 / 9, 2.0 / 3, 5.0 / 9};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(keys[2]["customEase"][i].get<double>(), expected[i], 1e-9);

  keys = doc(R"([{"frame": 10, "value": 0}, {"frame": 20, "value": 1, "easing": "Hold"}])");
  put_keyframe_value(keys, 15, Json(0), std::nullopt);
  EXPECT_EQ(keys[1]["easing"], "Hold");

  keys = doc(R"([{"frame": 10, "value": 0, "customEase": [0, 0, 1, 1]}])");
  put_keyframe_value(keys, 10, Json(3), "Ease out");
  EXPECT_EQ(keys[0]["value"], 3);
  EXPECT_EQ(keys[0]["easing"], "Ease out");
  EXPECT_TRUE(keys[0].contains("customEase"));
}

TEST(SegmentEasing, SCurveSplitAndMerge) {
  Json keys = doc(R"([{"frame": 0}, {"frame": 10}, {"frame": 20, "easing": "S-curve"}])");
  split_segment_easing(keys, 1);
  EXPECT_EQ(keys[1]["easing"], "Custom");
  EXPECT_NEAR(keys[1]["customEase"][3].get<double>(), 0.5, 1e-9);
  EXPECT_NEAR(keys[2]["customEase"][1].get<double>(), 0.5, 1e-9);
  Json merge = doc(R"([{"frame": 0}, {"frame": 10, "easing": "Ease in"}, {"frame": 20, "easing": "Ease out"}])");
  merge_segment_easing(merge, 1);
  EXPECT_EQ(merge[2]["easing"], "S-curve");
}

TEST(SetPropertyKeyframe, RoundsFramesAndKeepsStatic) {
  Json scene = keyed_clip_scene(
      R"({"tr.p.rotation": {"static": 0.0}, "tr.p.position": {"keyframes": [], "static": [0.5, 0.5]}})");
  ASSERT_TRUE(set_property_keyframe(scene, "c", "angle", 12.5, Json(1.0)).done());
  EXPECT_EQ(props(scene)["tr.p.rotation"]["keyframes"][0]["frame"], 13.0);
  EXPECT_EQ(props(scene)["tr.p.rotation"]["static"], 0.0);
  ASSERT_TRUE(set_property_keyframe(scene, "c", "angle", 12.49, Json(2.0)).done());
  EXPECT_EQ(props(scene)["tr.p.rotation"]["keyframes"][0]["frame"], 12.0);
  EXPECT_EQ(set_property_keyframe(scene, "c", "centerX", 1, Json(0.2)).message, "no such property on this clip");
  props(scene)["tr.p.rotation"]["keyframes"] = 4;
  EXPECT_EQ(set_property_keyframe(scene, "c", "angle", 1, Json(0.2)).message, "keyframes is not a list");
}

TEST(SetPropertyKeyframe, SplitCentreKeysBothAxes) {
  Json scene = keyed_clip_scene(R"({"tr.p.positionX": {"keyframes": [], "static": 0.5},
                                     "tr.p.positionY": {"static": 0.5}})");
  ASSERT_TRUE(set_property_keyframe(scene, "c", "center", 2.5, doc("[0.1, 0.2]")).done());
  EXPECT_EQ(compact_json_text(props(scene)),
            R"({"tr.p.positionX":{"keyframes":[{"frame":3.0,"value":0.1,"easing":"S-curve"}],"static":0.5},)"
            R"("tr.p.positionY":{"static":0.5,"keyframes":[{"frame":3.0,"value":0.2,"easing":"S-curve"}]}})");
}

// A refused set leaves the scene as it was, also when the first of two axes could have been written.
TEST(SetPropertyKeyframe, RefusalsWriteNothing) {
  struct Case {
    const char* properties;
    const char* name;
    const char* value;
    bool keyed;  // set_property_keyframe, else set_clip_property
    const char* sentence;
  };
  constexpr const char* kSplitX = R"("tr.p.positionX": {"keyframes": [], "static": 0.5})";
  const std::string split_y_keys_not_list = std::string("{") + kSplitX + R"(, "tr.p.positionY": {"keyframes": 3}})";
  const std::string split_y_number = std::string("{") + kSplitX + R"(, "tr.p.positionY": 0.5})";
  const Case cases[] = {
      {R"({"tr.p.rotation": 5})", "angle", "1", true, "no such property on this clip"},
      {split_y_keys_not_list.c_str(), "center", "[0.1, 0.2]", true, "keyframes is not a list"},
      {split_y_number.c_str(), "center", "[0.1, 0.2]", true, "no such property on this clip"},
      {R"({"tr.p.rotation": 5})", "angle", "1", false, "no such property on this clip"},
      {split_y_number.c_str(), "center", "[0.1, 0.2]", false, "no such property on this clip"},
      {R"({"tr.p.position": [0.5, 0.5]})", "centerX", "0.2", false, "this clip has no position to set an axis of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.properties) + (c.keyed ? " keyed " : " set ") + c.name);
    Json scene = keyed_clip_scene(c.properties);
    const Json before = scene;
    const EditOutcome outcome = c.keyed ? set_property_keyframe(scene, "c", c.name, 4, doc(c.value))
                                        : set_clip_property(scene, "c", c.name, 4, doc(c.value));
    EXPECT_EQ(outcome.message, c.sentence);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(strict_equal(scene, before)) << compact_json_text(scene);
  }
}

TEST(KeyframeMembers, SetRemoveListAndBaked) {
  Json scene = keyed_clip_scene(R"({"tr.p.rotation": {"keyframes": [
    {"frame": 20, "value": 2}, {"frame": 10, "value": 1, "baked": true}, {"frame": 15, "value": 3, "baked": true},
    {"value": 9}, {"frame": 12, "baked": "true"}]}})");
  EXPECT_EQ(compact_json_text(sorted_property_keyframes(scene, "c", "angle")[0]), R"({"value":9})");
  EXPECT_EQ(remove_baked_keyframes_between(scene, "c", "angle", 20, 10), 0u);
  EXPECT_EQ(remove_baked_keyframes_between(scene, "c", "angle", 10, 20), 1u);
  EXPECT_TRUE(set_keyframe_member(scene, "c", "angle", 19.6, "leave", Json(0.5)).done());
  EXPECT_EQ(props(scene)["tr.p.rotation"]["keyframes"][0]["leave"], 0.5);
  EXPECT_TRUE(set_keyframe_member(scene, "c", "angle", 20, "nothing", std::nullopt).done());
  EXPECT_EQ(set_keyframe_member(scene, "c", "angle", 30, "leave", Json(1)).message, "no keyframe at that frame");
}

TEST(OverrideKeyframe, StartsFromTheGivenValue) {
  Json scene = keyed_clip_scene("{}");
  const Json untouched = scene;
  EXPECT_EQ(set_override_keyframe(scene, "c", "fx.k.size", 1, Json(1), Json(5)).message, "keyframes is not a list");
  EXPECT_EQ(scene, untouched);
  ASSERT_TRUE(set_override_keyframe(scene, "c", "fx.k.size", 4.4, Json(7), doc(R"({"keyframes": []})")).done());
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["faceOverrides"]),
            R"({"fx.k.size":{"keyframes":[{"frame":4.0,"value":7,"easing":"S-curve"}]}})");
  const Json before = scene;
  EXPECT_EQ(set_override_keyframe(scene, "c", "fx.k.other", 1, Json(1), Json(5)).message, "keyframes is not a list");
  EXPECT_EQ(scene, before);
}

TEST(SetClipProperty, StaticAxisAndPairForms) {
  Json scene = keyed_clip_scene(R"({"tr.p.position": {"keyframes": [], "static": [0.5, 0.5]}, "n": {"static": 1},
    "src.lay.width": {"keyframes": [], "static": 0.5}, "src.lay.mode": {"keyframes": [], "static": "titles"}})");
  EXPECT_TRUE(set_clip_property(scene, "c", "centerX", 0, Json(0.3)).done());
  EXPECT_EQ(compact_json_text(props(scene)["tr.p.position"]["static"]), "[0.3,0.5]");
  EXPECT_EQ(set_clip_property(scene, "c", "centerX", 0, Json(0.3)).message, "it is already that");
  EXPECT_EQ(set_clip_property(scene, "c", "centerX", 0, Json("a")).message, "an axis takes a number");
  EXPECT_EQ(set_clip_property(scene, "c", "n", 0, Json(1)).message, "it is already that");
  EXPECT_TRUE(set_clip_property(scene, "c", "n", 0, Json(1.0)).done());
  EXPECT_EQ(set_clip_property(scene, "c", "missing", 0, Json(1)).message, "no such property on this clip");
  EXPECT_TRUE(set_clip_property(scene, "c", "center", 0, doc("[0.25]")).done());

  EXPECT_TRUE(set_clip_property(scene, "c", "boxWidth", 0, Json(9.0)).done());
  EXPECT_EQ(props(scene)["src.lay.width"]["static"], 9.0);
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["textProps"]["boxWidth"], 4.0);
  EXPECT_TRUE(set_clip_property(scene, "c", "textMode", 0, Json("paragraphs")).done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["textProps"]["textMode"], "paragraphs");

  EXPECT_TRUE(add_clip_property(scene, "c", "fresh", Json(1)).done());
  EXPECT_EQ(add_clip_property(scene, "c", "fresh", Json(2)).message, "already has a property there");
}

TEST(SetClipProperty, SplitCentreAndAnimatedPairs) {
  Json scene = keyed_clip_scene(R"({"tr.p.positionX": {"keyframes": [], "static": 0.5},
                                     "tr.p.positionY": {"keyframes": [], "static": 0.5}})");
  EXPECT_TRUE(set_clip_property(scene, "c", "center", 0, doc("[0.25, 0.75]")).done());
  EXPECT_EQ(props(scene)["tr.p.positionY"]["static"], 0.75);
  EXPECT_EQ(set_clip_property(scene, "c", "center", 0, doc("[0.25, 0.75]")).message, "it is already that");
  EXPECT_EQ(set_clip_property(scene, "c", "center", 0, doc(R"(["a", 1])")).message, "a point takes a pair");

  Json animated =
      keyed_clip_scene(R"({"tr.p.position": {"keyframes": [{"frame": 0, "value": [0, 0]}], "static": [0.5, 0.5]}})");
  EXPECT_EQ(set_clip_property(animated, "c", "centerX", 0, Json(0.2)).message,
            "this object's position is animated -- set the pair, not an axis");
  EXPECT_TRUE(set_clip_property(animated, "c", "center", 4.6, doc("[1, 1]")).done());
  EXPECT_EQ(props(animated)["tr.p.position"]["keyframes"][1]["frame"], 5.0);
}

TEST(StaticReads, PairsAndNumbers) {
  Json clip = doc(R"({"containers": {"transform": {"entries": [{"id": "p"}]}},
    "properties": {"tr.p.position": {"static": [0.2, "x"]}, "tr.p.scale": {"static": [2, 2]}, "tr.p.scaleX": {"static": 1}}})");
  EXPECT_EQ(static_pair(clip, "center"), (std::pair{0.2, 0.0}));
  EXPECT_EQ(static_pair(clip, "anchor"), (std::pair{0.0, 0.0}));
  set_static_number(clip, "scaleX", 1.0);
  EXPECT_EQ(clip["properties"]["tr.p.scale"]["static"][0], 1.0);
}

TEST(PositionAxes, UnlinkThenLinkRoundTrips) {
  Json scene = keyed_clip_scene(R"({"tr.p.position": {"keyframes": [
    {"frame": 0, "value": [0.1, 0.2], "easing": "Linear"}, {"frame": 10, "value": [0.3, 0.4], "easing": "Ease in", "leave": 1}],
    "static": [0.25, 0.75]}})");
  ASSERT_TRUE(unlink_position_axes(scene, "c", "center").done());
  EXPECT_EQ(props(scene)["tr.p.positionX"]["static"], 0.25);
  EXPECT_EQ(props(scene)["tr.p.positionY"]["keyframes"][1]["value"], 0.4);
  EXPECT_EQ(props(scene)["tr.p.positionY"]["keyframes"][1]["leave"], 1);
  EXPECT_TRUE(props(scene)["tr.p.position"]["keyframes"].empty());
  EXPECT_EQ(unlink_position_axes(scene, "c", "center").message, "x and y are already unlinked");
  EXPECT_EQ(unlink_position_axes(scene, "c", "angle").message, "only a position can be unlinked");

  ASSERT_TRUE(link_position_axes(scene, "c", "center", false).done());
  EXPECT_FALSE(props(scene).contains("tr.p.positionX"));
  const Json& keys = props(scene)["tr.p.position"]["keyframes"];
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(compact_json_text(keys[1]["value"]), "[0.3,0.4]");
  EXPECT_EQ(keys[1]["easing"], "Ease in");
  EXPECT_EQ(link_position_axes(scene, "c", "center", false).message, "x and y are already linked");
}

TEST(PositionAxes, LinkingWhenOnlyYIsKeyedOrFramesDiffer) {
  Json scene = keyed_clip_scene(R"({"tr.p.positionX": {"keyframes": [], "static": "x"},
    "tr.p.positionY": {"keyframes": [{"frame": 0, "value": 1}, {"frame": 5, "value": 2}], "static": 0.1}})");
  ASSERT_TRUE(link_position_axes(scene, "c", "center", false).done());
  EXPECT_EQ(compact_json_text(props(scene)["tr.p.position"]["keyframes"][1]["value"]), "[0.0,2.0]");
  EXPECT_EQ(compact_json_text(props(scene)["tr.p.position"]["static"]), "[0.5,0.1]");

  Json merged =
      keyed_clip_scene(R"({"tr.p.positionX": {"keyframes": [{"frame": 0, "value": 0}, {"frame": 30, "value": 1}]},
    "tr.p.positionY": {"keyframes": [{"frame": 10, "value": 0}, {"frame": 20, "value": 1}]}})");
  ASSERT_TRUE(link_position_axes(merged, "c", "center", false).done());
  EXPECT_EQ(props(merged)["tr.p.position"]["keyframes"].size(), 4u);
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

// A curved span from (0, 0) to (10, 0) with both handles pointing up by 10; at its middle the
// path passes (5, 7.5).
Json curved_keys(std::string_view uniform) {
  return testing::doc(std::string(R"([{"frame": 0, "value": [0, 0], "spatialOut": [0, 10]},
    {"frame": 10, "value": [10, 0], "spatialIn": [0, 10], "easing": "Linear", "spatialAspect": 2)") +
                      std::string(uniform) + "}]");
}

TEST(SpatialSplit, AKeyOnThePathCutsTheCurveInTwo) {
  Json keys = curved_keys(R"(, "spatialUniform": true)");
  put_keyframe_value(keys, 5, testing::doc("[5, 7.5]"), std::nullopt);
  ASSERT_EQ(keys.size(), 3u);
  const auto expect_handle = [&](std::size_t key, const char* member, double x, double y) {
    SCOPED_TRACE(member);
    ASSERT_TRUE(keys[key].contains(member));
    EXPECT_NEAR(keys[key][member][0].get<double>(), x, 1e-9);
    EXPECT_NEAR(keys[key][member][1].get<double>(), y, 1e-9);
  };
  expect_handle(0, "spatialOut", 0, 5);
  expect_handle(1, "spatialIn", -2.5, 0);
  expect_handle(1, "spatialOut", 2.5, 0);
  expect_handle(2, "spatialIn", 0, 5);
  EXPECT_EQ(keys[1]["spatialUniform"], true);
  EXPECT_EQ(keys[1]["spatialAspect"], 2);
}

TEST(SpatialSplit, OffThePathOrStraightLeavesTheHandles) {
  Json off = curved_keys(R"(, "spatialUniform": true)");
  put_keyframe_value(off, 5, testing::doc("[5, 0]"), std::nullopt);
  EXPECT_EQ(compact_json_text(off[0]["spatialOut"]), "[0,10]");
  EXPECT_FALSE(off[1].contains("spatialIn"));
  EXPECT_FALSE(off[1].contains("spatialUniform"));

  Json straight = testing::doc(R"([{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [10, 0]}])");
  put_keyframe_value(straight, 5, testing::doc("[5, 0]"), std::nullopt);
  EXPECT_FALSE(straight[1].contains("spatialIn"));
  EXPECT_FALSE(straight[2].contains("spatialIn"));
}

}  // namespace
}  // namespace lt::engine
