#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/keyframes.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json keyed_scene() {
  return doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "c", "duration": 100,
    "containers": {"transform": {"entries": [{"id": "T", "cap": "transform.placement"}]}},
    "properties": {
      "tr.T.rotation": {"keyframes": [
        {"frame": 0.0, "value": 0.0},
        {"frame": 10.0, "value": 5.0, "easing": "Ease in"},
        {"frame": 20.0, "value": 9.0, "easing": "Ease out", "customEase": [0.1, 0.2, 0.3, 0.4]}], "static": 0.0},
      "tr.T.opacity": {"static": 1.0}}}]}]})");
}

const Json& rotation_keys(const Json& scene) {
  return scene["tracks"][0]["clips"][0]["properties"]["tr.T.rotation"]["keyframes"];
}

TEST(KeyEdits, PutRoundsHalfUpAndReplacesWhole) {
  Json scene = keyed_scene();
  ASSERT_TRUE(put_keyframe(scene, "c", "angle", 2.5, doc(R"({"value": 1.0, "easing": "Hold"})")).done());
  EXPECT_EQ(rotation_keys(scene)[1]["frame"], 3.0);
  ASSERT_TRUE(put_keyframe(scene, "c", "angle", 3, doc(R"({"value": 2.0})")).done());
  EXPECT_EQ(compact_json_text(rotation_keys(scene)[1]), R"({"value":2.0,"frame":3.0})");
  EXPECT_EQ(put_keyframe(scene, "c", "size", 3, doc("{}")).message, "no such property on this clip");
  EXPECT_EQ(put_keyframe(scene, "c", "angle", 3, doc("1")).message, "not a keyframe");
  ASSERT_TRUE(put_keyframe(scene, "c", "blend", 4, doc(R"({"value": 0.5})")).done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["properties"]["tr.T.opacity"]["keyframes"].size(), 1U);
}

TEST(KeyEdits, RemoveJoinsTheCurvesAroundTheKey) {
  Json scene = keyed_scene();
  EXPECT_EQ(remove_keyframe_at(scene, "c", "angle", 9.6).message, "no keyframe on that frame");
  ASSERT_TRUE(remove_keyframe_at(scene, "c", "angle", 10).done());
  ASSERT_EQ(rotation_keys(scene).size(), 2U);
  EXPECT_EQ(rotation_keys(scene)[1]["easing"], "Custom");
  EXPECT_EQ(compact_json_text(rotation_keys(scene)[1]["customEase"]),
            compact_json_text(Json::array({1.0 / 3.0, 0.0, 0.3, 0.4})));
  ASSERT_TRUE(remove_keyframe_at(scene, "c", "angle", 0).done());
  ASSERT_TRUE(remove_keyframe_at(scene, "c", "angle", 20).done());
  EXPECT_TRUE(rotation_keys(scene).empty());
  EXPECT_EQ(remove_keyframe_at(scene, "c", "blend", 0).message, "nothing is animated on this property");
}

TEST(KeyEdits, MovesKeepCurvesAndCarryGroupSpans) {
  Json scene = keyed_scene();
  scene["tracks"][0]["clips"][0]["keyGroups"] =
      doc(R"([{"id": "kg_1", "color": "x", "spans": [{"property": "tr.T.rotation", "start": 10, "end": 20}]}])");
  EXPECT_EQ(move_keyframes(scene, "c", "angle", {{10, 10.4}}).message, "nothing moves");
  EXPECT_EQ(move_keyframes(scene, "c", "angle", {{10, 20}, {20, 10}}).message,
            "two keyframes would land on one frame, or pass each other");
  EXPECT_EQ(move_keyframes(scene, "c", "angle", {{0, -1}}).message,
            "a keyframe would move before the start of the object");
  EXPECT_EQ(move_keyframes(scene, "c", "angle", {{20, 30}, {7, 8}}).message,
            "there is no keyframe at one of those frames");
  EXPECT_EQ(move_keyframes(scene, "x", "angle", {{0, 1}}).message, "no such object");
  ASSERT_TRUE(move_keyframes(scene, "c", "angle", {{10, 15}, {20, 25}}).done());
  EXPECT_EQ(rotation_keys(scene)[2]["frame"], 25.0);
  EXPECT_EQ(rotation_keys(scene)[2]["easing"], "Ease out");
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["keyGroups"][0]["spans"][0]),
            R"({"property":"tr.T.rotation","start":15.0,"end":25.0})");
}

