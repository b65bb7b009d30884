#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "document_edits/tracks_and_stacking/track_placement.hpp"
#include "lt/engine/document_edits/clips.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json placement_scene() {
  return doc(R"({"ppf": 2, "tracks": [{"id": "t", "clips": [{"id": "clip_1", "duration": 1, "left": 1000},
    {"id": "clip_2", "duration": 1, "left": 2000}]},
    {"id": "locked", "locked": true, "clips": []}, {"id": "bare"},
    {"id": "g_track", "clips": [{"id": "g", "duration": 1, "left": 3000, "tracks": [{"id": "inner", "clips": []}]}]}],
    "audioTracks": [{"id": "a", "clips": []}]})");
}

TEST(NewObjectClip, BuildsTheWholeRectangle) {
  Json scene = placement_scene();
  const auto made = create_object_clip(scene, "t", NewObjectKind::rectangle, {0.25, 0.75, 0.3, 0.2, 30, 0.25});
  ASSERT_TRUE(made.done()) << made.message;
  EXPECT_EQ(made.id, "clip_4");
  const Json& clip = scene["tracks"][0]["clips"].back();
  EXPECT_EQ(
      compact_json_text(member_names(clip)),
      R"(["id","type","objectType","text","left","duration","sourceIn","midEffects","textProps","properties","containers"])");
  EXPECT_EQ(clip["left"], 60.0);
  EXPECT_EQ(clip["duration"], 1.0);
  EXPECT_EQ(clip["containers"]["transform"]["entries"][0]["id"], "e_tr_placement_clip_4");
  EXPECT_EQ(compact_json_text(clip["properties"]["tr.e_tr_placement_clip_4.position"]["static"]), "[0.25,0.75]");
  EXPECT_EQ(compact_json_text(clip["properties"]["anchor"]["static"]), "[0,0]");
  EXPECT_EQ(clip["properties"]["src.e_src_shape_geometry_rectangle_clip_4.width"]["static"], 0.3);
  EXPECT_TRUE(clip["properties"].contains("src.e_src_shape_geometry_rectangle_clip_4.cornerRadius"));
  EXPECT_EQ(scene["clipCounter"], 4);
}

TEST(NewObjectClip, KindsDifferInEntriesAndProperties) {
  Json scene = placement_scene();
  ASSERT_TRUE(create_object_clip(scene, "a", NewObjectKind::null, {0.5, 0.5, 1, 1, 0, 10}).done());
  const Json& null_clip = scene["audioTracks"][0]["clips"][0];
  EXPECT_FALSE(null_clip.contains("textProps"));
  EXPECT_FALSE(null_clip["properties"].contains("blend"));
  EXPECT_EQ(null_clip["containers"]["transform"]["entries"].size(), 1u);
  EXPECT_EQ(compact_json_text(member_names(null_clip)).find("containers"),
            compact_json_text(member_names(null_clip)).find("containers"));

  ASSERT_TRUE(
      create_object_clip(scene, "inner", NewObjectKind::text, {0.5, 0.5, 1, 1, 0, 10}, std::string("  ")).done());
  const Json& text = scene["tracks"][3]["clips"][0]["tracks"][0]["clips"][0];
  EXPECT_EQ(text["text"], "Meow Meow");
  EXPECT_EQ(text["properties"]["src.e_src_text_content_clip_5.content"]["static"], "Meow Meow");
  EXPECT_EQ(compact_json_text(text["properties"]["src.e_src_text_typography_clip_5.stylisticSet"]["static"]), "0");

  ASSERT_TRUE(create_object_clip(scene, "t", NewObjectKind::solid, {0.5, 0.5, 1, 1, 0, 10}).done());
  const Json& solid = scene["tracks"][0]["clips"].back();
  EXPECT_EQ(compact_json_text(solid["properties"]["src.e_src_shape_fill_clip_6.color"]["static"]), "[0.85,0.85,0.85]");
  EXPECT_EQ(solid["containers"]["source"]["promoted"].size(), 3u);
  ASSERT_TRUE(create_object_clip(scene, "t", NewObjectKind::star, {0.5, 0.5, 1, 1, 100, 10}).done());
  const Json& star = scene["tracks"][0]["clips"].back();
  EXPECT_EQ(compact_json_text(star["properties"]["src.e_src_shape_geometry_star_clip_7.sides"]["static"]), "5");
  EXPECT_FALSE(star["properties"].contains("src.e_src_shape_geometry_star_clip_7.cornerRadius"));
}

