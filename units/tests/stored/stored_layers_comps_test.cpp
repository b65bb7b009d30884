#include <gtest/gtest.h>

#include "lt/units/stored/stored_comps.hpp"
#include "lt/units/stored/stored_layers.hpp"
#include "stored_test_support.hpp"

namespace lt::units {
namespace {

using test::frame;
using test::json;
using test::text;

TEST(StoredLayers, BothWays) {
  struct Case {
    const char* track;
    const char* layer;
  } cases[] = {
      {R"j({"id":"t","name":"T","clips":[],"locked":false,"enabled":true})j", R"j({"id":"t","name":"T","objects":[],"locked":false,"enabled":true})j"},
      {R"j({"id":"t","name":"T","height":40,"clips":[]})j",
       R"j({"id":"t","name":"T","objects":[],"x-legacy":{"fields":{"height":40},"order":["id","name","height","clips"]}})j"},
      {R"j({"id":"t","clips":null})j", R"j({"id":"t","x-legacy":{"fields":{"clips":null}}})j"},
      {R"j(null)j", R"j({"x-legacy":{"track":null}})j"},
      {R"j("track")j", R"j({"x-legacy":{"track":"track"}})j"},
  };
  for (const auto& c : cases) {
    const Json layer = store_layer(json(c.track), frame());
    EXPECT_EQ(text(layer), c.layer);
    EXPECT_EQ(text(read_stored_layer(layer, frame())), c.track);
  }
  EXPECT_EQ(text(read_stored_layer(json(R"j({"x-legacy":{"track":{"a":1}},"objects":[1]})j"), frame())), R"j({"a":1})j");
  EXPECT_EQ(text(read_stored_layer(json(R"j({"id":"t","notes":1,"x-legacy":"odd"})j"), frame())), R"j({"id":"t"})j");
  EXPECT_FALSE(read_stored_layer(json(R"j({"objects":{}})j"), frame()));
  EXPECT_FALSE(read_stored_layer(json(R"j({"objects":[{"id":"c"}]})j"), frame()));
  EXPECT_FALSE(read_stored_layer(json("[]"), frame()));
}

TEST(StoredComps, FullSceneKeepsItsOrderAndFields) {
  const Json scene = json(R"j({"sceneVersion":7,"sceneFps":30,"timelineWidth":1920,"timelineHeight":1080,"ppf":1,"workStart":0,
      "workEnd":90,"startFrame":0,"duration":90,"tracks":[],"audioTracks":[],"clipCounter":3,"trackCounter":2})j");
  const Json comp = store_comp(scene);
  EXPECT_EQ(text(comp), R"j({"fps":30,"width":1920,"height":1080,"layers":[],"audioLayers":[],"x-legacy":{"fields":{"sceneVersion":7,)j"
                        R"j("ppf":1,"workStart":0,"workEnd":90,"startFrame":0,"duration":90,"clipCounter":3,"trackCounter":2},)j"
                        R"j("order":["sceneVersion","sceneFps","timelineWidth","timelineHeight","ppf","workStart","workEnd",)j"
                        R"j("startFrame","duration","tracks","audioTracks","clipCounter","trackCounter"]}})j");
  EXPECT_EQ(text(read_stored_comp(comp)), text(scene));
  EXPECT_EQ(text(store_comp(json(R"j({"tracks":[]})j"))), R"j({"layers":[]})j");
  EXPECT_EQ(text(read_stored_comp(json(R"j({"layers":[]})j"))), R"j({"tracks":[]})j");
  for (const char* whole : {R"j({"tracks":{}})j", R"j({"tracks":[],"x-legacy":1})j", R"j([1])j"}) {
    const Json kept = store_comp(json(whole));
    EXPECT_EQ(text(kept), std::string(R"j({"x-legacy":{"scene":)j") + whole + "}}");
    EXPECT_EQ(text(read_stored_comp(kept)), whole);
  }
}

TEST(StoredComps, ReadingRulesAndContext) {
  EXPECT_FALSE(read_stored_comp(json(R"j({"layers":[],"name":"x"})j")));
  EXPECT_FALSE(read_stored_comp(json(R"j({"layers":[],"minApp":"0.1.8"})j")));
  EXPECT_FALSE(read_stored_comp(json(R"j({"layers":{}})j")));
  EXPECT_FALSE(read_stored_comp(json(R"j({"audioLayers":[{"objects":{}}]})j")));
  EXPECT_EQ(text(read_stored_comp(json(R"j({"format":"lumatrope/2","layers":[],"x-legacy":"odd"})j"))), R"j({"tracks":[]})j");
  EXPECT_EQ(text(read_stored_comp(json(R"j({"layers":{},"x-legacy":{"scene":{"a":1}}})j"))), R"j({"a":1})j");

  const auto context = comp_reading_context(json(R"j({"width":0,"height":"x","x-legacy":{"fields":{"ppf":-2}}})j"));
  EXPECT_EQ(context.width, 1920.0);
  EXPECT_EQ(context.height, 1080.0);
  EXPECT_EQ(context.ppf, 1.0);
  const auto writing = scene_writing_context(json(R"j({"timelineWidth":1280,"timelineHeight":720.5,"ppf":4})j"));
  EXPECT_EQ(writing.width, 1280.0);
  EXPECT_EQ(writing.height, 720.5);
  EXPECT_EQ(writing.ppf, 4.0);
  // The stored size is copied as it is even when the context falls back.
  EXPECT_EQ(text(read_stored_comp(json(R"j({"width":-5,"layers":[]})j"))), R"j({"timelineWidth":-5,"tracks":[]})j");
}

Json scene_with(const char* clip, double width = 1000, double height = 500) {
  Json scene = json(R"j({"timelineWidth":1,"timelineHeight":1,"tracks":[{"id":"t","clips":[]}]})j");
  scene["timelineWidth"] = width;
  scene["timelineHeight"] = height;
  scene["tracks"][0]["clips"].push_back(json(clip));
  return scene;
}

const char* kPlaced = R"j({"id":"c","objectType":"a","type":"a","containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}},
    "properties":{"tr.P.position":{"keyframes":[],"static":[0.25,0.5]}}})j";

