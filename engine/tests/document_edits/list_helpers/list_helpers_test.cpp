#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/list_helpers/list_pruning.hpp"
#include "lt/engine/document_edits/reading/document_records.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(ListPruning, Rules) {
  Json keys = doc(R"([{"frame": 10, "baked": true}, {"frame": 12, "baked": true}, {"frame": 20, "baked": true},
    {"frame": 15, "baked": false}, {"baked": true}])");
  drop_baked_keyframes_between(keys, 10, 20);
  EXPECT_EQ(keys.size(), 4u);
  Json at = doc(R"([{"frame": 12}, {"frame": 12.0}, {"frame": 12.5}, {"frame": "12"}])");
  drop_keyframes_at_frame(at, 12);
  EXPECT_EQ(at.size(), 2u);
  Json texts = doc(R"(["fx.e_fx_blur_3.size", "fx.e_fx_blur_30.size", 4])");
  drop_text_items_with_prefix(texts, "fx.e_fx_blur_3.");
  EXPECT_EQ(compact_json_text(texts), R"(["fx.e_fx_blur_30.size",4])");
  Json links = doc(R"([{"from": "in.logo"}, {"from": "in.logo#1"}, {"from": "in.logo2"}, {"to": "x"}])");
  drop_links_from_port(links, "in.logo", "in.logo#");
  EXPECT_EQ(links.size(), 2u);
  Json into = doc(
      R"([{"from": "tr.e1.x", "to": "fx.e2.amount"}, {"from": "tr.e1.y", "to": "fx.e2.amount"}, {"to": "fx.e2.mix"}])");
  drop_links_into(into, "fx.e2.amount");
  EXPECT_EQ(into.size(), 1u);
  struct PresetKey {
    double at;
    int tag;
  };
  std::vector<PresetKey> preset{{0, 1}, {0, 2}, {0.5, 3}, {1, 4}};
  dedup_preset_keys(preset);
  ASSERT_EQ(preset.size(), 3u);
  EXPECT_EQ(preset[0].tag, 1);
}

TEST(ListOrdering, StableOrders) {
  Json keys = doc(R"([{"frame": 12}, {"id": "none"}, {"frame": 3}, {"frame": "7"}])");
  Json by_frame = keys;
  sort_keyframes_by_frame(by_frame);
  EXPECT_EQ(compact_json_text(by_frame), R"([{"id":"none"},{"frame":"7"},{"frame":3},{"frame":12}])");
  sort_keyframes_missing_first(keys);
  EXPECT_EQ(compact_json_text(keys), R"([{"id":"none"},{"frame":"7"},{"frame":3},{"frame":12}])");
  Json clips = doc(R"([{"left": 200}, {"id": "x"}])");
  sort_clips_by_left(clips);
  EXPECT_EQ(clips[0]["id"], "x");
  std::vector<TrackSpan> spans{{10, 20, "a"}, {10, 15, "b"}, {5, 30, "c"}};
  sort_track_spans(spans);
  EXPECT_EQ(spans[0].label + spans[1].label + spans[2].label, "cba");
  std::vector<std::uint64_t> tracks{0, 1, 2};
  sort_tracks_by_explicit_order(tracks, {{{0, false, 0}}, {{1, false, 0}}}, {"A", "B"}, {"B", "A"});
  EXPECT_EQ(tracks, (std::vector<std::uint64_t>{1, 0, 2}));
}

