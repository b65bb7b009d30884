#include "lt/engine/read_model/scene_model.hpp"

#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(SceneModel, ReadsAScopeOrItsHolderAndRefusesTheRest) {
  EXPECT_TRUE(read_scene_model(doc(R"({"scene": {"tracks": []}})")));
  for (const char* bad : {R"({"name": 1})", R"({"tracks": {}})"}) {
    auto read = read_scene_model(doc(bad));
    ASSERT_FALSE(read);
    EXPECT_TRUE(std::holds_alternative<SceneReadError::NotAScene>(read.error().kind));
  }
  auto newer = read_scene_model(doc(R"({"sceneVersion": 8, "tracks": []})"));
  ASSERT_FALSE(newer);
  EXPECT_EQ(std::get<SceneReadError::NewerVersion>(newer.error().kind).found, 8);
  for (const char* ok : {R"({"sceneVersion": 7, "tracks": []})", R"({"sceneVersion": -1, "tracks": []})",
                         R"({"sceneVersion": 7.5, "tracks": []})"}) {
    EXPECT_TRUE(read_scene_model(doc(ok))) << ok;
  }
  auto not_json = parse_scene_json("{");
  ASSERT_FALSE(not_json);
  EXPECT_TRUE(std::holds_alternative<SceneReadError::NotJson>(not_json.error().kind));
}

TEST(SceneModel, FrameRangesAndDurations) {
  auto empty = *read_scene_model(doc(R"({"tracks": [], "workStart": -5, "workEnd": 0})"));
  EXPECT_FALSE(has_work_area(empty));
  EXPECT_EQ(scene_duration(empty), 1.0);
  EXPECT_EQ(render_frame_range(empty), (std::pair{0.0, 1.0}));
  auto crossed = *read_scene_model(doc(R"({"tracks": [], "workStart": 90, "workEnd": 60})"));
  EXPECT_EQ(render_frame_range(crossed), (std::pair{90.0, 91.0}));
  auto clips = *read_scene_model(
      doc(R"({"ppf": 2, "tracks": [{"clips": [{"left": 0.4, "duration": 10}, {"left": 0, "duration": 7}]}]})"));
  EXPECT_EQ(scene_content_end(clips), 11.0);
  EXPECT_EQ(clip_frame_span(clips, clips.tracks[0].clips[0]), (std::pair{0.2, 10.2}));
  auto zero_ppf = *read_scene_model(doc(R"({"ppf": 0, "tracks": [{"clips": [{"left": 30, "duration": 5}]}]})"));
  EXPECT_EQ(clip_frame_span(zero_ppf, zero_ppf.tracks[0].clips[0]), (std::pair{30.0, 35.0}));
}

TEST(SceneModel, TrackDefaults) {
  const Json tracks = doc(R"([{"height": 0}, {"height": -3}, {"height": "tall", "enabled": 0, "locked": "yes"}])");
  for (const Json& track : tracks) {
    const TrackModel model = read_track_model(track);
    EXPECT_EQ(model.height, 1.0);
    EXPECT_TRUE(model.enabled);
    EXPECT_FALSE(model.locked);
  }
}

TEST(SceneModel, WireContextHoldsReachableSourcesOnly) {
  auto scene = *read_scene_model(doc(R"({"tracks": [{"clips": [
    {"id": "a", "inPorts": [{"id": "p", "clip": "b", "path": "tr.x.rotation"}]},
    {"id": "b", "inPorts": [{"id": "q", "clip": "c"}]},
    {"id": "c"}, {"id": "d"}]}]})"));
  const InPortModel& port = scene.tracks[0].clips[0].inPorts[0];
  auto context = port_context(port);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->sources.size(), 2u);
  EXPECT_TRUE(context->sources.contains("b"));
  EXPECT_TRUE(context->sources.contains("c"));
  EXPECT_TRUE(resolve_port_source(port));
  // The context also carries the scene's whole wiring: the two clips with ports.
  ASSERT_EQ(context->scene_wiring.clips.size(), 2u);
  EXPECT_EQ(context->scene_wiring.clips[0].clip_id, "a");
  // Copies inside the context point back weakly, so dropping the scene frees the context.
  const std::weak_ptr<WireContext> watch = context;
  EXPECT_FALSE(context->sources.at("b").inPorts[0].wire_context);
  context.reset();
  scene = SceneModel{};
  EXPECT_TRUE(watch.expired());
}

TEST(SceneModel, LayerRowsAndClipOrder) {
  auto scene = *read_scene_model(doc(R"({"ppf": 2, "tracks": [
    {"enabled": false, "clips": [{"id": "g", "left": 4, "duration": 9, "objectType": "group",
      "tracks": [{"clips": [{"id": "n", "left": 2, "duration": 3, "isMask": true}]}]}]},
    {"clips": [{"id": "z", "hidden": true}]}], "audioTracks": [{"clips": [{"id": "s"}]}]})"));
  std::vector<std::string> ids;
  for (const ClipModel& clip : collect_scene_clips(scene)) ids.push_back(clip.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"g", "n", "z", "s"}));
  EXPECT_EQ(scene_layer_rows(scene), (std::vector<double>{-1, 0, 2, 9, 0, 3, 0, 0,  //
                                                          0,  0, 1, 3, 0, 8, 0, 0,  //
                                                          -1, 1, 0, 0, 0, 2, 0, 0}));
}

