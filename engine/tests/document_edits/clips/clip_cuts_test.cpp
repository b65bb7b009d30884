#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/clips.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json cut_scene() {
  return doc(R"({"ppf": 2, "tracks": [{"id": "t", "clips": [
    {"id": "clip_5", "left": 20, "duration": 10, "sourceIn": 5,
     "transitionIn": {"id": "tr_a", "a": "clip_1"}, "transitionOut": {"id": "tr_b", "a": "clip_6"},
     "properties": {"op": {"keyframes": [{"frame": 0, "value": 0.0, "easing": "Linear"},
                                          {"frame": 20, "value": 1.0, "easing": "Linear"}]},
                    "early": {"keyframes": [{"frame": 0, "value": 0}, {"frame": 4, "value": 1}]}}},
    {"id": "clip_6", "left": 40, "duration": 5, "transitionIn": {"id": "tr_b", "a": "clip_5"}}]}]})");
}

TEST(SplitClip, CutsAtTheRoundedFrameAndAppendsTheRightPiece) {
  Json scene = cut_scene();
  const auto cut = split_clip(scene, "clip_5", 13.5);
  ASSERT_TRUE(cut.done()) << cut.message;
  EXPECT_EQ(cut.id, "clip_5_b");
  const Json& clips = scene["tracks"][0]["clips"];
  ASSERT_EQ(clips.size(), 3u);
  const Json& left = clips[0];
  const Json& right = clips[2];
  EXPECT_EQ(left["left"], 20);
  EXPECT_EQ(left["duration"], 4.0);
  EXPECT_EQ(right["id"], "clip_5_b");
  EXPECT_EQ(right["left"], 28.0);
  EXPECT_EQ(right["duration"], 6.0);
  EXPECT_EQ(right["sourceIn"], 9.0);
  // Each transition is held once: the left piece keeps its start, the right piece its end.
  EXPECT_TRUE(left.contains("transitionIn"));
  EXPECT_FALSE(left.contains("transitionOut"));
  EXPECT_FALSE(right.contains("transitionIn"));
  EXPECT_EQ(right["transitionOut"]["id"], "tr_b");
  EXPECT_EQ(clips[1]["transitionIn"]["a"], "clip_5_b");
  // Both pieces hold a key at the cut's source frame; a property keyed before it gains nothing.
  for (const Json* piece : {&left, &right}) {
    const Json& keys = (*piece)["properties"]["op"]["keyframes"];
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1]["frame"], 9.0);
    EXPECT_NEAR(keys[1]["value"].get<double>(), 0.45, 1e-12);
    EXPECT_EQ((*piece)["properties"]["early"]["keyframes"].size(), 2u);
  }
  EXPECT_EQ(split_clip(scene, "clip_5", 11).id, "clip_5_c");
}

TEST(SplitClip, Refusals) {
  struct Case {
    const char* id;
    double frame;
    const char* sentence;
  };
  const Case cases[] = {
      {"nope", 12, "no such clip"},
      {"clip_5", 10, "the cut is not inside that clip"},
      {"clip_5", 20, "the cut is not inside that clip"},
      {"clip_5", 19.6, "the cut is not inside that clip"},
      {"clip_5", NAN, "a cut is made at a frame number"},
  };
  for (const Case& c : cases) {
    Json scene = cut_scene();
    const Json before = scene;
    const auto outcome = split_clip(scene, c.id, c.frame);
    EXPECT_EQ(outcome.message, c.sentence);
    EXPECT_EQ(scene, before);
  }
  Json locked = doc(R"({"tracks": [{"locked": true, "clips": [{"id": "g", "duration": 9, "tracks": [{"clips": [
    {"id": "in", "left": 0, "duration": 10}]}]}]}]})");
  EXPECT_EQ(split_clip(locked, "in", 5).message, "that track is locked");
  EXPECT_EQ(delete_clip(locked, "in").message, "that track is locked");
}

TEST(SplitClip, GroupCopyGetsFreshInnerIds) {
  Json scene = doc(R"({"tracks": [{"id": "t", "clips": [{"id": "g", "left": 0, "duration": 10, "tracks": [
    {"id": "inner", "clips": [{"id": "m", "duration": 10}]}]}]}]})");
  const auto cut = split_clip(scene, "g", 4);
  ASSERT_TRUE(cut.done());
  const Json& right = scene["tracks"][0]["clips"][1];
  EXPECT_EQ(right["tracks"][0]["id"], "g_b_v1");
  EXPECT_NE(right["tracks"][0]["clips"][0]["id"], "m");
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["tracks"][0]["clips"][0]["id"], "m");
}

TEST(DeleteClip, RemovesTheClipAndTransitionsNamingIt) {
  Json scene = cut_scene();
  scene["tracks"][0]["clips"].push_back(doc(R"({"id": "clip_7", "transitionIn": {"id": "tr_c", "a": "clip_9"}})"));
  ASSERT_TRUE(delete_clip(scene, "clip_5").done());
  const Json& clips = scene["tracks"][0]["clips"];
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_FALSE(clips[0].contains("transitionIn"));
  EXPECT_TRUE(clips[1].contains("transitionIn"));
  EXPECT_EQ(delete_clip(scene, "clip_5").message, "no such clip");
}

TEST(RemoveTrack, OnlyEmptyTracksOfTheSceneItself) {
  Json scene = doc(R"({"tracks": [{"id": "a", "clips": []}, {"id": "b", "locked": true},
    {"id": "c", "clips": [{"id": "g", "duration": 1, "tracks": [{"id": "inner", "clips": []}]}]}],
    "audioTracks": [{"id": "s", "clips": []}]})");
  EXPECT_TRUE(remove_track(scene, "a").done());
  EXPECT_TRUE(remove_track(scene, "b").done());
  EXPECT_TRUE(remove_track(scene, "s").done());
  EXPECT_EQ(remove_track(scene, "c").message, "that track still has clips on it");
  EXPECT_EQ(remove_track(scene, "inner").message, "no such track");
}

TEST(TrackSpans, TouchingIsFree) {
  const Json track = doc(R"({"clips": [{"id": "x", "left": 100, "duration": 10}]})");
  EXPECT_FALSE(track_span_taken(track, "", 110, 10, 1));
  EXPECT_TRUE(track_span_taken(track, "", 109, 10, 1));
  EXPECT_FALSE(track_span_taken(track, "x", 109, 10, 1));
  const Json member = doc(R"({"left": 90, "duration": 5})");
  EXPECT_EQ(clips_fit_on_track(&track, {&member}, 1), true);
  EXPECT_FALSE(clips_fit_on_track(nullptr, {&member}, 1));
}

TEST(AvLinks, SortedUniqueOrRemoved) {
  Json scene = testing::scene_with_clips(R"([{"id": "c", "duration": 1}])");
  EXPECT_TRUE(set_av_links(scene, "c", {"b", "a", "b"}));
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["avLinks"]), R"(["a","b"])");
  EXPECT_TRUE(set_av_links(scene, "c", {}));
  EXPECT_FALSE(scene["tracks"][0]["clips"][0].contains("avLinks"));
  EXPECT_FALSE(set_av_links(scene, "none", {"a"}));
}

}  // namespace
}  // namespace lt::engine