TEST(KeyEdits, HandlesEasingAndCorners) {
  Json scene = keyed_scene();
  ASSERT_TRUE(set_keyframe_handles(scene, "c", "angle", 10, EaseCurve{-0.2, 3, 1.4, -2}).done());
  EXPECT_EQ(compact_json_text(rotation_keys(scene)[1]["customEase"]), "[0.0,2.5,1.0,-1.5]");
  EXPECT_EQ(rotation_keys(scene)[1]["easing"], "Custom");
  EXPECT_EQ(set_keyframe_handles(scene, "c", "angle", 10, EaseCurve{0, 2.5, 1, -1.5}).message, "already those handles");
  EXPECT_EQ(set_keyframe_handles(scene, "c", "angle", 11, EaseCurve{}).message, "no keyframe at that frame");
  ASSERT_TRUE(set_keyframe_easing(scene, "c", "angle", 20, "Linear", std::nullopt).done());
  ASSERT_TRUE(set_keyframe_easing(scene, "c", "angle", 20, "Linear", std::nullopt).done());
  EXPECT_FALSE(rotation_keys(scene)[2].contains("customEase"));
  EXPECT_EQ(set_keyframe_corner(scene, "c", "angle", 10, false).message, "already smooth");
  ASSERT_TRUE(set_keyframe_corner(scene, "c", "angle", 9.6, true).done());
  EXPECT_EQ(set_keyframe_corner(scene, "c", "angle", 10, true).message, "already a corner");
  ASSERT_TRUE(set_keyframe_corner(scene, "c", "angle", 10, false).done());
  EXPECT_FALSE(rotation_keys(scene)[1].contains("corner"));
}

TEST(KeyEdits, OverrideKeysFallBackToTheStaticOrTheComp) {
  const char* text = R"({"tracks": [{"id": "V1", "clips": [{"id": "i", "duration": 10, "nestedTimelineId": "tl_2",
      "faceOverrides": {"p": {"keyframes": [{"frame": 4.0, "value": 1.0}], "static": 0.5}}}]}]})";
  Json same = doc(text);
  ASSERT_TRUE(remove_override_keyframe_at(same, "i", "p", 4, Json(0.5)).done());
  EXPECT_TRUE(same["tracks"][0]["clips"][0]["faceOverrides"].empty());
  Json differs = doc(text);
  ASSERT_TRUE(remove_override_keyframe_at(differs, "i", "p", 4, Json(2.0)).done());
  EXPECT_EQ(differs["tracks"][0]["clips"][0]["faceOverrides"]["p"], 0.5);
  EXPECT_EQ(remove_override_keyframe_at(differs, "i", "q", 4, std::nullopt).message, "no keyframe on that frame");
}

TEST(KeyEdits, ARefusedOverrideRemovalWritesNothing) {
  struct Case {
    const char* overrides;  // the instance's `faceOverrides` member, if any
    const char* sentence;
  };
  const Case cases[] = {
      {nullptr, "no keyframe on that frame"},
      {R"({"p": 0.5})", "nothing is animated on this property"},
      {R"({"p": {"keyframes": [{"frame": 3.0}]}})", "no keyframe on that frame"},
      {"[]", "faceOverrides is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides != nullptr ? c.overrides : "none");
    Json scene =
        doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "i", "duration": 10, "nestedTimelineId": "tl_2"}]}]})");
    if (c.overrides != nullptr) scene["tracks"][0]["clips"][0]["faceOverrides"] = doc(c.overrides);
    const Json before = scene;
    EXPECT_EQ(remove_override_keyframe_at(scene, "i", "p", 4, std::nullopt).message, c.sentence);
    EXPECT_TRUE(strict_equal(scene, before)) << compact_json_text(scene);
  }
}

