#include "lt/engine/transitions/transition_edits.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

Json clip(std::string_view id, double left, double duration) {
  return Json{{"id", id}, {"objectType", "shape"}, {"left", left}, {"duration", duration}};
}

Json scene_of(Json clips) {
  return Json{{"tracks", Json::array({Json{{"id", "v1"}, {"clips", std::move(clips)}}})},
              {"audioTracks", Json::array({Json{{"id", "a1"}, {"clips", Json::array({clip("snd", 0, 100)})}}})}};
}

TransitionRequest request(std::string_view type, std::optional<std::string> a, std::optional<std::string> b) {
  TransitionRequest r;
  r.type = type;
  r.clip_a = std::move(a);
  r.clip_b = std::move(b);
  return r;
}

std::string refusal(const Result<PlacedTransition>& r) { return r ? std::string("placed") : r.error(); }

TEST(TransitionEdits, PlacingInCutAndOutTransitions) {
  Json scene = scene_of(Json::array({clip("c2", 0, 100)}));
  EXPECT_EQ(add_clip_transition(scene, 1, request("dissolve", std::nullopt, "c2")), (PlacedTransition{"tr1", "c2"}));
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["transitionIn"]),
            R"({"id":"tr1","type":"dissolve","frames":15.0,"ease":"easy","align":"start","params":{},"a":null})");

  Json cut = scene_of(Json::array({clip("c1", 0, 50), clip("c2", 50, 50)}));
  EXPECT_EQ(add_clip_transition(cut, 1, request("wipe", "c1", "c2")), (PlacedTransition{"tr1", "c2"}));
  const Json listed = list_transitions(cut, 1)[0];
  EXPECT_EQ(compact_json_text(listed["window"]), "[42.5,57.5]");
  EXPECT_EQ(listed["align"], "center");
  EXPECT_EQ(cut["tracks"][0]["clips"][1]["transitionIn"]["a"], "c1");

  Json short_a = scene_of(Json::array({clip("c1", 46, 4), clip("c2", 50, 50)}));
  EXPECT_EQ(add_clip_transition(short_a, 1, request("wipe", "c1", "c2")), (PlacedTransition{"tr1", "c2"}));
  EXPECT_EQ(short_a["tracks"][0]["clips"][1]["transitionIn"]["frames"], 8.0);
  Json ten = scene_of(Json::array({clip("c1", 46, 4), clip("c2", 50, 50)}));
  TransitionRequest given = request("wipe", "c1", "c2");
  given.frames = 10;
  EXPECT_EQ(refusal(add_clip_transition(ten, 1, given)),
            "10 frames do not fit: the window 45..55 must stay inside 46..100");

  Json out = scene_of(Json::array({clip("c1", 0, 30)}));
  TransitionRequest leave = request("push", "c1", "ignored");
  leave.out = true;
  EXPECT_EQ(add_clip_transition(out, 1, leave), (PlacedTransition{"tr1", "c1"}));
  EXPECT_EQ(compact_json_text(list_transitions(out, 1)[0]["window"]), "[15.0,30.0]");
  EXPECT_EQ(out["tracks"][0]["clips"][0]["transitionOut"]["align"], "end");
}

