#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/compositions.hpp"
#include "lt/engine/document_edits/reading/json_kind_equal.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(Bins, NewBinsTakeTheFirstFreeNameAndId) {
  Json project = doc(R"({})");
  ASSERT_EQ(create_bin(project, std::nullopt).id, "bin_1");
  EXPECT_EQ(compact_json_text(project["bins"]), R"([{"id":"bin_1","name":"Bin","parent":null}])");
  Json named =
      doc(R"({"bins": [{"id": "bin_1", "name": "Bin"}, {"id": "bin_3", "name": "Bin 2"}, {"name": "no id"}]})");
  const auto top = create_bin(named, std::nullopt);
  EXPECT_EQ(top.id, "bin_4");
  EXPECT_EQ(named["bins"].back()["name"], "Bin 3");
  const auto inside = create_bin(named, std::string("bin_1"));
  EXPECT_EQ(inside.id, "bin_5");
  EXPECT_EQ(named["bins"].back()["name"], "Bin");
  EXPECT_EQ(create_bin(named, std::string("bin_9")).message, "no such bin to put it in");
}

TEST(Bins, MovingABinNeverPutsItInsideItself) {
  Json project = doc(R"({"bins": [{"id": "bin_1", "name": "A"}, {"id": "bin_2", "name": "B", "parent": "bin_1"}],
                        "timelines": [{"id": "tl_1", "name": "Main", "scene": {}}]})");
  EXPECT_EQ(move_bin(project, "bin_1", std::string("bin_2")).message, "a bin cannot be moved inside itself");
  EXPECT_EQ(move_bin(project, "bin_1", std::string("bin_1")).message, "a bin cannot contain itself");
  EXPECT_EQ(move_bin(project, "bin_7", std::nullopt).message, "no such bin");
  ASSERT_TRUE(move_bin(project, "bin_1", std::nullopt).done());
  EXPECT_TRUE(project["bins"][0]["parent"].is_null());
  EXPECT_EQ(move_composition_to_bin(project, "tl_1", std::string("bin_8")).message, "no such bin");
  ASSERT_TRUE(move_composition_to_bin(project, "tl_1", std::nullopt).done());
  EXPECT_TRUE(project["timelines"][0]["bin"].is_null());
  EXPECT_EQ(move_composition_to_bin(project, "tl_9", std::nullopt).message, "no such composition");
}

TEST(Compositions, DuplicateAddAndRemove) {
  Json project = doc(R"({"timelines": [
      {"id": "tl_1", "name": "Intro", "bin": "bin_1", "scene": {"tracks": []}},
      {"id": "tl_2", "name": "Intro copy", "scene": {"tracks": []}},
      {"id": "tl_5", "name": "Intro copy 2", "scene": {"tracks": [{"clips": [{"id": "n", "nestedTimelineId": "tl_1"}]}]}}]})");
  const auto copy = duplicate_composition(project, "tl_1");
  EXPECT_EQ(copy.id, "tl_4");
  EXPECT_EQ(compact_json_text(project["timelines"][3]),
            R"({"id":"tl_4","name":"Intro copy 3","bin":"bin_1","scene":{"tracks":[]}})");
  EXPECT_EQ(add_composition(project, "Outro", doc(R"({"tracks": []})")), "tl_6");
  Json empty = doc("{}");
  EXPECT_FALSE(add_composition(empty, "x", Json::object()));

  const auto used = remove_composition(project, "tl_1");
  EXPECT_FALSE(used.done());
  EXPECT_EQ(used.message, "another composition uses this one inside it -- it is placed in \"Intro copy 2\"");
  EXPECT_EQ(used.names, std::vector<std::string>{"Intro copy 2"});
  ASSERT_TRUE(remove_composition(project, "tl_2").done());
  EXPECT_EQ(project["timelines"].size(), 4U);
  Json single = doc(R"({"timelines": [{"id": "tl_1", "name": "Only", "scene": {}}]})");
  EXPECT_EQ(remove_composition(single, "tl_1").message, "a project keeps at least one composition");
}

