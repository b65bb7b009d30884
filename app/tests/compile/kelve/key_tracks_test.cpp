// Key tracks of one parameter: frames, order, handles, components and keys that share a frame.
#include "compile/kelve/key_tracks.hpp"

#include <gtest/gtest.h>

#include "kelve_test_support.hpp"

using namespace lt;
using namespace lt::app::kelve;
using namespace lt::app::kelve::testing;

namespace {

engine::ClipModel with_property(const std::string& key, const std::string& property) {
  return clip_of(R"({"id":"c","containers":{"transform":{"entries":[{"id":"p","cap":"transform.placement"}]}},
                     "properties":{")" +
                 key + R"(":)" + property + "}}");
}

}  // namespace

TEST(KeyTracks, FramesRoundAwayFromZeroAndSortStably) {
  const auto clip = with_property("tr.p.rotation", R"({"keyframes":[
      {"frame":10.5,"value":1},{"frame":-2.5,"value":2,"easing":"Hold"},{"frame":1e30,"value":3},
      {"frame":4,"value":4,"corner":true}]})");
  const Json track = *param_keys_to_json(clip, "angle", std::nullopt);
  EXPECT_EQ(
      compact_json_text(track),
      R"([{"frame":-3,"value":2,"easing":"Hold","ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]},)"
      R"({"frame":4,"value":4,"easing":"Linear","ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666],"corner":true},)"
      R"({"frame":11,"value":1,"easing":"Linear","ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]},)"
      R"({"frame":9223372036854775807,"value":3,"easing":"Linear","ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]}])");
}

TEST(KeyTracks, HandlesComeFromTheCustomEaseElseTheName) {
  struct Case {
    const char* key;
    const char* handles;
  } cases[] = {
      {R"({"frame":0,"value":1,"easing":"Ease in"})", "[0.3333333333333333,0.0,0.6666666666666666,0.3333333333333333]"},
      {R"({"frame":0,"value":1,"easing":"Ease out"})",
       "[0.3333333333333333,0.6666666666666666,0.6666666666666666,1.0]"},
      {R"({"frame":0,"value":1,"easing":"S-curve"})", "[0.3333333333333333,0.0,0.6666666666666666,1.0]"},
      {R"({"frame":0,"value":1,"easing":"ease in"})",
       "[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]"},
      {R"({"frame":0,"value":1,"easing":"Ease in","customEase":[0.1,0.2,0.3,0.4]})", "[0.1,0.2,0.3,0.4]"},
  };
  for (const Case& c : cases) {
    const auto clip = with_property("tr.p.rotation", std::string(R"({"keyframes":[)") + c.key + "]}");
    EXPECT_EQ(compact_json_text((*param_keys_to_json(clip, "angle", std::nullopt))[0]["ease_handles"]), c.handles)
        << c.key;
  }
}

TEST(KeyTracks, StaticValuesComponentsAndAbsence) {
  const auto clip = with_property("tr.p.position", R"({"keyframes":[],"static":[0.25,0.75]})");
  EXPECT_EQ(
      compact_json_text(*param_keys_to_json(clip, "center", 1)),
      R"([{"frame":0,"value":0.75,"easing":"Linear","ease_handles":[0.3333333333333333,0.3333333333333333,0.6666666666666666,0.6666666666666666]}])");
  EXPECT_EQ((*param_keys_to_json(clip, "center", 5))[0]["value"], Json(0.0));
  EXPECT_EQ(param_keys_to_json(clip, "angle", std::nullopt), std::nullopt);
  EXPECT_EQ(param_keys_to_json(with_property("tr.p.rotation", R"({"keyframes":[]})"), "angle", std::nullopt),
            std::nullopt);
  // A number with a component stays whole.
  EXPECT_EQ((*param_keys_to_json(with_property("tr.p.rotation", R"({"static":7})"), "angle", 0))[0]["value"], Json(7));
}

TEST(KeyTracks, PointKeysSplitPerAxisAndCurvesBake) {
  const auto straight =
      with_property("tr.p.position", R"({"keyframes":[{"frame":0,"value":[0,1]},{"frame":10,"value":[2,3]}]})");
  const Json y = *param_keys_to_json(straight, "center", 1);
  EXPECT_EQ(y[0]["value"], Json(1));
  EXPECT_EQ(y[1]["value"], Json(3));
  const auto curved = with_property("tr.p.position", R"({"keyframes":[{"frame":0,"value":[0,0],"spatialOut":[0.2,0.4]},
                                                                       {"frame":4,"value":[1,0],"easing":"Ease in"}]})");
  const Json baked = *param_keys_to_json(curved, "center", std::nullopt);
  ASSERT_EQ(baked.size(), 5u);  // 0, 1, 2, 3 sampled and the end key
  for (const Json& key : baked) EXPECT_EQ(key["easing"], "Linear");
  // A curved span of hours is not baked frame by frame: its keys go as they are, with a note.
  const auto long_curve =
      with_property("tr.p.position", R"({"keyframes":[{"frame":0,"value":[0,0],"spatialOut":[0.2,0.4]},
                                                                          {"frame":200000,"value":[1,0]}]})");
  std::vector<std::string> notes;
  EXPECT_EQ(param_keys_to_json(long_curve, "center", std::nullopt, &notes)->size(), 2u);
  EXPECT_EQ(notes, std::vector<std::string>{
                       "c: the curved motion of center spans too many frames to bake; it is sent straight"});
}

TEST(KeyTracks, KeysRoundingOntoOneFrameKeepTheLaterWithANote) {
  const auto clip = with_property(
      "tr.p.rotation", R"({"keyframes":[{"frame":12.6,"value":1},{"frame":13,"value":2},{"frame":20,"value":3}]})");
  std::vector<std::string> notes;
  const Json track = *param_keys_to_json(clip, "angle", std::nullopt, &notes);
  ASSERT_EQ(track.size(), 2u);
  EXPECT_EQ(track[0]["frame"], Json(13));
  EXPECT_EQ(track[0]["value"], Json(2));
  EXPECT_EQ(notes, std::vector<std::string>{
                       "c: 1 key(s) of angle fell on a whole frame already keyed; the later key was kept"});
}
