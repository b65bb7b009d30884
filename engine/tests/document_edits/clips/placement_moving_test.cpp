#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json two_track_scene() {
  return doc(R"({"ppf": 1, "clipCounter": 3,
    "tracks": [
      {"id": "V1", "clips": [{"id": "clip_1", "left": 0, "duration": 100, "sourceIn": 10}]},
      {"id": "V2", "clips": [{"id": "clip_2", "left": 0, "duration": 10}, {"id": "clip_3", "left": 20, "duration": 10}]}],
    "audioTracks": [{"id": "A1", "clips": [{"id": "snd", "left": 0, "duration": 10}]}]})");
}

TEST(TrackPlacement, SpansThatTouchAreFreeAndTheTopTrackIsOffered) {
  Json scene = two_track_scene();
  EXPECT_TRUE(track_has_room(scene, "V2", 10, 10));
  EXPECT_FALSE(track_has_room(scene, "V2", 9.5, 1));
  EXPECT_FALSE(track_has_room(scene, "nope", 200, 1));
  EXPECT_EQ(find_free_track(scene, 40, 5), "V2");
  // Busy top track: a new one on top, even though V1 is free at 100.
  EXPECT_EQ(find_free_track(scene, 5, 5), "track_v3");
  EXPECT_EQ(scene["tracks"].size(), 3U);
  EXPECT_EQ(compact_json_text(scene["tracks"][2]), R"({"id":"track_v3","enabled":true,"clips":[]})");
  scene["audioTracks"][0]["locked"] = true;
  EXPECT_EQ(find_free_audio_track(scene, 10, 5), "A1");
}

TEST(TrackPlacement, NewTrackIdsSkipTakenNumbers) {
  Json scene = doc(R"({"tracks": [{"id": "track_v1", "clips": []}, {"id": "track_v3", "clips": []}]})");
  EXPECT_EQ(push_new_track(scene).id, "track_v4");
  Json gap = doc(R"({"tracks": [{"id": "track_v2", "clips": []}, {"id": "track_v5", "clips": []}]})");
  EXPECT_EQ(push_new_track(gap).id, "track_v3");
  Json no_audio = doc(R"({"tracks": []})");
  EXPECT_EQ(push_new_audio_track(no_audio).id, "track_a1");
  Json bad = doc(R"({"tracks": 3, "audioTracks": {}})");
  EXPECT_EQ(push_new_track(bad).message, "the scene has no tracks array");
  EXPECT_EQ(push_new_audio_track(bad).message, "audioTracks is not an array");
  Json beside = two_track_scene();
  EXPECT_EQ(insert_track_beside(beside, "V1"), "track_v3");
  EXPECT_EQ(beside["tracks"][1]["id"], "track_v3");
  EXPECT_FALSE(insert_track_beside(beside, "A1"));
}

TEST(TrackPlacement, InsertingCutsTheClipUnderneathWithAFreshId) {
  Json scene = two_track_scene();
  Json incoming = doc(R"({"id": "old", "left": 0, "duration": 20, "x-scene": 1})");
  const auto placed = insert_clip_on_track(scene, incoming, "V1", 30);
  ASSERT_TRUE(placed.done()) << placed.message;
  EXPECT_EQ(placed.id, "clip_5");  // "snd" counts among the clip ids
  const Json& clips = scene["tracks"][0]["clips"];
  ASSERT_EQ(clips.size(), 3U);
  EXPECT_EQ(clips[0]["duration"], 30.0);
  EXPECT_EQ(clips[1]["id"], "clip_1_b");
  EXPECT_EQ(clips[1]["left"], 50.0);
  EXPECT_EQ(clips[1]["sourceIn"], 60.0);
  EXPECT_EQ(clips[2]["id"], "clip_5");
  EXPECT_FALSE(clips[2].contains("x-scene"));
}

TEST(TrackPlacement, ARefusedInsertionLeavesTheCounterAlone) {
  Json scene = two_track_scene();
  scene["tracks"][0]["locked"] = true;
  const Json before = scene;
  EXPECT_EQ(insert_clip_on_track(scene, doc(R"({"duration": 5})"), "V1", 0).message, "that track is locked");
  EXPECT_EQ(insert_clip_on_track(scene, doc(R"({"duration": 5})"), "V9", 0).message, "no such track");
  EXPECT_EQ(scene, before);
}

TEST(TrackPlacement, DuplicateAndNestedCompositionClips) {
  Json scene = two_track_scene();
  const auto copy = duplicate_clip(scene, "clip_2", "V2", 40);
  ASSERT_TRUE(copy.done());
  EXPECT_EQ(scene["tracks"][1]["clips"][2]["left"], 40.0);
  EXPECT_EQ(duplicate_clip(scene, "ghost", "V2", 0).message, "no such clip");
  const auto nested = place_nested_comp_clip(scene, "V2", "tl_2", "Intro", 60, 0);
  ASSERT_TRUE(nested.done());
  EXPECT_EQ(nested.id, "clip_nest_tl_2_0");
  const Json& clip = scene["tracks"][1]["clips"].back();
  EXPECT_EQ(clip["duration"], 1.0);
  EXPECT_EQ(clip["nestedTimelineId"], "tl_2");
  EXPECT_TRUE(clip["containers"].contains("transform"));
  EXPECT_EQ(place_nested_comp_clip(scene, "V2", "tl_2", "Intro", 90, 5).id, "clip_nest_tl_2_1");
  EXPECT_EQ(place_nested_comp_clip(scene, "A1", "tl_2", "x", 0, 5).message, "no such track");
}

