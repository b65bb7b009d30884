#include "lt/engine/transitions/scene_transitions.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

TEST(SceneTransitions, SpansFollowTheWalkOrderAndPpf) {
  const Json scene = parsed(R"({"audioTracks": [{"id": "a", "clips": [{"id": "snd", "left": 0, "duration": 5}]}],
    "tracks": [{"id": "t1", "clips": [
      {"id": "g", "left": 90, "duration": 30, "tracks": [{"id": "n1", "clips": [{"id": "inner", "isMask": true}]}]},
      {"id": "m", "useAsMatte": true}, {"id": "x", "isMask": 1, "objectType": "Adjustment"}, {"objectType": "adjustment"}]}]})");
  const auto spans = collect_clip_spans(scene, 3);
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[0].id, "g");
  EXPECT_EQ(spans[0].start, 30.0);
  EXPECT_EQ(spans[0].end, 60.0);
  EXPECT_EQ(spans[1].id, "inner");
  EXPECT_EQ(spans[1].track_id, "n1");
  EXPECT_FALSE(spans[1].can_carry);
  EXPECT_FALSE(spans[2].can_carry);
  EXPECT_TRUE(spans[3].can_carry);
  EXPECT_FALSE(spans[4].can_carry);
  EXPECT_EQ(spans[4].id, "");
  EXPECT_EQ(collect_clip_spans(scene, -1)[0].start, 90.0);
  EXPECT_EQ(clip_span_length(spans, "g", 15), 30.0);
  EXPECT_EQ(clip_span_length(spans, "snd", 15), 15.0);
  EXPECT_TRUE(collect_clip_spans(parsed(R"({"audioTracks": [{"clips": [{"id": "s"}]}]})"), 1).empty());
}

TEST(SceneTransitions, IdsTouchingAndLocating) {
  const Json scene = parsed(R"({"tracks": [{"id": "t", "clips": [
    {"id": "c1", "transitionIn": {"id": "tr1", "type": "dissolve"}, "transitionOut": {"id": "tr2", "type": "fade"}},
    {"id": "c2", "transitionIn": {"id": "tr3", "type": "wipe", "a": "c1"}, "transitionOut": {"id": "tr1", "type": "push"}}]}]})");
  EXPECT_EQ(collect_transition_ids(scene), (std::vector<std::string>{"tr1", "tr2", "tr3", "tr1"}));
  EXPECT_EQ(transitions_touching_clip(scene, "c1"), (std::vector<std::string>{"tr1", "tr2", "tr3"}));
  const auto found = locate_transition(scene, "tr1");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->clip_id, "c2");
  EXPECT_EQ(found->member, "transitionOut");
  EXPECT_EQ(found->spec.type, "push");
  EXPECT_FALSE(locate_transition(scene, "tr2"));
}

TEST(SceneTransitions, ListingGivesEdgesWindowsAndBrokenCuts) {
  Json scene = parsed(R"({"tracks": [{"id": "t", "clips": [
    {"id": "c1", "left": 0, "duration": 50, "transitionOut": {"id": "tr1", "type": "dissolve", "frames": 10, "a": "zz"}},
    {"id": "c2", "left": 50, "duration": 50,
     "transitionIn": {"id": "tr2", "type": "wipe", "frames": 10, "a": "c1", "promoted": ["soft"]}}]},
    {"id": "u", "clips": [{"id": "c3", "left": 0, "duration": 50, "transitionIn": {"type": "dissolve", "frames": 10}}]}]})");
  Json list = list_transitions(scene, 1);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(compact_json_text(list[0]),
            R"({"id":"tr1","type":"dissolve","frames":10.0,"ease":"easy","align":"center","params":{},)"
            R"("clipA":"c1","clipB":null,"edge":"out","window":[40.0,50.0],"broken":false})");
  EXPECT_EQ(compact_json_text(list[1]),
            R"({"id":"tr2","type":"wipe","frames":10.0,"ease":"easy","align":"center","params":{},"promoted":["soft"],)"
            R"("clipA":"c1","clipB":"c2","edge":"cut","window":[45.0,55.0],"broken":false})");
  EXPECT_EQ(list[2]["edge"], "in");
  EXPECT_EQ(compact_json_text(list[2]["window"]), "[0.0,10.0]");

  const auto broken_when = [&](const char* clip_a_member, Json value) {
    Json changed = scene;
    changed["tracks"][0]["clips"][0][clip_a_member] = std::move(value);
    return list_transitions(changed, 1)[1]["broken"].get<bool>();
  };
  EXPECT_FALSE(broken_when("duration", 49.6));
  EXPECT_TRUE(broken_when("duration", 49.4));
  EXPECT_TRUE(broken_when("id", "gone"));
  EXPECT_TRUE(broken_when("isMask", true));
}

}  // namespace
}  // namespace lt::engine
