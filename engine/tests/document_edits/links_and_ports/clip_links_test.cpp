#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/links_and_ports.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json clip_scene() {
  return doc(R"({"tracks": [{"id": "V1", "clips": [
      {"id": "a", "duration": 5, "avLinks": ["b"]},
      {"id": "b", "duration": 5, "avLinks": ["a", "c"]},
      {"id": "c", "duration": 5, "avLinks": ["b"], "paramLinks": [{"from": "x", "to": "fx.e.size", "mul": 1.0, "add": 0.0}],
       "containers": {"effects": {"entries": [{"id": "e", "cap": "blur", "on": "no"}, {"id": "s", "cap": "stagger"}]}}},
      {"id": "i", "duration": 5, "nestedTimelineId": "tl_2"}]}]})");
}

const Json& clip(const Json& scene, std::size_t index) { return scene["tracks"][0]["clips"][index]; }

TEST(ClipMasks, MakeClearAndInvert) {
  Json scene = clip_scene();
  ASSERT_TRUE(set_mask(scene, "a", true,
                       {{"V2", {{5, 9}, {0, 2}, {2, 4}, {7, 12}, {3, 3}}}, {"V2", {{20, 21}}}, {"V3", {{4, 1}}}})
                  .done());
  EXPECT_EQ(
      compact_json_text(clip(scene, 0)["maskTargets"]),
      R"([{"trackId":"V2","ranges":[{"start":0.0,"end":4.0},{"start":5.0,"end":12.0},{"start":20.0,"end":21.0}]}])");
  ASSERT_TRUE(set_mask_invert(scene, "a", true).done());
  EXPECT_EQ(set_mask_invert(scene, "a", true).message, "it is already that way");
  ASSERT_TRUE(set_mask_invert(scene, "a", false).done());
  EXPECT_EQ(set_mask_invert(scene, "a", false).message, "it is already that way");
  ASSERT_TRUE(set_mask(scene, "a", false, {}).done());
  EXPECT_FALSE(clip(scene, 0).contains("isMask"));
  EXPECT_EQ(set_mask(scene, "a", false, {}).message, "it is not a mask");
  EXPECT_EQ(set_mask_invert(scene, "b", true).message, "it is not a mask");
}

TEST(ClipFaces, LabelsOrderAndOverrides) {
  Json scene = clip_scene();
  EXPECT_EQ(set_face_label(scene, "a", "k", std::string("   ")).message, "already in that state");
  ASSERT_TRUE(set_face_label(scene, "a", "k", std::string("  Title ")).done());
  EXPECT_EQ(clip(scene, 0)["faceLabels"]["k"], "Title");
  EXPECT_EQ(set_face_label(scene, "a", "k", std::string("Title")).message, "already in that state");
  ASSERT_TRUE(set_face_label(scene, "a", "k", std::nullopt).done());

  ASSERT_TRUE(move_face_entry(scene, "a", "x", 0).done());
  ASSERT_TRUE(move_face_entry(scene, "a", "y", 0).done());
  ASSERT_TRUE(move_face_entry(scene, "a", "y", 99).done());
  EXPECT_EQ(compact_json_text(clip(scene, 0)["faceOrder"]), R"(["x","y"])");
  EXPECT_EQ(move_face_entry(scene, "a", "y", 99).message, "already in that state");

  EXPECT_EQ(set_instance_override(scene, "a", "k", Json(1)).message,
            "only an instance of a comp carries overrides - a group's params are edited where they live");
  EXPECT_EQ(set_instance_override(scene, "i", "k", std::nullopt).message,
            "this instance was already following the comp");
  ASSERT_TRUE(set_instance_override(scene, "i", "k", Json(1.0)).done());
  EXPECT_EQ(set_instance_override(scene, "i", "k", Json(1.0)).message, "already that value on this instance");
  ASSERT_TRUE(set_instance_override(scene, "i", "k", Json(1)).done());
}

TEST(ClipAvLinks, LinksStaySymmetricAndSorted) {
  Json scene = clip_scene();
  EXPECT_EQ(av_linked_clips(scene, "a"), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(add_av_link(scene, "a", "a"));
  EXPECT_FALSE(add_av_link(scene, "a", "ghost"));
  ASSERT_TRUE(add_av_link(scene, "i", "a"));
  ASSERT_TRUE(add_av_link(scene, "i", "a"));
  EXPECT_EQ(compact_json_text(clip(scene, 0)["avLinks"]), R"(["b","i"])");
  EXPECT_EQ(unlink_av_group(scene, "a"), 3U);
  EXPECT_FALSE(clip(scene, 0).contains("avLinks"));
  EXPECT_EQ(compact_json_text(clip(scene, 1)["avLinks"]), R"(["c"])");
}

TEST(ClipLinksAndEntries, ScaleAndSwitch) {
  Json scene = clip_scene();
  EXPECT_EQ(add_param_link(scene, "c", "fx.e.size", std::nan(""), 0).message, "Type");
  EXPECT_EQ(add_param_link(scene, "c", "nope", 2, 1).message, "Missing");
  EXPECT_EQ(add_param_link(scene, "ghost", "nope", 2, 1).message, "Missing");
  ASSERT_TRUE(add_param_link(scene, "c", "fx.e.size", 2, 1).done());
  EXPECT_EQ(clip(scene, 2)["paramLinks"][0]["mul"], 2.0);

  EXPECT_EQ(set_effect_entry_on(scene, "c", "e", true).message, "already enabled");
  ASSERT_TRUE(set_effect_entry_on(scene, "c", "e", false).done());
  EXPECT_EQ(set_effect_entry_on(scene, "c", "e", false).message, "already disabled");
  EXPECT_EQ(set_effect_entry_on(scene, "c", "zz", false).message, "no such entry on this clip");
  ASSERT_NE(first_stagger_entry(clip(scene, 2)), nullptr);
  EXPECT_EQ((*first_stagger_entry(clip(scene, 2)))["id"], "s");
}

TEST(ClipRepairs, SoftEdgeMovesToTheFill) {
  const auto shape = [](const char* properties) {
    Json clip = doc(
        R"({"containers": {"source": {"entries": [{"id": "S", "cap": "shape.stroke"}, {"id": "F", "cap": "shape.fill"}]}}})");
    clip["properties"] = doc(properties);
    return clip;
  };
  Json larger = shape(R"({"src.S.softEdge": {"static": 12}, "src.F.softEdge": {"keyframes": [], "static": 5}})");
  EXPECT_TRUE(move_stroke_soft_edge_to_fill(larger));
  EXPECT_EQ(compact_json_text(larger["properties"]), R"({"src.F.softEdge":{"keyframes":[],"static":12.0}})");
  Json smaller = shape(R"({"src.S.softEdge": {"static": 3}, "src.F.softEdge": {"static": 8}})");
  EXPECT_FALSE(move_stroke_soft_edge_to_fill(smaller));
  EXPECT_EQ(compact_json_text(smaller["properties"]), R"({"src.F.softEdge":{"static":8}})");
  Json zero = shape(R"({"src.S.softEdge": {"static": 0}})");
  EXPECT_FALSE(move_stroke_soft_edge_to_fill(zero));
  EXPECT_TRUE(zero["properties"].empty());
  Json keyed = shape(R"({"src.S.softEdge": {"keyframes": [{"frame": 0}]}})");
  EXPECT_TRUE(move_stroke_soft_edge_to_fill(keyed));
  EXPECT_EQ(keyed["properties"]["src.F.softEdge"]["keyframes"].size(), 1U);
}

}  // namespace
}  // namespace lt::engine