TEST(TransitionEdits, PlacementRefusals) {
  Json apart = scene_of(Json::array({clip("c1", 0, 40), clip("c2", 50, 50)}));
  EXPECT_EQ(refusal(add_clip_transition(apart, 1, request("wipe", "c1", "c2"))),
            "the clips are not adjacent: A ends at frame 40 and B starts at 50");
  Json close = scene_of(Json::array({clip("c1", 0, 49.7), clip("c2", 50, 50)}));
  EXPECT_EQ(refusal(add_clip_transition(close, 1, request("wipe", "c1", "c2"))), "placed");

  Json small = scene_of(Json::array({clip("c", 0, 10)}));
  TransitionRequest twelve = request("iris", std::nullopt, "c");
  twelve.frames = 12;
  EXPECT_EQ(refusal(add_clip_transition(small, 1, twelve)), "12 frames are longer than the clip (10)");
  twelve.frames = 10;
  EXPECT_EQ(refusal(add_clip_transition(small, 1, twelve)), "placed");

  TransitionRequest b_out = request("iris", std::nullopt, "c");
  b_out.out = true;
  EXPECT_EQ(refusal(add_clip_transition(small, 1, b_out)), "an Out transition names its clip as clipA");
  EXPECT_EQ(refusal(add_clip_transition(small, 1, request("iris", std::nullopt, std::nullopt))),
            "name clipA and clipB, or a clip and its edge");

  Json masked = scene_of(Json::array({parsed(R"({"id": "m", "left": 0, "duration": 50, "isMask": true})")}));
  EXPECT_EQ(refusal(add_clip_transition(masked, 1, request("iris", "m", std::nullopt))),
            "a mask or adjustment layer cannot carry a transition");
  Json two_tracks = scene_of(Json::array({clip("c1", 0, 50)}));
  two_tracks["tracks"].push_back(Json{{"id", "v2"}, {"clips", Json::array({clip("c2", 50, 50)})}});
  EXPECT_EQ(refusal(add_clip_transition(two_tracks, 1, request("wipe", "c1", "c2"))),
            "the two clips are on different tracks");
  EXPECT_EQ(refusal(add_clip_transition(two_tracks, 1, request("wipe", std::nullopt, "snd"))), "no clip snd");

  Json plain = scene_of(Json::array({clip("c", 0, 100)}));
  TransitionRequest r = request("wipe", std::nullopt, "c");
  r.align = "centre";
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)), "placed");
  r.align = "middle";
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)), "align is center, start or end");
  r.align.reset();
  r.ease = "Easy";
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)),
            "ease is one of linear, hold, ease-in, ease-out, easy, back-in, back-out, expo-in, expo-out");
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, request("fade", std::nullopt, "c"))),
            "type is one of dissolve, wipe, push, slide, iris, zoom, morph");
  r.ease.reset();
  r.frames = 0.4;
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)), "a transition is at least 1 frame");
  r.frames = 0.5;
  EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)), "placed");
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    r.frames = bad;
    EXPECT_EQ(refusal(add_clip_transition(plain, 1, r)), "frames is a number of at least 1");
  }
}

TEST(TransitionEdits, IdsSkipThoseInUseAndReplaceTheMember) {
  Json scene = parsed(R"({"tracks": [{"id": "v", "clips": [
    {"id": "a", "left": 0, "duration": 50, "transitionIn": {"id": "tr1", "type": "wipe"}},
    {"id": "b", "left": 50, "duration": 50, "transitionIn": {"id": "tr3", "type": "wipe"}},
    {"id": "c", "left": 100, "duration": 50}]}]})");
  EXPECT_EQ(add_clip_transition(scene, 1, request("push", std::nullopt, "c"))->transition_id, "tr4");
  EXPECT_EQ(add_clip_transition(scene, 1, request("push", std::nullopt, "a"))->transition_id, "tr5");
  EXPECT_FALSE(locate_transition(scene, "tr1"));
  Json two = parsed(R"({"tracks": [{"id": "v", "clips": [{"id": "a", "left": 0, "duration": 50,
    "transitionIn": {"id": "tr1", "type": "wipe"}, "transitionOut": {"id": "tr2", "type": "wipe"}}, {"id": "c", "left": 50, "duration": 5}]}]})");
  EXPECT_EQ(add_clip_transition(two, 1, request("push", std::nullopt, "c"))->transition_id, "tr3");
}

