// Transitions of a track: placement, the sentences of those not sent, groups and their peak curves.
#include <gtest/gtest.h>

#include "kelve_test_support.hpp"

using namespace lt;
using namespace lt::app::kelve;
using namespace lt::app::kelve::testing;

namespace {

std::string rect(const std::string& id, double left, double duration, const std::string& extra = "") {
  return fmt::format(R"({{"id":"{}","objectType":"shape","shape":{{"kind":"rect"}},"left":{},"duration":{}{}}})", id,
                     left, duration, extra);
}

KelveResult compile_track(const std::string& clips) {
  return kelve_comp(scene_of(R"({"tracks":[{"id":"t","clips":[)" + clips + "]}]}"), resource_fonts());
}

const Json* find_object(const KelveResult& result, const std::string& id) {
  for (const Json& object : result.objects) {
    if (object.value("id", Json()) == Json(id)) return &object;
  }
  return nullptr;
}

}  // namespace

TEST(KelveTransitions, ATransitionCutBeforeFrameZeroKeepsItsCurve) {
  const auto result =
      compile_track(rect("a", -10, 16) + "," +
                    rect("b", 6, 40, R"(,"transitionIn":{"id":"x","type":"dissolve","frames":20,"a":"a"})"));
  EXPECT_EQ(result.unsupported,
            std::vector<std::string>{
                "transition x starts before frame 0: the part before frame 0 is cut and its curve keeps its place"});
  const Json* group = find_object(result, "transition:x");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ((*group)["start_frame"], Json(0));
  EXPECT_EQ((*group)["duration_frames"], Json(16));
  EXPECT_EQ((*group)["transition"]["frames"], Json(20.0));
  EXPECT_EQ((*group)["transition"]["offset"], Json(4.0));
  EXPECT_EQ((*group)["children"].size(), 2u);
  // a's solo part lies wholly before frame 0; b's starts where the transition ends and comes before it.
  ASSERT_EQ(result.objects.size(), 2u);
  EXPECT_EQ(result.objects[0]["id"], "b");
  EXPECT_EQ(result.objects[0]["start_frame"], Json(16));
  EXPECT_EQ(result.objects[1]["id"], "transition:x");
}

TEST(KelveTransitions, EveryTransitionNotSentIsNamed) {
  const auto result = compile_track(
      rect("a", 0, 30) + "," +
      rect("b", 30.6, 30,
           R"(,"transitionIn":{"id":"far","type":"wipe","frames":10,"a":"a"},)"
           R"("transitionOut":{"id":"out","type":"push","frames":10})") +
      "," + rect("c", 100, 10, R"(,"transitionIn":{"id":"gone","type":"push","frames":4,"a":"zz"})") + "," +
      rect("d", 200, 4, R"(,"transitionOut":{"id":"long","type":"push","frames":10})") + "," +
      rect(
          "e", 300, 20,
          R"(,"transitionIn":{"id":"i1","type":"slide","frames":10},"transitionOut":{"id":"o1","type":"slide","frames":15})"));
  EXPECT_EQ(
      result.unsupported,
      (std::vector<std::string>{"transition far: its first clip a does not end where this clip starts; it is not sent",
                                "transition gone: its first clip zz is not on this track; it is not sent",
                                "transition long is longer than its clip and is not sent",
                                "transition o1 overlaps another on one of its clips and is not sent"}));
  EXPECT_NE(find_object(result, "transition:out"), nullptr);  // read although its In was dropped
  EXPECT_NE(find_object(result, "transition:i1"), nullptr);
}

TEST(KelveTransitions, ZoomPeaksItsBlurAcrossTheWindow) {
  const auto result = compile_track(rect("a", 0, 30, R"(,"transitionOut":{"id":"z","type":"zoom","frames":10})"));
  const Json* group = find_object(result, "transition:z");
  ASSERT_NE(group, nullptr);
  const Json& node = (*group)["node_graph"]["nodes"][0];
  EXPECT_EQ(node["id"], "tx0");
  EXPECT_EQ(compact_json_text(node["params"]), R"({"amount":0.0,"x":0.5,"y":0.5,"kind":3})");
  const Json& keys = node["paramKeyframes"]["amount"];
  ASSERT_EQ(keys.size(), 11u);
  EXPECT_NEAR(keys[5]["value"].get<double>(), 0.1125, 1e-12);
  EXPECT_EQ(compact_json_text((*group)["transition"]["params"]),
            R"({"angle":0.0,"soft":0.0,"dir":"in","over":false,"shape":"","cx":0.0,"cy":0.0,"amount":0.4,"blur":0.3})");
  EXPECT_TRUE((*group)["transition"]["has_a"].get<bool>());
  EXPECT_FALSE((*group)["transition"]["has_b"].get<bool>());
}

TEST(KelveTransitions, MorphsNeedOneKindElseDissolve) {
  const auto morph = [](const char* kind_b) {
    return compile_track(
        rect("a", 0, 30) + "," +
        fmt::format(R"({{"id":"b","objectType":"shape","shape":{{"kind":"{}"}},"left":30,"duration":30,)"
                    R"("transitionIn":{{"id":"m","type":"morph","frames":10,"a":"a"}}}})",
                    kind_b));
  };
  const auto same = morph("rect");
  EXPECT_TRUE(same.unsupported.empty()) << same.unsupported.front();
  ASSERT_EQ(same.objects.size(), 3u) << compact_json_text(Json(same.objects));
  // a, b's solo part, then the morph: one shape that plays a then b over the transition.
  EXPECT_EQ(same.objects[2]["track_id"], "t");
  EXPECT_EQ(same.objects[2]["start_frame"], Json(25));
  EXPECT_EQ(same.objects[2]["duration_frames"], Json(10));
  const auto differ = morph("ellipse");
  EXPECT_EQ(differ.unsupported,
            std::vector<std::string>{"morph m: the two sides are not one kind of object; it is sent as a dissolve"});
  EXPECT_EQ((*find_object(differ, "transition:m"))["transition"]["type"], "dissolve");
}
