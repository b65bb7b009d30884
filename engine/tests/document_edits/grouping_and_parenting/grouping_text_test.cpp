#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json group_scene() {
  return doc(R"({"ppf": 1, "clipCounter": 4, "tracks": [
      {"id": "T0", "clips": [{"id": "a", "left": 10, "duration": 10}, {"id": "x", "left": 30, "duration": 5},
                             {"id": "b", "left": 40, "duration": 10}]},
      {"id": "T1", "clips": [{"id": "o", "left": 0, "duration": 100}]},
      {"id": "T2", "clips": [{"id": "c", "left": 20, "duration": 10, "maskTargets": [{"trackId": "T0"}]}]}],
    "audioTracks": [{"id": "A", "clips": [{"id": "s", "left": 0, "duration": 5}]}]})");
}

TEST(Grouping, InBetweenObjectsRefuseUnlessAbsorbed) {
  Json scene = group_scene();
  const Json before = scene;
  const auto refused = group_clips(scene, {"a", "b"}, Json::object(), false, std::nullopt);
  EXPECT_EQ(refused.message, "objects lie between the ones you selected");
  EXPECT_EQ(refused.names, std::vector<std::string>{"x"});
  EXPECT_EQ(scene, before);

  const auto made = group_clips(scene, {"a", "b", "c"}, doc(R"({"label": "keep"})"), true, std::nullopt);
  ASSERT_TRUE(made.done()) << made.message;
  EXPECT_EQ(made.id, "clip_7");
  const Json& landing = scene["tracks"][0]["clips"];
  ASSERT_EQ(landing.size(), 1U);
  const Json& group = landing[0];
  EXPECT_EQ(group["label"], "keep");
  EXPECT_EQ(group["text"], "Group 7");
  EXPECT_EQ(group["left"], 10.0);
  EXPECT_EQ(group["duration"], 40.0);
  EXPECT_EQ(group["tracks"][0]["id"], "clip_7_v1");
  EXPECT_EQ(group["tracks"][0]["clips"].size(), 3U);
  EXPECT_EQ(group["tracks"][0]["clips"][1]["left"], 20.0);
  EXPECT_EQ(group["tracks"][1]["name"], "V2");
  EXPECT_EQ(group["tracks"][1]["clips"][0]["maskTargets"][0]["trackId"], "clip_7_v1");
  EXPECT_TRUE(scene["tracks"][2]["clips"].empty());
  EXPECT_EQ(scene["tracks"][1]["clips"].size(), 1U);  // other tracks never block
}

TEST(Grouping, ChecksRunBeforeAnyChange) {
  Json scene = group_scene();
  const Json before = scene;
  EXPECT_EQ(group_clips(scene, {}, Json::object(), false, std::nullopt).message, "a group needs at least one object");
  EXPECT_EQ(group_clips(scene, {"a", "a"}, Json::object(), false, std::nullopt).message,
            "group members must have unique IDs");
  EXPECT_EQ(group_clips(scene, {"a", "c"}, Json::object(), false, std::vector<std::string>{"a"}).message,
            "order must contain every selected member exactly once");
  EXPECT_EQ(group_clips(scene, {"a", "s"}, Json::object(), false, std::nullopt).message,
            "sound clips cannot be grouped");
  EXPECT_EQ(group_clips(scene, {"s"}, Json::object(), false, std::nullopt).message, "sound clips cannot be grouped");
  EXPECT_EQ(
      group_clips(scene, {"a", "x"}, Json::object(), false, std::vector<std::string>{"x", "a"}).message,
      "explicit order needs one selected member per source track; use default grouping for members sharing a track");
  EXPECT_EQ(scene, before);
  const auto ordered = group_clips(scene, {"a", "c"}, Json::object(), false, std::vector<std::string>{"c", "a"});
  ASSERT_TRUE(ordered.done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["tracks"][0]["clips"][0]["id"], "c");
}