TEST(Compositions, AnInstanceAnywhereKeepsItsCompositionFromRemoval) {
  struct Case {
    const char* where;
    const char* scene;  // of the composition "User", which places tl_2 somewhere
  };
  const Case cases[] = {
      {"on a video track", R"({"tracks": [{"clips": [{"id": "n", "nestedTimelineId": "tl_2"}]}]})"},
      {"on an audio track", R"({"tracks": [], "audioTracks": [{"clips": [{"id": "n", "nestedTimelineId": "tl_2"}]}]})"},
      {"inside a group", R"({"tracks": [{"clips": [{"id": "g", "tracks": [{"clips": [
          {"id": "n", "timelineId": "tl_2"}]}]}]}]})"},
      {"on a group's audio track two levels down", R"({"tracks": [{"clips": [{"id": "g", "tracks": [{"clips": [
          {"id": "h", "audioTracks": [{"clips": [{"id": "n", "nestedTimelineId": "tl_2"}]}]}]}]}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Json project =
        doc(R"({"timelines": [{"id": "tl_1", "name": "User"}, {"id": "tl_2", "name": "Used", "scene": {}}]})");
    project["timelines"][0]["scene"] = doc(c.scene);
    const Json before = project;
    EXPECT_EQ(compositions_using(project, "tl_2"), std::vector<std::string>{"User"});
    const auto removal = remove_composition(project, "tl_2");
    EXPECT_EQ(removal.message, "another composition uses this one inside it -- it is placed in \"User\"");
    EXPECT_TRUE(strict_equal(project, before));
  }
}

TEST(Compositions, ToolDefaultsAndStartFrame) {
  Json project = doc(R"({})");
  EXPECT_EQ(set_tool_default(project, "fill", std::nullopt).message, "the project did not say");
  EXPECT_FALSE(project.contains("toolDefaults"));  // a refusal leaves nothing behind
  ASSERT_TRUE(set_tool_default(project, "a", Json(1)).done());
  ASSERT_TRUE(set_tool_default(project, "b", Json(2)).done());
  ASSERT_TRUE(set_tool_default(project, "c", Json(3)).done());
  EXPECT_EQ(set_tool_default(project, "a", Json(1)).message, "it is already that");
  ASSERT_TRUE(set_tool_default(project, "a", Json(1.0)).done());
  ASSERT_TRUE(set_tool_default(project, "a", std::nullopt).done());
  EXPECT_EQ(compact_json_text(project["toolDefaults"]), R"({"c":3,"b":2})");
  EXPECT_EQ(set_tool_default(project, "", Json(1)).message, "a default needs a key");

  Json scene = doc(R"({})");
  EXPECT_EQ(set_comp_start_frame(scene, 0).message, "the comp already starts there");
  ASSERT_TRUE(set_comp_start_frame(scene, 12.5).done());
  EXPECT_EQ(compact_json_text(scene), R"({"startFrame":13.0})");
  ASSERT_TRUE(set_comp_start_frame(scene, -2.5).done());
  EXPECT_EQ(scene["startFrame"], 0.0);
  EXPECT_EQ(set_comp_start_frame(scene, std::nan("")).message, "not a number");
}

TEST(JsonKindEqual, WholeAndFloatingNumbersDiffer) {
  EXPECT_FALSE(json_kind_equal(Json(1), Json(1.0)));
  EXPECT_TRUE(json_kind_equal(Json(1), Json(std::uint64_t{1})));
  EXPECT_TRUE(json_kind_equal(doc(R"({"a": 1, "b": [2.0]})"), doc(R"({"b": [2.0], "a": 1})")));
  EXPECT_FALSE(json_kind_equal(doc(R"({"a": 1})"), doc(R"({"a": 1, "b": 2})")));
}

TEST(MediaPool, AddingNamesAndNumbersItems) {
  Json project = doc(R"({"media": [{"id": "media_1", "path": "a.mp4"}, {"id": "media_3", "path": "b.wav"}]})");
  const auto added = add_media_to_pool(project, "C:\\clips/sub\\c.png", "image");
  EXPECT_EQ(added.id, "media_4");
  EXPECT_EQ(compact_json_text(project["media"][2]),
            R"({"id":"media_4","name":"c.png","path":"C:\\clips/sub\\c.png","kind":"image"})");
  const auto again = add_media_to_pool(project, "a.mp4", "video");
  EXPECT_EQ(again.message, "already in the pool");
  EXPECT_EQ(again.id, "media_1");
  EXPECT_EQ(media_file_name("folder/"), "");
  EXPECT_EQ(media_file_name("plain.wav"), "plain.wav");
  EXPECT_EQ(read_media_pool(project).size(), 3U);

  EXPECT_EQ(remove_media_from_bin(project, "media_1", {}).message, "media keeps at least one organization reference");
  ASSERT_TRUE(remove_media_from_bin(project, "media_1", {std::nullopt}).done());
  EXPECT_EQ(compact_json_text(project["media"][0]["bins"]), "[null]");
  EXPECT_EQ(remove_media_from_bin(project, "media_1", {std::string("bin_1")}).message, "no such bin");
  EXPECT_EQ(remove_media_from_bin(project, "media_9", {std::nullopt}).message, "no such media");
}

