#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(Parenting, RefusesMissingSelfAndLoops) {
  Json scene = testing::scene_with_clips(
      R"([{"id": "a", "duration": 1}, {"id": "b", "duration": 1, "parentId": "a"}, {"id": "c", "duration": 1, "parentId": null}])");
  EXPECT_EQ(set_clip_parent(scene, "a", "a").message, "a clip cannot be its own parent");
  EXPECT_EQ(set_clip_parent(scene, "a", "zz").message, "no clip has that id to be a parent");
  EXPECT_EQ(set_clip_parent(scene, "a", "b").message, "that parenting would make a loop");
  EXPECT_EQ(set_clip_parent(scene, "b", "a").message, "already parented to that");
  EXPECT_EQ(set_clip_parent(scene, "c", std::nullopt).message, "it has no parent");
  EXPECT_TRUE(set_clip_parent(scene, "c", "b").done());
  EXPECT_EQ(set_clip_parent(scene, "a", "c").message, "that parenting would make a loop");
  EXPECT_TRUE(set_clip_parent(scene, "b", std::nullopt).done());
  EXPECT_FALSE(scene["tracks"][0]["clips"][1].contains("parentId"));
}

TEST(Labels, TrimmedCheckedAndCleared) {
  Json scene = testing::scene_with_clips(R"([{"id": "a", "duration": 1}])");
  EXPECT_EQ(set_clip_label(scene, "a", std::string(201, 'x')).message, "a name is 200 characters or fewer");
  EXPECT_EQ(set_clip_label(scene, "nope", "ok").message, "no such clip");
  EXPECT_EQ(set_clip_label(scene, "a", "  ").message, "it is already called that");
  EXPECT_TRUE(set_clip_label(scene, "a", "  Title  ").done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["label"], "Title");
  EXPECT_TRUE(set_clip_label(scene, "a", " ").done());
  EXPECT_FALSE(scene["tracks"][0]["clips"][0].contains("label"));
}

Json group_scene(std::string_view track_zero_extra) {
  Json scene = doc(R"({"ppf": 1, "tracks": [{"id": "t0", "clips": [
    {"id": "g", "objectType": "group", "left": 100, "duration": 100, "tracks": [
      {"id": "gt0", "clips": [{"id": "m1", "left": 0, "duration": 30},
                              {"id": "m2", "left": 50, "duration": 30, "maskTargets": [{"trackId": "gt0"}]}]},
      {"id": "gt1", "clips": [{"id": "m3", "left": 0, "duration": 10}]}]}]}]})");
  if (!track_zero_extra.empty()) scene["tracks"][0]["clips"].push_back(doc(track_zero_extra));
  return scene;
}

TEST(Ungroup, MembersLandOnTheGroupsTrackWhenThereIsRoom) {
  Json scene = group_scene("");
  const auto result = ungroup_clip(scene, "g");
  ASSERT_TRUE(result.done()) << result.message;
  EXPECT_EQ(result.names, (std::vector<std::string>{"m1", "m2", "m3"}));
  const Json& t0 = scene["tracks"][0]["clips"];
  ASSERT_EQ(t0.size(), 2u);
  EXPECT_EQ(t0[0]["left"], 100.0);
  EXPECT_EQ(t0[1]["left"], 150.0);
  EXPECT_EQ(t0[1]["maskTargets"][0]["trackId"], "t0");
  ASSERT_EQ(scene["tracks"].size(), 2u);
  EXPECT_EQ(scene["tracks"][1]["id"], "track_1");
  EXPECT_EQ(scene["tracks"][1]["clips"][0]["id"], "m3");
}

TEST(Ungroup, AnOverlapTakesANewTrackAbove) {
  Json scene = group_scene(R"({"id": "x", "left": 120, "duration": 10})");
  ASSERT_TRUE(ungroup_clip(scene, "g").done());
  ASSERT_EQ(scene["tracks"].size(), 3u);
  EXPECT_EQ(scene["tracks"][0]["clips"].size(), 1u);
  EXPECT_EQ(scene["tracks"][1]["clips"].size(), 2u);
  EXPECT_EQ(scene["tracks"][2]["clips"][0]["id"], "m3");
}

TEST(Ungroup, RefusesWhatItWouldDrop) {
  struct Case {
    const char* properties;
    const char* extra_member;
    const char* sentence;
  };
  const Case cases[] = {
      {R"({"size": {"static": 2}})", nullptr,
       "ungroup would drop this group's transform; apply/bake it first (uneven scale plus rotation may require shear)"},
      {R"({"angle": {"static": 15}})", nullptr,
       "ungroup would drop this group's transform; apply/bake it first (uneven scale plus rotation may require shear)"},
      {R"({"blend": {"static": 0.5}})", nullptr,
       "ungroup would drop this group's opacity; set it to 100% first or keep the group"},
      {R"({"zz": {"keyframes": [{"frame": 0}]}})", nullptr,
       "ungroup would drop this group's keyframes; bake or remove them first"},
      {R"({})", R"({"sourceIn": 5})",
       "ungroup would drop this group's trimming; its members show more than the group does"},
      {R"({})", R"({"audioTracks": [{"clips": [{"id": "s"}]}]})",
       "ungroup would drop this group's sound; move its audio clips out first"},
      {R"({})", R"({"containers": {"effects": {"entries": [{"id": "b", "cap": "blur"}]}}})",
       "ungroup would drop this group's effects; remove them first or keep the group"},
  };
  for (const Case& c : cases) {
    Json scene = group_scene("");
    Json& group = scene["tracks"][0]["clips"][0];
    group["properties"] = doc(c.properties);
    if (c.extra_member != nullptr) group.update(doc(c.extra_member));
    const Json before = scene;
    EXPECT_EQ(ungroup_clip(scene, "g").message, c.sentence);
    EXPECT_EQ(scene, before);
  }
  Json scene = group_scene("");
  scene["tracks"][0]["clips"][0]["properties"] = doc(R"({"angle": {"static": 5e-10}})");
  EXPECT_TRUE(ungroup_clip(scene, "g").done());
  Json plain = testing::scene_with_clips(R"([{"id": "r", "duration": 1}])");
  EXPECT_EQ(ungroup_clip(plain, "r").message, "that clip is not a group");
  Json nested =
      testing::scene_with_clips(R"([{"id": "n", "duration": 1, "nestedTimelineId": "tl_2", "tracks": [{}]}])");
  EXPECT_EQ(ungroup_clip(nested, "n").message, "a nested timeline is a reference, not content this clip owns");
}

