#include "lt/engine/document_edits/reading/document_access.hpp"

#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

using testing::doc;

const Json kNested = doc(R"({
  "tracks": [
    {"id": "v0", "clips": [{"id": "a", "duration": 1}, {"id": "dup", "duration": 1},
      {"id": "g", "duration": 1, "tracks": [{"id": "gv0", "locked": true, "clips": [
        {"id": "g2", "duration": 1, "tracks": [{"id": "gg0", "clips": [{"id": "deep", "duration": 1}]}]}]}]}]},
    {"id": "v1", "clips": [{"id": 7, "duration": 1}]}
  ],
  "audioTracks": [{"id": "a0", "clips": [{"id": "dup", "duration": 1}, {"id": "snd", "duration": 1}]}]
})");

TEST(ClipLookup, FindsByDepthFirstSearchVideoBeforeAudio) {
  EXPECT_EQ(find_clip_path(kNested, "dup"), (ClipPath{{0, false, 1}}));
  EXPECT_EQ(find_clip_path(kNested, "deep"), (ClipPath{{0, false, 2}, {0, false, 0}, {0, false, 0}}));
  EXPECT_EQ(find_clip_path(kNested, "snd"), (ClipPath{{0, true, 1}}));
  EXPECT_FALSE(find_clip_path(kNested, "7"));
  EXPECT_EQ(find_clip(kNested, "deep")->at("id"), "deep");
}

TEST(ClipLookup, LockOnAnEnclosingTrackCounts) {
  EXPECT_TRUE(clip_track_locked(kNested, "deep"));
  EXPECT_TRUE(clip_track_locked(kNested, "g2"));
  EXPECT_FALSE(clip_track_locked(kNested, "g"));
  EXPECT_FALSE(clip_track_locked(kNested, "missing"));
}

TEST(ClipLookup, TracksOfALevelComeBeforeGroups) {
  auto found = find_track_path(kNested, "gg0");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, (ClipPath{{0, false, 2}, {0, false, 0}}));
  EXPECT_EQ(found->member, "tracks");
  auto audio = find_track_path(kNested, "a0");
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->path.empty());
  EXPECT_EQ(audio->member, "audioTracks");
}

TEST(NextClipId, CountsIdsInUseAndRaisesTheCounter) {
  struct Case {
    const char* scene;
    const char* id;
    Json counter;
  };
  const Case cases[] = {
      {R"({"tracks": [{"clips": [{"id": "clip_1", "duration": 1}, {"id": "clip_2", "duration": 1}]}]})", "clip_3", 3},
      {R"({"tracks": [{"clips": [{"id": "clip_1", "duration": 1}, {"id": "clip_3", "duration": 1}]}]})", "clip_4", 4},
      {R"({"tracks": []})", "clip_1", 1},
      {R"({"clipCounter": 10, "tracks": []})", "clip_1", 10},
      {R"({"clipCounter": 0, "tracks": []})", "clip_1", 1},
  };
  for (const Case& c : cases) {
    Json scene = doc(c.scene);
    EXPECT_EQ(next_clip_id(scene), c.id) << c.scene;
    EXPECT_EQ(scene["clipCounter"].get<double>(), c.counter.get<double>()) << c.scene;
  }
}

TEST(DisplayName, CountsCharactersAndRefusesControls) {
  std::string two_hundred;
  for (int i = 0; i < 200; ++i) two_hundred += "\xC3\xA9";  // é, two bytes each
  EXPECT_FALSE(check_display_name(two_hundred));
  EXPECT_EQ(check_display_name(two_hundred + "e"), "a name is 200 characters or fewer");
  for (const char* bad : {"a\tb", "a\nb", "a\x7F", "a\xC2\x85"}) {
    EXPECT_EQ(check_display_name(bad), "a name is one line with no control characters") << bad;
  }
  EXPECT_FALSE(check_display_name("a\xC2\xA0z"));
  EXPECT_FALSE(check_display_name(""));
}

TEST(PropertyHelpers, KeyframeLookupsAndAxisSplit) {
  const Json properties = doc(R"({"p": {"keyframes": [{"frame": 12.0000000005, "value": 3}, {"frame": 20}]}})");
  EXPECT_EQ(keyframe_value_near_frame(properties, "p", 12), Json(3));
  EXPECT_FALSE(keyframe_value_near_frame(properties, "p", 12.000001));
  EXPECT_FALSE(keyframe_position_at_frame(properties["p"]["keyframes"], 12));
  EXPECT_EQ(keyframe_position_at_frame(properties["p"]["keyframes"], 20), 1u);

  EXPECT_EQ(axis_property_from_pair(doc(R"({"static": [0.25]})"), nullptr, 1)["static"], Json(0.0));
  EXPECT_EQ(axis_property_from_pair(doc(R"({"static": 5})"), nullptr, 1)["static"], Json(5));
  const Json split = axis_property_from_pair(
      doc(R"({"static": [1, 2], "keyframes": [{"frame": 0, "value": [3, 4], "easing": "Hold"}]})"), nullptr, 1);
  EXPECT_EQ(compact_json_text(split), R"({"static":2,"keyframes":[{"frame":0,"value":4,"easing":"Hold"}]})");
}

TEST(PropertyHelpers, SourceEntryByCapStopsAtABadContainer) {
  const Json clip = doc(R"({"containers": {
    "transform": {"entries": [{"id": "t", "cap": "shape.fill"}]},
    "source": {"entries": [{"id": "s", "cap": "shape.fill"}]},
    "extra": {"entries": 3}}})");
  EXPECT_EQ(source_entry_id(clip, "shape.fill"), "s");
  const Json broken = doc(R"({"containers": {"odd": {}, "source": {"entries": [{"id": "s", "cap": "x"}]}}})");
  EXPECT_FALSE(source_entry_id(broken, "x"));
}

}  // namespace
}  // namespace lt::engine

namespace lt::engine {
namespace {

// A sentence built at run time stays readable after the text it was built from is gone.
TEST(EditOutcomeText, OwnsABuiltSentence) {
  EditOutcome outcome = [] {
    std::string built = "no composition named " + std::string(40, 'q');
    return refuse_edit(built);
  }();
  std::vector<EditOutcome> kept(3, outcome);
  EXPECT_EQ(kept[2].message, "no composition named " + std::string(40, 'q'));
  EXPECT_FALSE(kept[2].done());
  EXPECT_TRUE(edit_done().message.empty());
}

}  // namespace
}  // namespace lt::engine