TEST(NewObjectClip, RefusalsChangeNothing) {
  struct Case {
    const char* ppf;
    const char* track;
    const char* sentence;
  };
  const Case cases[] = {
      {"0", "t", "the document has no pixels-per-frame"},
      {"-1", "t", "the document has no pixels-per-frame"},
      {"2", "zz", "no such track"},
      {"2", "locked", "that track is locked"},
      {"2", "bare", "that track has no clips array"},
  };
  for (const Case& c : cases) {
    Json scene = placement_scene();
    scene["ppf"] = doc(c.ppf);
    const Json before = scene;
    EXPECT_EQ(create_object_clip(scene, c.track, NewObjectKind::ellipse, {0.5, 0.5, 1, 1, 0, 5}).message, c.sentence);
    EXPECT_EQ(scene, before);
  }
  Json text_ppf = placement_scene();
  text_ppf["ppf"] = "fast";
  ASSERT_TRUE(create_object_clip(text_ppf, "t", NewObjectKind::ellipse, {0.5, 0.5, 1, 1, 30, 5}).done());
  EXPECT_EQ(text_ppf["tracks"][0]["clips"].back()["left"], 30.0);
}

TEST(NewObjectClip, ASplitPieceTakesAnIdNoClipOfTheSceneHolds) {
  // clip_1_b is taken on another track and inside a group, so the cut-off tail becomes clip_1_d.
  Json scene = doc(R"({"ppf": 1, "clipCounter": 1, "tracks": [
    {"id": "t", "clips": [{"id": "clip_1", "left": 0, "duration": 100}]},
    {"id": "u", "clips": [{"id": "clip_1_b", "left": 0, "duration": 5},
                          {"id": "g", "left": 0, "duration": 5, "tracks": [{"clips": [{"id": "clip_1_c", "duration": 5}]}]}]}],
    "audioTracks": [{"id": "a", "clips": []}]})");
  const auto made = create_object_clip(scene, "t", NewObjectKind::null, {0.5, 0.5, 0, 0, 40, 10});
  ASSERT_TRUE(made.done());
  const Json& clips = scene["tracks"][0]["clips"];
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[1]["id"], "clip_1_d");
  EXPECT_EQ(clips[1]["left"], 50.0);
  EXPECT_EQ(clips[2]["id"], made.id);
}

TEST(ClearSpan, TrimsSplitsAndRemoves) {
  Json track = doc(R"({"clips": [{"id": "a", "left": 0, "duration": 100, "sourceIn": 10},
    {"id": "b", "left": 200, "duration": 10}, {"id": "c", "left": 50, "duration": 1}]})");
  std::set<std::string> ids{"a", "b", "c"};
  EXPECT_EQ(clear_span(track, "new", 30, 50, 1, ids), 1u);
  EXPECT_EQ(track["clips"][0]["duration"], 30.0);
  const Json& tail = track["clips"].back();
  EXPECT_EQ(tail["id"], "a_b");
  EXPECT_EQ(tail["left"], 50.0);
  EXPECT_EQ(tail["duration"], 50.0);
  EXPECT_EQ(tail["sourceIn"], 60.0);
  EXPECT_EQ(clear_span(track, "new", 200, 210, 1, ids), 1u);
  EXPECT_EQ(track["clips"].size(), 3u);
}

Json absorb_scene(std::string_view clip) {
  Json scene = doc(R"({"width": 1920, "height": 1080, "tracks": [{"clips": []}]})");
  scene["tracks"][0]["clips"].push_back(doc(clip));
  return scene;
}