TEST(TransitionEdits, PatchingATransition) {
  const Json base = parsed(R"({"tracks": [{"id": "v", "clips": [
    {"id": "c1", "left": 0, "duration": 50},
    {"id": "c2", "left": 50, "duration": 50, "transitionIn": {"id": "tr1", "type": "wipe", "frames": 10, "a": "c1",
      "params": {"angle": 45}, "preset": "p", "extras": [1], "promoted": ["soft"], "junk": 1}},
    {"id": "c3", "left": 100, "duration": 50, "transitionIn": {"id": "tr2", "type": "wipe", "frames": 10, "align": "start"}}]}]})");
  const auto patched = [&](std::string_view id, std::string_view patch) {
    Json scene = base;
    auto result = set_clip_transition(scene, id, parsed(patch), 1);
    return std::pair{result ? std::string("ok") : result.error(), scene};
  };
  for (const char* bad : {R"({"frames": 0})", R"({"frames": "20"})", R"({"frames": null})"}) {
    EXPECT_EQ(patched("tr1", bad).first, "frames is a number of at least 1") << bad;
  }
  EXPECT_EQ(patched("tr1", R"({"frames": 7.5})").second["tracks"][0]["clips"][1]["transitionIn"]["frames"], 8.0);

  const Json iris =
      patched("tr1", R"({"type": "iris", "promoted": ["soft"]})").second["tracks"][0]["clips"][1]["transitionIn"];
  EXPECT_EQ(compact_json_text(iris), R"({"id":"tr1","type":"iris","frames":10.0,"ease":"easy","align":"center",)"
                                     R"("params":{"shape":"circle","soft":0.1,"cx":0.5,"cy":0.5},"a":"c1"})");
  const Json same = patched("tr1", R"({"type": "wipe"})").second["tracks"][0]["clips"][1]["transitionIn"];
  EXPECT_EQ(compact_json_text(same),
            R"({"id":"tr1","type":"wipe","frames":10.0,"ease":"easy","align":"center","params":{"angle":45},)"
            R"("preset":"p","extras":[1],"a":"c1","promoted":["soft"]})");

  EXPECT_EQ(compact_json_text(patched("tr1", R"({"promoted": ["angle", "angle", 5, "soft"]})")
                                  .second["tracks"][0]["clips"][1]["transitionIn"]["promoted"]),
            R"(["angle","soft"])");
  EXPECT_EQ(patched("tr1", R"({"promoted": ["amount"]})").first, "wipe has no control amount");
  EXPECT_FALSE(
      patched("tr1", R"({"preset": null})").second["tracks"][0]["clips"][1]["transitionIn"].contains("preset"));

  const auto [in_ok, in_scene] = patched("tr2", R"({"align": "end"})");
  EXPECT_EQ(in_ok, "ok");
  EXPECT_EQ(in_scene["tracks"][0]["clips"][2]["transitionIn"]["align"], "start");
  const auto [cut_ok, cut_scene] = patched("tr1", R"({"align": "end"})");
  EXPECT_EQ(cut_ok, "ok");
  EXPECT_EQ(compact_json_text(list_transitions(cut_scene, 1)[0]["window"]), "[40.0,50.0]");

  EXPECT_EQ(patched("tr9", "{}").first, "no transition tr9");
  const auto [long_why, long_scene] = patched("tr2", R"({"frames": 60})");
  EXPECT_EQ(long_why, "60 frames are longer than the clip (50)");
  EXPECT_TRUE(strict_equal(long_scene, base));
}

TEST(TransitionEdits, RemovingTransitions) {
  Json scene = parsed(R"({"tracks": [{"id": "v", "clips": [
    {"id": "c1", "left": 0, "duration": 50, "transitionOut": {"id": "tr1", "type": "wipe"}, "z": 1},
    {"id": "c2", "left": 50, "duration": 50, "transitionIn": {"id": "tr2", "type": "wipe", "a": "c1"}, "z": 2}]}]})");
  Json copy = scene;
  EXPECT_EQ(remove_transitions_naming_clip(copy, "c1"), 1u);
  EXPECT_TRUE(copy["tracks"][0]["clips"][0].contains("transitionOut"));
  EXPECT_FALSE(copy["tracks"][0]["clips"][1].contains("transitionIn"));

  EXPECT_EQ(remove_transition(scene, "tr2").value(), "c2");
  EXPECT_EQ(member_names(scene["tracks"][0]["clips"][1]).dump(), R"(["id","left","duration","z"])");
  EXPECT_EQ(remove_transition(scene, "tr2").error(), "no transition tr2");
}

}  // namespace
}  // namespace lt::engine