TEST(TextEdits, ContentAndEmptySlots) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [
      {"id": "t", "objectType": "text", "text": "hi",
       "containers": {"source": {"entries": [{"id": "C", "cap": "text.content"}]},
                      "effects": {"entries": [{"id": "S", "cap": "stagger", "emptySlots": 7}]}},
       "properties": {"src.C.content": {"keyframes": [{"frame": 0}], "static": "hi"}}},
      {"id": "r", "objectType": "shape"}]}]})");
  EXPECT_EQ(set_text_content(scene, "t", "hi").message, "it already says that");
  ASSERT_TRUE(set_text_content(scene, "t", "hello").done());
  EXPECT_EQ(compact_json_text(scene["tracks"][0]["clips"][0]["properties"]["src.C.content"]),
            R"({"keyframes":[],"static":"hello"})");
  EXPECT_EQ(set_text_content(scene, "r", "x").message, "not a text clip");
  ASSERT_TRUE(add_stagger_empty_slot(scene, "t").done());
  EXPECT_EQ(scene["tracks"][0]["clips"][0]["containers"]["effects"]["entries"][0]["emptySlots"], 8);
  EXPECT_EQ(add_stagger_empty_slot(scene, "t").message, "the card already shows as many empty slots as it can");
  EXPECT_EQ(add_stagger_empty_slot(scene, "r").message, "this text has no Stagger Text card");
}

TEST(TransformMapping, EachKeyIsMappedAtItsOwnFrame) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "c", "duration": 30,
      "containers": {"transform": {"entries": [{"id": "P", "cap": "transform.placement"}]}},
      "properties": {
        "tr.P.rotation": {"keyframes": [{"frame": 0.0, "value": 10.0}, {"frame": 10.0, "value": 20.0}], "static": 0.0},
        "tr.P.position": {"keyframes": [{"frame": 10.0, "value": [0.1, 0.2]}, {"frame": 20.0, "value": [0.3, 0.4]}]}}}]}]})");
  std::vector<std::optional<double>> asked;
  // A parent turning by one degree per frame.
  const auto mapping = [&](const TransformValues& v, std::optional<double> frame) {
    asked.push_back(frame);
    TransformValues out = v;
    out.rotation = v.rotation - frame.value_or(0);
    out.x = v.x + 1;
    return out;
  };
  ASSERT_TRUE(map_transform_keys(scene, "c", mapping).done());
  EXPECT_EQ(asked, (std::vector<std::optional<double>>{std::nullopt, 0.0, 10.0, 20.0}));
  const Json& properties = scene["tracks"][0]["clips"][0]["properties"];
  EXPECT_EQ(properties["tr.P.rotation"]["keyframes"][1]["value"], 10.0);
  EXPECT_EQ(properties["tr.P.position"]["keyframes"][1]["value"][0], 1.3);
  EXPECT_EQ(compact_json_text(properties["tr.P.scaleX"]), R"({"keyframes":[],"static":1.0})");
  EXPECT_EQ(compact_json_text(properties["tr.P.position"]["static"]), "[1.5,0.5]");
  EXPECT_EQ(map_transform_keys(scene, "nope", mapping).message, "no such clip");
}

TEST(ShapeConversion, KeepsStyleAndDropsGeometry) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "s", "objectType": "shape",
      "shape": {"kind": "rect", "size": 3, "fill": "F", "border": "B"},
      "properties": {"shapeWidth": {}, "src.e_shape_geometry_s.cornerRadius": {}, "src.e_fill.width": {},
                     "src.e_shape_geometry_s.color": {}}}]}]})");
  ASSERT_TRUE(convert_shape_to_points(scene, "s", doc(R"({"closed": true, "points": []})")).done());
  const Json& clip = scene["tracks"][0]["clips"][0];
  EXPECT_EQ(compact_json_text(clip["shape"]),
            R"({"kind":"path","params":{"closed":true,"points":[]},"fill":"F","border":"B"})");
  EXPECT_EQ(compact_json_text(clip["properties"]), R"({"src.e_shape_geometry_s.color":{},"src.e_fill.width":{}})");
  EXPECT_EQ(convert_shape_to_points(scene, "s", Json::object()).message, "it is already points");
}

TEST(DocumentRepairs, CountAcrossCompositions) {
  Json project = doc(R"({"timelines": [
      {"scene": {"audioTracks": [{"clips": [{"id": "a", "media": {"kind": "audio"}}]}]}},
      {"scene": {"audioTracks": [{"clips": [{"id": "b", "media": {"kind": "audio"}}]}], "tracks": [{"clips": [
        {"id": "g", "tracks": [{"clips": [{"containers": {"source": {"entries": [{"id": "S", "cap": "shape.stroke"},
          {"id": "F", "cap": "shape.fill"}]}}, "properties": {"src.S.softEdge": {"static": 4}}}]}]}]}]}}]})");
  EXPECT_EQ(add_audio_levels_in_document(project), 2U);
  EXPECT_EQ(repair_soft_edges(project), 1U);
  EXPECT_EQ(repair_soft_edges(project), 0U);
}

}  // namespace
}  // namespace lt::engine