TEST(MediaPool, PlacedMediaAndItsMeasurements) {
  Json scene = doc(R"({"ppf": 1, "tracks": [{"id": "V1", "clips": []}], "audioTracks": [{"id": "A1", "clips": []}]})");
  NewObjectPlacement placement;
  placement.start_frame = 10;
  placement.duration = 90;
  EXPECT_EQ(place_media_clip(scene, "A1", "x.png", "image", "media_1", placement).message,
            "visual media requires a video track");
  EXPECT_EQ(place_media_clip(scene, "V1", "x.wav", "audio", "media_2", placement).message,
            "audio media requires an audio track");
  const auto image = place_media_clip(scene, "V1", "dir/x.png", "image", "media_1", placement);
  ASSERT_TRUE(image.done()) << image.message;
  const Json& clip = scene["tracks"][0]["clips"][0];
  EXPECT_EQ(clip["objectType"], "media");
  EXPECT_EQ(clip["text"], "x.png");
  EXPECT_FALSE(clip.contains("shape"));
  EXPECT_EQ(compact_json_text(clip["media"]), R"({"id":"media_1","path":"dir/x.png","kind":"image"})");

  const auto sound = place_media_clip(scene, "A1", "x.wav", "audio", "media_2", placement);
  ASSERT_TRUE(sound.done());
  EXPECT_EQ(add_audio_level(scene, *sound.id).message, "already has a level");
  EXPECT_EQ(add_audio_level(scene, *image.id).message, "Level belongs to sound clips");

  EXPECT_EQ(set_media_length(scene, *image.id, 0.5).message, "a media length is a positive number of frames");
  ASSERT_TRUE(set_media_length(scene, *image.id, 90.4).done());
  EXPECT_EQ(set_media_length(scene, *image.id, 90).message, "unchanged");
  EXPECT_EQ(set_alpha_bounds(scene, *image.id, 0, 0, 0, 5).message,
            "alpha bounds are left, top, width and height in positive pixels");
  ASSERT_TRUE(set_alpha_bounds(scene, *image.id, 0, 0, 10, 5).done());
  EXPECT_EQ(set_alpha_bounds(scene, *image.id, 0, 0, 10, 5).message, "unchanged");
  ASSERT_TRUE(set_media_size(scene, *image.id, 640, 480).done());
  ASSERT_TRUE(set_media_size(scene, *image.id, 640, 480).done());
  EXPECT_EQ(
      compact_json_text(scene["tracks"][0]["clips"][0]["media"]),
      R"({"id":"media_1","path":"dir/x.png","kind":"image","frames":90.0,"alphaBounds":[0.0,0.0,10.0,5.0],"width":640.0,"height":480.0})");
  EXPECT_EQ(set_media_size(scene, "nope", 1, 1).message, "no such clip");
}

TEST(MediaPool, AudioLevelEntries) {
  Json clip = doc(R"({"id": "clip_7"})");
  ASSERT_TRUE(ensure_media_audio_entry(clip));
  EXPECT_EQ(
      compact_json_text(clip),
      R"({"id":"clip_7","containers":{"source":{"entries":[{"id":"e_src_media_audio_clip_7","cap":"media.audio","on":true}]}},"properties":{"src.e_src_media_audio_clip_7.gain":{"keyframes":[],"static":0.0}}})");
  EXPECT_FALSE(ensure_media_audio_entry(clip));
  Json scene = doc(
      R"({"audioTracks": [{"clips": [{"id": "a", "media": {"kind": "audio"}}, {"id": "v", "media": {"kind": "video"}}]}]})");
  EXPECT_EQ(add_missing_audio_levels(scene), 1U);
  EXPECT_EQ(add_missing_audio_levels(scene), 0U);
}

}  // namespace
}  // namespace lt::engine
