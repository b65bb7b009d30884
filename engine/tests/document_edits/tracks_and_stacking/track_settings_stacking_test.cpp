#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(TrackSettings, HeightIsPositiveRoundedAndOneIsTheDefault) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "height": 2, "clips": []}], "audioTracks": []})");
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_EQ(set_track_height(scene, false, 0, bad).message, "a track height is a positive number");
  }
  EXPECT_EQ(set_track_height(scene, false, 0, 2.00004).message, "already that height");
  EXPECT_EQ(set_track_height(scene, true, 0, 2).message, "no track at that index");
  ASSERT_TRUE(set_track_height(scene, false, 0, 1.234567).done());
  EXPECT_EQ(scene["tracks"][0]["height"], 1.2346);
  ASSERT_TRUE(set_track_height(scene, false, 0, 1.00003).done());
  EXPECT_FALSE(scene["tracks"][0].contains("height"));
  EXPECT_EQ(set_track_height(scene, false, 0, 1).message, "already that height");
  Json bare = doc(R"({})");
  EXPECT_EQ(set_track_locked(bare, false, 0, true).message, "the scene has no such track array");
}

TEST(TrackSettings, FlagsCountOnlyAsBooleans) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "enabled": "no", "clips": [{"id": "c", "left": 0, "duration": 5}]}]})");
  EXPECT_EQ(set_track_locked(scene, false, 0, false).message, "already in that state");
  ASSERT_TRUE(set_track_locked(scene, false, 0, true).done());
  EXPECT_EQ(set_clip_visible(scene, "c", false).message, "that track is locked");
  ASSERT_TRUE(set_track_locked(scene, false, 0, false).done());
  EXPECT_EQ(scene["tracks"][0]["locked"], false);
  EXPECT_EQ(set_track_enabled(scene, false, 0, true).message, "already in that state");
  EXPECT_EQ(set_clip_visible(scene, "c", true).message, "already in that state");
  ASSERT_TRUE(set_clip_visible(scene, "c", false).done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["hidden"], true);
  EXPECT_EQ(set_clip_visible(scene, "x", false).message, "no such clip");
}

TEST(TrackSettings, LaneMergesKeepGroupsOfTwoOrMore) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "c", "duration": 5}]}]})");
  ASSERT_TRUE(set_lane_merges(scene, "c", {{"a"}, {"b", "c"}}));
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["laneMerges"]), R"([["b","c"]])");
  ASSERT_TRUE(set_lane_merges(scene, "c", {{"a"}}));
  EXPECT_FALSE(scene["tracks"][0]["clips"][0].contains("laneMerges"));
  EXPECT_FALSE(set_lane_merges(scene, "x", {}));
}

TEST(TrackSettings, CompositionsWithoutALengthTakeTheirContentsEnd) {
  Json project = doc(R"({"timelines": [
      {"id": "tl_1", "scene": {"duration": 0, "ppf": 2, "tracks": [{"clips": [{"left": 100, "duration": 30}]}]}},
      {"id": "tl_2", "scene": {"tracks": []}},
      {"id": "tl_3", "scene": {"duration": 5, "tracks": [{"clips": [{"left": 100, "duration": 30}]}]}}]})");
  EXPECT_EQ(fit_comp_durations(project), 2U);
  EXPECT_EQ(project["timelines"][0]["scene"]["duration"], 80.0);
  EXPECT_EQ(project["timelines"][1]["scene"]["duration"], 1.0);
  EXPECT_EQ(project["timelines"][2]["scene"]["duration"], 5);
}

Json stack_scene(bool lock_b) {
  Json scene = doc(R"({"tracks": [
      {"id": "A", "clips": [{"id": "a", "duration": 1}]},
      {"id": "B", "clips": [{"id": "b", "duration": 1}]},
      {"id": "C", "clips": [{"id": "c", "duration": 1}]},
      {"id": "D", "clips": [{"id": "d", "duration": 1}, {"id": "d2", "duration": 1}]}],
    "audioTracks": [{"id": "S", "clips": [{"id": "s", "duration": 1}]}]})");
  if (lock_b) scene["tracks"][1]["locked"] = true;
  return scene;
}

std::string order_of(const Json& scene) {
  std::string order;
  for (const Json& track : scene["tracks"]) order += track["id"].get<std::string>();
  return order;
}

TEST(LayerStacking, MovesTheDraggedTrackBesideTheTarget) {
  struct Case {
    const char* dragged;
    const char* target;
    bool above;
    const char* order;
  };
  for (const Case& c : {Case{"c", "a", false, "CABD"}, Case{"a", "b", true, "BACD"}, Case{"a", "c", true, "BCAD"},
                        Case{"a", "d", true, "BCDA"}}) {
    Json scene = stack_scene(false);
    ASSERT_TRUE(stack_layer(scene, c.dragged, c.target, c.above).done()) << c.dragged;
    EXPECT_EQ(order_of(scene), c.order);
  }
}

TEST(LayerStacking, Refusals) {
  Json scene = stack_scene(true);
  const Json before = scene;
  EXPECT_EQ(stack_layer(scene, "a", "a", true).message, "a layer cannot be dropped on itself");
  EXPECT_EQ(stack_layer(scene, "a", "b", false).message, "already at the requested stacking position");
  EXPECT_EQ(stack_layer(scene, "a", "c", true).message, "stacking cannot move or cross a locked track");
  EXPECT_EQ(stack_layer(scene, "d", "a", true).message,
            "stacking needs one object on the dragged track; move shared-track objects to separate tracks first");
  EXPECT_EQ(stack_layer(scene, "s", "a", true).message, "audio has no visual stacking order");
  EXPECT_EQ(stack_layer(scene, "x", "a", true).message, "no such stacking object");
  EXPECT_EQ(stack_layer(scene, "a", "x", true).message, "no such target object");
  EXPECT_EQ(stack_layer(scene, "b", "a", true).message, "the object's track or ancestor is locked");
  EXPECT_EQ(scene, before);
  ASSERT_TRUE(stack_layer(scene, "c", "d", true).done());
  EXPECT_EQ(order_of(scene), "ABDC");
}

TEST(LayerStacking, ObjectsMustShareALevel) {
  Json scene = doc(R"({"tracks": [
      {"id": "A", "clips": [{"id": "a", "duration": 1}]},
      {"id": "B", "clips": [{"id": "g", "duration": 1, "tracks": [{"id": "G", "clips": [{"id": "in", "duration": 1}]}]}]}]})");
  EXPECT_EQ(stack_layer(scene, "in", "a", true).message, "stacking objects must share one editing level");
}

}  // namespace
}  // namespace lt::engine
