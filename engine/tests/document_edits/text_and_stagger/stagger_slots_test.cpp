#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"

namespace lt::engine {
namespace {

using testing::doc;

Json text_scene(const char* card) {
  Json scene = doc(R"({"tracks": [{"id": "V1", "clips": [{"id": "t", "objectType": "text", "duration": 3,
    "containers": {
      "transform": {"entries": [{"id": "P", "cap": "transform.placement"}]},
      "source": {"entries": [{"id": "e1", "cap": "text.relative"}, {"id": "F", "cap": "text.fill"}]},
      "effects": {"entries": []}},
    "properties": {
      "tr.P.scaleUniform": {"keyframes": [{"frame": 0.0, "value": 0.0}, {"frame": 1.0, "value": 2.0},
                                          {"frame": 2.0, "value": 2.0}], "static": 1.0},
      "tr.P.rotation": {"keyframes": [], "static": 30.0},
      "src.e1.scale": {"keyframes": [], "static": [1.0, 1.0]},
      "src.e1.level": {"keyframes": [], "static": "word"}}}]}]})");
  if (card != nullptr) scene["tracks"][0]["clips"][0]["containers"]["effects"]["entries"].push_back(doc(card));
  return scene;
}

const Json& the_clip(const Json& scene) { return scene["tracks"][0]["clips"][0]; }

TEST(StaggerSlots, OwnScaleMovesOntoTheRelativeRowAndBack) {
  Json scene = text_scene(nullptr);
  const auto added = add_to_text_stagger(scene, "t", "scale", 16.0 / 9.0);
  ASSERT_TRUE(added.done()) << added.message;
  const Json& properties = the_clip(scene)["properties"];
  EXPECT_EQ(compact_json_text(properties["tr.P.scaleUniform"]), R"({"keyframes":[],"static":2.0})");
  EXPECT_EQ(compact_json_text(properties["src.e1.scale"]["static"]), "[1.0,1.0]");
  EXPECT_EQ(compact_json_text(properties["src.e1.scale"]["keyframes"][1]["value"]), "[1.0,1.0]");
  const Json& card = the_clip(scene)["containers"]["effects"]["entries"][0];
  EXPECT_EQ(card["id"], *added.id);
  EXPECT_EQ(compact_json_text(card["connected"]), R"(["src.e1.scale"])");
  EXPECT_EQ(add_to_text_stagger(scene, "t", "text.scale", 1).message, "that is already in a slot of the Stagger");

  ASSERT_TRUE(release_stagger_row(scene, "t", "scale", 16.0 / 9.0).done());
  EXPECT_EQ(properties["tr.P.scaleUniform"]["keyframes"][0]["value"], 0.0);
  EXPECT_EQ(properties["tr.P.scaleUniform"]["keyframes"][2]["value"], 2.0);
  EXPECT_EQ(compact_json_text(properties["src.e1.scale"]), R"({"keyframes":[],"static":[1.0,1.0]})");
  EXPECT_TRUE(card["connected"].empty());
}

TEST(StaggerSlots, RowsAndRefusals) {
  Json scene = text_scene(R"({"id": "S", "cap": "stagger", "by": "character", "connected": [], "emptySlots": 3})");
  EXPECT_EQ(add_to_text_stagger(scene, "t", "blur.size", 1).message,
            "that cannot be staggered -- a row of the text's relative transform, the object's own Position, Scale, "
            "Rotation or Opacity, a Fill or Stroke's Opacity or Blur, or a Gaussian blur's Size");
  EXPECT_EQ(add_to_text_stagger(scene, "t", "stroke.opacity", 1).message, "this text has no such layer");
  ASSERT_TRUE(add_to_text_stagger(scene, "t", "fill.opacity", 1).done());
  const Json& card = the_clip(scene)["containers"]["effects"]["entries"][0];
  EXPECT_EQ(card["emptySlots"], 2);
  // Rotation rests at its static 30: the relative row stays neutral and the level follows `by`.
  ASSERT_TRUE(add_to_text_stagger(scene, "t", "angle", 1).done());
  EXPECT_EQ(the_clip(scene)["properties"]["src.e1.level"]["static"], "character");
  EXPECT_EQ(compact_json_text(the_clip(scene)["properties"]["src.e1.rotation"]), R"({"keyframes":[],"static":0.0})");
  EXPECT_EQ(release_stagger_row(scene, "t", "text.opacity", 1).message, "that is not in a slot of the Stagger");
  ASSERT_TRUE(release_stagger_row(scene, "t", "fill.opacity", 1).done());
  EXPECT_EQ(release_stagger_row(scene, "t", "nonsense", 1).message, "that is not something a Stagger takes");

  Json plain = text_scene(nullptr);
  EXPECT_EQ(release_stagger_row(plain, "t", "scale", 1).message, "this text has no Stagger");
  Json rests_at_zero = text_scene(nullptr);
  rests_at_zero["tracks"][0]["clips"][0]["properties"]["tr.P.scaleUniform"] =
      doc(R"({"keyframes": [], "static": 0.0})");
  const Json before = rests_at_zero;
  EXPECT_EQ(add_to_text_stagger(rests_at_zero, "t", "scale", 1).message,
            "it rests at 0, so nothing would show -- a Stagger needs somewhere visible for the text to arrive");
  EXPECT_EQ(rests_at_zero, before);
}

}  // namespace
}  // namespace lt::engine