TEST(FrameSizeEdits, ResizeKeepsPixelsFromTheTopLeft) {
  const auto resized = resize_scene_frame(scene_with(kPlaced), 2000, 1000);
  ASSERT_TRUE(resized.has_value());
  EXPECT_EQ((*resized)["timelineWidth"], 2000.0);
  // 250 px from the left and 250 px from the top, now in a 2000 x 1000 frame.
  EXPECT_EQ(text((*resized)["tracks"][0]["clips"][0]["properties"]["tr.P.position"]["static"]), "[0.125,0.75]");
  for (const double bad : {0.0, -10.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_FALSE(resize_scene_frame(scene_with(kPlaced), bad, 1000)) << bad;
    EXPECT_FALSE(resize_scene_frame(scene_with(kPlaced), 1000, bad)) << bad;
  }
  EXPECT_FALSE(resize_scene_frame(json(R"j({"tracks":{}})j"), 100, 100));
}

std::string nested(const char* params) {
  return std::string(R"j({"id":"n","objectType":"nest","type":"nest","nestedTimelineId":"tl_2",)j"
                     R"j("containers":{"transform":{"entries":[{"id":"P","cap":"transform.placement"}]}},"properties":{)j") +
         params + "}}";
}

TEST(FrameSizeEdits, NestedCompObjectsFollowTheirComposition) {
  const std::string rotated = nested(R"j("tr.P.position":{"keyframes":[],"static":[0.5,0.5]},"tr.P.rotation":{"keyframes":[],"static":-90.0})j");
  const auto moved = shift_nested_comp_objects(scene_with(rotated.c_str(), 1000, 1000), "tl_2", 200, 100);
  ASSERT_TRUE(moved.has_value());
  const Json& position = (*moved)["tracks"][0]["clips"][0]["properties"]["tr.P.position"]["static"];
  // The half change (100, 50) turned by 90 degrees: (-50, 100) pixels, y down.
  EXPECT_NEAR(position[0].get<double>(), 0.45, 1e-12);
  EXPECT_NEAR(position[1].get<double>(), 0.4, 1e-12);

  const std::string scaled = nested(R"j("tr.P.position":{"keyframes":[{"frame":0,"value":[0.5,0.5]},{"frame":9,"value":[0.1,0.1]}],"static":[0.5,0.5]},)j"
                                    R"j("tr.P.scale":{"keyframes":[],"static":[2,1]})j");
  const auto shifted = shift_nested_comp_objects(scene_with(scaled.c_str(), 1000, 1000), "tl_2", 200, 100);
  ASSERT_TRUE(shifted.has_value());
  const Json& keys = (*shifted)["tracks"][0]["clips"][0]["properties"]["tr.P.position"]["keyframes"];
  EXPECT_NEAR(keys[0]["value"][0].get<double>(), 0.7, 1e-12);  // moved by (200, 50) px
  EXPECT_NEAR(keys[0]["value"][1].get<double>(), 0.45, 1e-12);
  EXPECT_NEAR(keys[1]["value"][0].get<double>(), 0.3, 1e-12);

  EXPECT_FALSE(shift_nested_comp_objects(scene_with(scaled.c_str()), "tl_", 200, 100));
  EXPECT_FALSE(shift_nested_comp_objects(scene_with(kPlaced), "tl_2", 200, 100));
}

}  // namespace
}  // namespace lt::units