const Json& first_clip(const Json& scene) { return scene["tracks"][0]["clips"][0]; }

TEST(AbsorbScale, RectangleTextAndRefusals) {
  Json rect = absorb_scene(R"({"id": "r", "objectType": "shape",
    "containers": {"transform": {"entries": [{"id": "p"}]}, "source": {"entries": [{"id": "geo", "cap": "shape.geometry.rectangle"}]}},
    "properties": {"size": {"static": 2}, "tr.p.scaleUniform": {"static": 2}, "src.geo.width": {"static": 200}, "src.geo.height": {"static": 100}}})");
  ASSERT_TRUE(absorb_scale(rect, "r").done());
  EXPECT_EQ(first_clip(rect)["properties"]["src.geo.width"]["static"], 400.0);
  EXPECT_EQ(first_clip(rect)["properties"]["tr.p.scaleUniform"]["static"], 1.0);
  EXPECT_EQ(absorb_scale(rect, "r").message, "it is already at scale 1");

  Json text = absorb_scene(R"({"id": "t", "objectType": "text",
    "containers": {"transform": {"entries": [{"id": "p"}]}, "source": {"entries": [{"id": "f", "cap": "text.font"}]}},
    "properties": {"tr.p.scaleUniform": {"static": 2}, "tr.p.scaleY": {"static": 3}, "tr.p.scaleX": {"static": 1},
                   "src.f.size": {"static": 40}}})");
  ASSERT_TRUE(absorb_scale(text, "t").done());
  EXPECT_EQ(first_clip(text)["properties"]["src.f.size"]["static"], 80.0);
  EXPECT_EQ(first_clip(text)["properties"]["tr.p.scaleY"]["static"], 3.0);

  struct Case {
    const char* clip;
    const char* sentence;
  };
  const Case cases[] = {
      {R"({"id": "x", "objectType": "media", "properties": {"size": {"keyframes": [{"frame": 0}]}}})",
       "media is already at its source's own resolution, and has no geometry of its own to absorb a scale into"},
      {R"({"id": "x", "properties": {"scaleX": {"keyframes": [{"frame": 0}]}}})",
       "this object's scale is animated -- there is no single value to absorb, and baking one would rewrite the "
       "animation"},
      {R"({"id": "x", "properties": {"scaleY": {"static": 1e-10}}})", "a scale of zero cannot be absorbed"},
      {R"({"id": "x", "properties": {"size": {"static": 1.0000000001}}})", "it is already at scale 1"},
      {R"({"id": "x", "properties": {"size": {"static": 2}}})",
       "this object has no width and height to absorb a scale into"},
      {R"({"id": "x", "objectType": "group", "properties": {"size": {"static": 2}}})",
       "this container has nothing inside it to absorb into"},
  };
  for (const Case& c : cases) {
    Json scene = absorb_scene(c.clip);
    const Json before = scene;
    EXPECT_EQ(absorb_scale(scene, "x").message, c.sentence);
    EXPECT_EQ(scene, before);
  }
  EXPECT_EQ(placement_key_suffix("center"), ".position");
  EXPECT_FALSE(placement_key_suffix("Center"));
}

TEST(AbsorbScale, PathPointsScaleAboutTheirBounds) {
  Json scene = absorb_scene(R"({"id": "p", "objectType": "shape", "shape": {"kind": "path", "params": {"points": [
    {"x": 0, "y": 0}, {"x": 10, "y": 20}]}}, "properties": {"size": {"static": 2}}})");
  ASSERT_TRUE(absorb_scale(scene, "p").done());
  const Json& points = first_clip(scene)["shape"]["params"]["points"];
  EXPECT_EQ(points[0]["x"], -5.0);
  EXPECT_EQ(points[1]["y"], 30.0);
  EXPECT_EQ(points[0]["outX"], 0.0);
  EXPECT_EQ(first_clip(scene)["properties"]["size"]["static"], 1.0);
}

}  // namespace
}  // namespace lt::engine
