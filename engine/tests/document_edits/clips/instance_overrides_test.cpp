#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/clips.hpp"

namespace lt::engine {
namespace {

std::vector<TrackModel> comp_tracks() {
  const Json track = testing::doc(R"({"id": "V1", "clips": [
      {"id": "clip_4", "objectType": "shape", "duration": 5,
       "containers": {"transform": {"entries": [{"id": "e4", "cap": "transform.placement"}]}},
       "properties": {"tr.e4.position": {"keyframes": [{"frame": 0, "value": [0, 0]}], "static": [1, 1]}}},
      {"id": "inst_2", "objectType": "nestedTimeline", "nestedTimelineId": "tl_3", "duration": 5},
      {"id": "t", "objectType": "text", "duration": 5,
       "containers": {"source": {"entries": [{"id": "C", "cap": "text.content"}]}}}]})");
  return {read_track_model(track)};
}

TEST(InstanceOverrides, StaticsKeysNestedInstancesAndText) {
  EXPECT_FALSE(apply_instance_overrides(comp_tracks(), {}));
  const auto applied = apply_instance_overrides(
      comp_tracks(), {{"clip_4/tr.e4.position", testing::doc("[0.25, 0.5]")},
                      {"inst_2/clip_9/src.x.content", Json("Hi")},
                      {"ghost/tr.e4.position", Json(1)},
                      {"nopath", Json(1)},
                      {"t/src.C.content", Json("Words")},
                      {"t/src.C.size", testing::doc(R"({"keyframes": [{"frame": 3, "value": 9}]})")}});
  ASSERT_TRUE(applied);
  const ClipModel& shape = (*applied)[0].clips[0];
  const PropertyModel& position = shape.properties.at("tr.e4.position");
  EXPECT_TRUE(position.keyframes.empty());
  EXPECT_EQ(compact_json_text(*position.static_value), "[0.25,0.5]");
  const ClipModel& instance = (*applied)[0].clips[1];
  ASSERT_EQ(instance.faceOverrides.size(), 1U);
  EXPECT_EQ(instance.faceOverrides[0].first, "clip_9/src.x.content");
  const ClipModel& text = (*applied)[0].clips[2];
  EXPECT_EQ(text.text, "Words");
  EXPECT_EQ(text.properties.at("src.C.size").keyframes.size(), 1U);
}

}  // namespace
}  // namespace lt::engine