TEST(ClipMoves, RelocateRefusesOverlapsAndMixedKinds) {
  Json scene = two_track_scene();
  EXPECT_EQ(relocate_clip(scene, "snd", 0, "V1").message, "audio can only be placed on an audio track");
  EXPECT_EQ(relocate_clip(scene, "clip_1", 0, "A1").message, "visual media can only be placed on a video track");
  EXPECT_EQ(relocate_clip(scene, "snd", 0, std::nullopt).message, "it is already there");
  EXPECT_EQ(relocate_clip(scene, "clip_2", 15, std::nullopt).message, "that would overlap another clip on the track");
  EXPECT_EQ(relocate_clip(scene, "ghost", 15, std::nullopt).message, "no such clip");
  ASSERT_TRUE(relocate_clip(scene, "clip_2", 200, "V1").done());
  EXPECT_EQ(scene["tracks"][1]["clips"][0]["id"], "clip_3");
  EXPECT_EQ(scene["tracks"][0]["clips"].back()["id"], "clip_2");
  EXPECT_EQ(scene["tracks"][0]["clips"].back()["left"], 200.0);
}

TEST(ClipMoves, AClipNeverMovesOntoItsOwnNestedTrack) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [
      {"id": "g", "left": 0, "duration": 10, "tracks": [{"id": "G1", "clips": []}]}]}]})");
  const Json before = scene;
  EXPECT_FALSE(relocate_clip(scene, "g", 0, "G1").done());
  EXPECT_EQ(scene, before);
}

TEST(ClipMoves, AClipMovedIntoAGroupLaterOnItsTrackLandsThere) {
  // Taking the clip out shifts the group's position, so the destination is found again by id.
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [
      {"id": "c", "left": 0, "duration": 5},
      {"id": "g", "left": 10, "duration": 10, "tracks": [{"id": "G1", "clips": []}]}]}]})");
  ASSERT_TRUE(relocate_clip(scene, "c", 3, "G1").done());
  ASSERT_EQ(scene["tracks"][0]["clips"].size(), 1U);
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["tracks"][0]["clips"][0]["id"], "c");
}

TEST(ClipMoves, OverwriteMoveTrimsTheNeighbourOnlyWhenTheClipMoves) {
  Json scene = two_track_scene();
  ASSERT_TRUE(move_clip_to_track(scene, "clip_2", 15, std::nullopt).done());
  const Json& clips = scene["tracks"][1]["clips"];
  EXPECT_EQ(clips[0]["left"], 15.0);
  EXPECT_EQ(clips[1]["left"], 25.0);
  EXPECT_EQ(clips[1]["sourceIn"], 5.0);

  // The clip is already there: nothing is cut, nothing reported done.
  Json still = two_track_scene();
  still["tracks"][1]["clips"][1]["left"] = 5;
  const Json before = still;
  EXPECT_EQ(move_clip_to_track(still, "clip_2", 0, std::nullopt).message, "it is already there");
  EXPECT_EQ(still, before);
}

TEST(ClipTrims, EdgesStayWithinTheSourceAndLocks) {
  Json scene = doc(R"({"ppf": 1, "tracks": [{"id": "V1", "clips": [
      {"id": "c", "left": 100, "duration": 20, "sourceIn": 10}]}]})");
  Json start = scene;
  ASSERT_TRUE(set_clip_length(start, "c", ClipEdge::start, 80, false, 0).done());
  EXPECT_EQ(compact_json_text(start["tracks"][0]["clips"][0]),
            R"({"id":"c","left":90.0,"duration":30.0,"sourceIn":0.0})");
  Json limited = scene;
  ASSERT_TRUE(set_clip_length(limited, "c", ClipEdge::end, 150, true, 40).done());
  EXPECT_EQ(limited["tracks"][0]["clips"][0]["duration"], 30.0);
  Json free_end = scene;
  ASSERT_TRUE(set_clip_length(free_end, "c", ClipEdge::end, 150, false, 40).done());
  EXPECT_EQ(free_end["tracks"][0]["clips"][0]["duration"], 50.0);
  Json one_frame = scene;
  ASSERT_TRUE(set_clip_length(one_frame, "c", ClipEdge::end, 20, false, 0).done());
  EXPECT_EQ(one_frame["tracks"][0]["clips"][0]["duration"], 1.0);
  EXPECT_EQ(set_clip_length(scene, "c", ClipEdge::end, 120, false, 0).message, "it is already that length");

  Json nested = doc(R"({"ppf": 1, "tracks": [{"id": "V1", "locked": true, "clips": [
      {"id": "g", "left": 0, "duration": 50, "tracks": [{"id": "G1", "clips": [{"id": "c", "left": 0, "duration": 5}]}]}]}]})");
  EXPECT_EQ(set_clip_length(nested, "c", ClipEdge::end, 9, false, 0).message, "that track is locked");
  Json no_ppf = scene;
  no_ppf["ppf"] = 0;
  EXPECT_EQ(set_clip_length(no_ppf, "c", ClipEdge::end, 9, false, 0).message, "the document has no pixels-per-frame");
}

}  // namespace
}  // namespace lt::engine