TEST(Ungroup, ATrackThatIsNotAnObjectRefusesBeforeTheGroupIsTakenOut) {
  // The group's second track would land on scene track 1, which is a number.
  Json scene = group_scene("");
  scene["tracks"].push_back(5);
  const Json before = scene;
  EXPECT_EQ(ungroup_clip(scene, "g").message, "a track in the group's scope is not an object");
  EXPECT_TRUE(strict_equal(scene, before)) << compact_json_text(scene);
}

TEST(GroupDefaultOrder, MembersSharingATrackAndAbsorbingPassThrough) {
  Json scene = doc(R"({"ppf": 1, "clipCounter": 4, "tracks": [
      {"id": "T0", "clips": [{"id": "a", "left": 10, "duration": 10}, {"id": "x", "left": 30, "duration": 5},
                             {"id": "b", "left": 40, "duration": 10}]}], "audioTracks": []})");
  const Json before = scene;
  const auto refused = group_clips_default_order(scene, {"a", "b"}, Json::object(), false);
  EXPECT_EQ(refused.message, "objects lie between the ones you selected");
  EXPECT_EQ(refused.names, std::vector<std::string>{"x"});
  EXPECT_EQ(scene, before);
  const auto made = group_clips_default_order(scene, {"a", "b"}, Json::object(), true);
  ASSERT_TRUE(made.done()) << made.message;
  ASSERT_TRUE(made.id);
  ASSERT_EQ(scene["tracks"][0]["clips"].size(), 1u);
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["id"], *made.id);
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["tracks"][0]["clips"].size(), 3u);
}

Json stack_scene() {
  return doc(R"({"tracks": [{"id": "A", "clips": [{"id": "a"}]}, {"id": "B", "clips": [{"id": "b"}]},
                            {"id": "C", "clips": [{"id": "c"}]}]})");
}

std::string order_of(const Json& scene) {
  std::string out;
  for (const Json& track : scene["tracks"]) out += track["id"].get<std::string>();
  return out;
}

TEST(Stacking, MovesTracksByDirection) {
  struct Case {
    std::vector<std::string> ids;
    const char* direction;
    const char* result;  // nullptr: refused as already there
  };
  const Case cases[] = {
      {{"a"}, "raise", "BAC"},      {{"a"}, "front", "BCA"},      {{"a"}, "lower", nullptr}, {{"a"}, "back", nullptr},
      {{"a", "b"}, "raise", "CAB"}, {{"a", "c"}, "raise", "BAC"}, {{"c"}, "back", "CAB"},    {{"c"}, "lower", "ACB"},
  };
  for (const Case& c : cases) {
    Json scene = stack_scene();
    const EditOutcome outcome = stack_clips(scene, c.ids, c.direction);
    if (c.result == nullptr) {
      EXPECT_EQ(outcome.message, "already at the requested stacking position");
    } else {
      EXPECT_TRUE(outcome.done()) << outcome.message;
      EXPECT_EQ(order_of(scene), c.result);
    }
  }
}

TEST(Stacking, Refusals) {
  Json scene = stack_scene();
  scene["tracks"][1]["locked"] = true;
  EXPECT_EQ(stack_clips(scene, {"a"}, "raise").message, "stacking cannot move or cross a locked track");
  scene = stack_scene();
  scene["tracks"][2]["locked"] = true;
  EXPECT_TRUE(stack_clips(scene, {"a"}, "raise").done());
  scene = stack_scene();
  EXPECT_EQ(stack_clips(scene, {}, "raise").message, "select at least one visual object");
  EXPECT_EQ(stack_clips(scene, {"a"}, "Raise").message, "stack direction is raise, lower, front or back");
  EXPECT_EQ(stack_clips(scene, {"a", "a"}, "raise").message, "duplicate stacking object");
  EXPECT_EQ(stack_clips(scene, {"q"}, "raise").message, "no such stacking object");
  scene["tracks"][0]["clips"].push_back(doc(R"({"id": "a2"})"));
  EXPECT_EQ(stack_clips(scene, {"a"}, "raise").message,
            "stacking needs one object on each selected track; move shared-track objects to separate tracks first");
  scene = stack_scene();
  scene["tracks"][0]["clips"][0]["tracks"] = doc(R"([{"clips": [{"id": "inner"}]}])");
  EXPECT_EQ(stack_clips(scene, {"b", "inner"}, "raise").message, "stacking objects must share one editing level");
}

}  // namespace
}  // namespace lt::engine