TEST(ClipModel, ForgivingReads) {
  const ClipModel clip = read_clip_model(doc(R"({"id": "c", "templatePending": false, "parentId": "",
    "nestedTimelineId": "", "textProps": {"readingDirection": 3, "boxWidth": 400},
    "media": {"path": "   ", "width": 0, "height": 1080, "frames": 0, "alphaBounds": [0, 0, 5, 5, 9]},
    "shape": {"fill": {"color": [0.2, "x", 0.4]}},
    "maskTargets": [{"trackId": "t", "ranges": [{"start": 10, "end": 20}, {"start": 5, "end": 5}]},
                    {"trackId": "t", "ranges": [{"start": 15, "end": 30}]}],
    "avLinks": ["b", "", "a", "b", "c"], "laneMerges": [["p", "q"], ["r"]],
    "properties": {"boxWidth": {"static": 2}, "k": {"keyframes": [7]}}})"));
  EXPECT_TRUE(clip.templatePending);
  EXPECT_EQ(clip.parentId, "");
  EXPECT_FALSE(clip.nestedTimelineId);
  EXPECT_EQ(clip.readingDirection, "auto");
  EXPECT_FALSE(clip.mediaPath);
  EXPECT_FALSE(clip.mediaSize);
  EXPECT_FALSE(clip.mediaFrames);
  EXPECT_TRUE(clip.alphaBounds);
  EXPECT_EQ(clip.fillColor, (std::array<double, 3>{0.2, 1, 0.4}));
  ASSERT_EQ(clip.maskTargets.size(), 1u);
  EXPECT_EQ(clip.maskTargets[0].ranges, (std::vector<std::pair<double, double>>{{10, 30}}));
  EXPECT_EQ(clip.avLinks, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(clip.laneMerges.size(), 1u);
  EXPECT_EQ(clip.properties.at("boxWidth").static_value, Json(2));
  EXPECT_EQ(clip.properties.at("k").keyframes.size(), 1u);
  EXPECT_TRUE(clip.properties.at("k").keyframes[0].value.is_null());
}

TEST(ClipModel, StrokeSoftEdgeMovesToTheFill) {
  const ClipModel clip = read_clip_model(doc(R"({"containers": {"source": {"entries": [
    {"id": "s", "cap": "shape.stroke"}, {"id": "f", "cap": "shape.fill"}]}},
    "properties": {"src.s.softEdge": {"static": 4}, "src.f.softEdge": {"static": 2}}})"));
  EXPECT_FALSE(clip.properties.contains("src.s.softEdge"));
  EXPECT_EQ(clip.properties.at("src.f.softEdge").static_value->get<double>(), 4.0);
}

TEST(ClipQueries, FramesCoverageAndEntries) {
  ClipModel clip = read_clip_model(doc(R"({"left": 120, "sourceIn": 10, "duration": 0,
    "containers": {"transform": {"entries": [{"id": "p", "cap": "x"}]},
                   "source": {"entries": [{"id": "fill", "cap": "shape.fill"}]},
                   "effects": {"entries": [{"id": "b", "cap": "blur", "on": false}]}}})"));
  EXPECT_EQ(comp_to_clip_frame(clip, 70, 2), 20.0);
  EXPECT_EQ(clip_to_comp_frame(clip, 20, 2), 70.0);
  EXPECT_TRUE(clip_covers_frame(clip, 120, 0));
  EXPECT_FALSE(clip_covers_frame(clip, 121, 0));
  clip.sourceIn = 2.5;
  EXPECT_EQ(comp_to_clip_frame(clip, 60, 2), 3.0);
  EXPECT_EQ(find_clip_entry(clip, "shape.fill"), (std::pair<std::string, std::string>{"source", "fill"}));
  EXPECT_FALSE(cap_entry_enabled(clip, "blur"));
  EXPECT_TRUE(cap_entry_enabled(clip, "shape.fill"));
  EXPECT_EQ(model_param_key(clip, "angle"), "tr.p.rotation");
  const MaskTargetModel target{"t", {{10, 20}}};
  EXPECT_TRUE(mask_target_covers(target, 10, 30));
  EXPECT_FALSE(mask_target_covers(target, 20, 30));
  EXPECT_FALSE(mask_target_covers(target, -1, 30));
}

TEST(ClipQueries, AxisOfPairKey) {
  ClipModel clip = read_clip_model(doc(R"({"containers": {"transform": {"entries": [{"id": "p", "cap": "t"}]}},
    "properties": {"tr.p.scale": {"static": [1, 1]}, "tr.p.scaleX": {"static": 1.0000000001}}})"));
  EXPECT_EQ(axis_of_pair_key(clip, "scaleX"), (std::pair<std::string, int>{"tr.p.scale", 0}));
  clip.properties["tr.p.scaleX"].static_value = Json(1.01);
  EXPECT_FALSE(axis_of_pair_key(clip, "scaleX"));
  EXPECT_FALSE(center_pair_keys(clip, "center"));
}

TEST(SceneModel, SceneErrorForms) {
  using Error = SceneReadError;
  EXPECT_EQ(scene_error_text(Error{Error::NotAScene{}}), "NotAScene");
  EXPECT_EQ(scene_error_text(Error{Error::NewerVersion{9, 7}}), "Version { found: 9, supported: 7 }");
  EXPECT_EQ(scene_error_text(Error{Error::NotJson{"bad \"x\"\n"}}), "NotJson(\"bad \\\"x\\\"\\n\")");
}

}  // namespace
}  // namespace lt::engine