Json group_scene() {
  return doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "c", "duration": 100, "properties": {
      "p": {"keyframes": [{"frame": 5.0}, {"frame": 10.0}, {"frame": 15.0}, {"frame": 21.0}]},
      "q": {"keyframes": [{"frame": 20.0}]}}}]}]})");
}

TEST(KeyGroups, GroupMoveAndPrune) {
  Json scene = group_scene();
  EXPECT_EQ(group_keyframes_two_or_more(scene, "c", {{"p", 10}}).message, "Select two or more keyframes to group.");
  const auto made = group_keyframes(scene, "c", {{"p", 10}, {"p", 20}}, 2);
  ASSERT_TRUE(made.done()) << made.message;
  EXPECT_EQ(made.id, "kg_1");
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["keyGroups"]),
            R"j([{"id":"kg_1","color":"hsl(0, 68%, 58%)","spans":[{"property":"p","start":10.0,"end":20.0}]}])j");
  EXPECT_EQ(group_keyframes(scene, "c", {{"p", 20}, {"p", 21}}, 2).message,
            "Those keyframes overlap an existing group on p.");
  const auto keys = keys_in_key_group(scene, "c", "kg_1");
  ASSERT_EQ(keys.size(), 2U);
  EXPECT_EQ(keys[1].second, 15.0);
  EXPECT_EQ(move_key_group(scene, "c", "kg_1", 0.4), 0.0);
  EXPECT_EQ(move_key_group(scene, "c", "kg_1", -15), -4.0);
  const Json& p = scene["tracks"][0]["clips"][0]["properties"]["p"]["keyframes"];
  EXPECT_EQ(p[1]["frame"], 6.0);
  EXPECT_EQ(p[2]["frame"], 11.0);
  EXPECT_EQ(prune_key_groups(scene, "c"), 0U);
  scene["tracks"][0]["clips"][0]["properties"]["p"]["keyframes"] = Json::array();
  EXPECT_EQ(prune_key_groups(scene, "c"), 1U);
  EXPECT_FALSE(remove_key_group(scene, "c", "kg_1"));
}

TEST(KeyGroups, RegroupDissolvesTheGroupsItTouches) {
  Json scene = group_scene();
  ASSERT_TRUE(group_keyframes(scene, "c", {{"p", 15}, {"p", 21}}, 2).done());
  const auto regrouped = regroup_keyframes(scene, "c", {{"p", 5}, {"p", 15}}, 2);
  ASSERT_TRUE(regrouped.done());
  EXPECT_EQ(regrouped.names, std::vector<std::string>{"kg_1"});
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["keyGroups"].size(), 1U);
  EXPECT_EQ(regroup_keyframes(scene, "c", {}, 0).message, "Select two or more keyframes to group.");
}

TEST(KeySimplify, RunsAreBoundedAndCurvedPathsRefused) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "c", "duration": 100, "properties": {
      "p": {"keyframes": [{"frame": 20.0, "value": 20.0}, {"frame": 0.0, "value": 0.0}, {"frame": 10.0, "value": 10.0},
                          {"frame": 30.0, "value": 30.0}]},
      "m": {"keyframes": [{"frame": 0.0, "value": [0, 0], "spatialOut": [1, 1]}]}}}]}]})");
  EXPECT_EQ(simplify_property_keys(scene, "c", "m", std::nullopt, std::nullopt, {}).message(),
            "a curved motion path cannot be simplified");
  EXPECT_EQ(simplify_property_keys(scene, "c", "p", 0, 10, {}).message(), "fewer than three keys in the run");
  const Json& keys = scene["tracks"][0]["clips"][0]["properties"]["p"]["keyframes"];
  EXPECT_EQ(keys[0]["frame"], 0.0);  // sorted even though refused
  const auto thinned = simplify_property_keys(scene, "c", "p", std::nullopt, std::nullopt, {});
  ASSERT_TRUE(thinned.outcome.done()) << thinned.message();
  EXPECT_EQ(thinned.report.after, 2U);
  EXPECT_EQ(keys.size(), 2U);
  EXPECT_EQ(simplify_property_keys(scene, "x", "p", std::nullopt, std::nullopt, {}).message(), "no such clip");
}

}  // namespace
}  // namespace lt::engine