TEST(ListHelpers, FramesAndSequences) {
  EXPECT_EQ(remap_frames({0, 10, 20}, {{10, 15}, {10 + 1e-10, 30}}), (std::vector<double>{0, 15, 20}));
  EXPECT_EQ(frames_within({4, 10, 20, 21}, 10, 20), (std::vector<double>{10, 20}));
  EXPECT_EQ(spaced_frames(10, 11, 2, 0, 2), (std::vector<double>{10, 10.5, 11}));
  EXPECT_EQ(inverse_square_weights({0.5, 2}, 0, 2), (std::vector<double>{4, 0.25}));
  EXPECT_EQ(kept_indices({1, 0, 1, 1}, 0, 4), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(indices_except(4, 1), (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_TRUE(indices_except(1, 0).empty());
  EXPECT_EQ(carry_unit_values({0, std::nullopt, 1, std::nullopt}, {0.25, 0.75}, 0),
            (std::vector<double>{0.25, 0.25, 0.75, 0.75}));
  EXPECT_EQ(run_char_numbers({0, 1, 2}, 2, 4, 10), (std::vector<std::size_t>{12}));
  Json axis = doc(R"([{"value": [0.3, 0.7]}, {"value": [0.3]}, {"value": 5}, {"frame": 1}])");
  axis_component_keyframes(axis, 1);
  EXPECT_EQ(compact_json_text(axis), R"([{"value":0.7},{"value":0.0},{"value":5},{"frame":1,"value":null}])");
  const Json window = doc(R"([{"frame": 5}, {"frame": 10}, {"frame": 10.00000001}])");
  EXPECT_EQ(keyframes_inside_window(window, 5 - 1e-9, 10 + 1e-9).size(), 2u);
  EXPECT_EQ(keyframes_outside_window(window, 5 - 1e-9, 10 + 1e-9).size(), 1u);
}

TEST(DocumentRecords, Readers) {
  EXPECT_EQ(read_lane_merge_groups(doc(R"([["p", "q"], ["r"], "s", ["t", 5, "u"]])")).size(), 2u);
  EXPECT_EQ(read_av_link_ids(doc(R"(["clip_2", "", "clip_1", 7])"), "clip_1"), (std::vector<std::string>{"clip_2"}));
  const auto labels = read_history_labels(doc(R"(["Move", null, 3])"));
  EXPECT_EQ(labels[0], "Move");
  EXPECT_FALSE(labels[2]);
  EXPECT_EQ(integer_items(doc(R"([1, -2, 2.0, "3", 18446744073709551615])")), (std::vector<std::int64_t>{1, -2}));
  EXPECT_EQ(collect_member_ids(doc(R"([{"id": "tl_1"}, {"id": 2}, {}])")), (std::vector<std::string>{"tl_1"}));
  EXPECT_EQ(read_frame_ranges(doc(R"([{"start": 3, "end": 9}, {"end": "x"}])"), RangeReading::as_stored),
            (std::vector<FrameRange>{{3, 9}, {0, 0}}));
  EXPECT_EQ(read_keyframe_frames(doc(R"([{"frame": 4}, {"frame": "4"}, {}, {"frame": 2.5}])")),
            (std::vector<double>{4, 2.5}));
  Json timelines = doc(R"([{"scene": {}}, {"scene": {"tracks": null}}])");
  EXPECT_EQ(scenes_with_tracks(timelines).size(), 1u);
  EXPECT_EQ(compact_json_text(range_objects({{12, 48}})), R"([{"start":12.0,"end":48.0}])");
  const auto bin = read_bin_record(doc(R"({"id": "b"})"));
  EXPECT_EQ(bin->name, "Bin");
  EXPECT_FALSE(bin->parent);
  EXPECT_EQ(component_keys("fx.e.color", 0, 2), (std::vector<std::string>{"fx.e.color#0", "fx.e.color#1"}));
  EXPECT_EQ(
      links_not_into(
          doc(R"([{"from": "a", "to": "fx.e2.amount"}, {"from": "a", "to": 3}, {"from": "b", "to": "fx.e2.mix"}])"),
          "fx.e2.amount")
          .size(),
      1u);
  std::size_t from = 0;
  const Json properties = doc(R"({".width": 1, "src.e_src_shape_geometry_star_1.points": 1,
    "src.e_src_shape_geometry_star_1.innerRadius": 1, "src.e_src_shape_fill_1.width": 1})");
  EXPECT_EQ(find_shape_size_key(properties, from), "src.e_src_shape_geometry_star_1.innerRadius");
  EXPECT_FALSE(find_shape_size_key(properties, from));
  EXPECT_TRUE(is_shape_size_key(".width"));
  EXPECT_EQ(ease_handle_numbers(doc(R"([0.25, "x", 0.75, 1])"), {0, 1, 2, 3}),
            (std::array<double, 4>{0.25, 0, 0.75, 1}));
}

}  // namespace
}  // namespace lt::engine

#include "document_edits/keyframes/key_group_lists.hpp"

namespace lt::engine {
namespace {

TEST(KeyGroupLists, ConflictsAndHeldKeys) {
  const Json clip = testing::doc(R"({"properties": {"opacity": {"keyframes": [{"frame": 25}, {"frame": 5}]}}})");
  EXPECT_EQ(property_key_frames(clip, "opacity"), (std::vector<double>{5, 25}));
  const std::vector<KeyGroup> groups{{"kg_1", "c", {{"opacity", 20, 30}}},
                                     {"kg_2", "c", {{"rotation", 20, 30}}},
                                     {"kg_3", "c", {{"opacity", 10, 12}}}};
  const std::vector<KeySpan> fresh{{"opacity", 10, 20}};
  EXPECT_EQ(overlapping_key_group_ids(groups, fresh), (std::vector<std::string>{"kg_1", "kg_3"}));
  EXPECT_EQ(drop_key_group_by_id(groups, "kg_9").size(), 3u);
  const auto held = key_groups_holding_keys(groups, clip);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].id, "kg_1");
  EXPECT_EQ(sample_whole_frames({}, 4, 3).size(), 0u);
}

}  // namespace
}  // namespace lt::engine

#include "document_edits/list_helpers/rule_lists.hpp"

namespace lt::engine {
namespace {

TEST(RuleLists, ChainStartsSkipNodesFedByTheirOwnKind) {
  const Json types = testing::doc(R"({"shape": {"out": "shape"}, "blur": {"out": "image"}, "warp": {"out": "shape"}})");
  const Json graph = testing::doc(R"({"nodes": [{"id": "a", "type": "shape"}, {"id": "b", "type": "warp"},
    {"id": "c", "type": "blur"}, {"id": "d", "type": "missing"}, {"id": "e", "type": "warp"}],
    "connections": [{"from": "a", "to": "b"}, {"from": "c", "to": "e"}]})");
  const std::map<std::string, std::string> feeds{{"b", "a"}, {"e", "c"}};
  EXPECT_EQ(chain_start_nodes(graph["nodes"], types, "shape", feeds, graph), (std::vector<std::string>{"a", "e"}));
  const std::vector<PresetTrack> rows(2);
  EXPECT_EQ(preset_row_spans(rows, 1, 9).size(), 2u);
}

}  // namespace
}  // namespace lt::engine
