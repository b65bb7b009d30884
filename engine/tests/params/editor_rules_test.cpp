#include "lt/engine/params/editor_rules.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

Json parsed(std::string_view text) { return parse_json(text).value(); }

TEST(EditorRules, BlankPropertiesTakeRestValuesAndDefaults) {
  const Json defs = read_param_defs(parsed(R"({"defs": [{"key": "a", "rest": 5, "scalar": true}, {"key": "b"},
                                                          {"key": 3}, {"key": "a", "rest": 9, "scalar": 1}]})"));
  EXPECT_EQ(compact_json_text(blank_properties(defs)),
            R"({"a":{"keyframes":[],"static":5},"b":{"keyframes":[],"static":0}})");
  EXPECT_EQ(param_is_scalar(defs, "a"), true);
  EXPECT_EQ(param_is_scalar(defs, "b"), std::nullopt);
  EXPECT_EQ(param_is_scalar(defs, "zz"), std::nullopt);
  EXPECT_TRUE(read_param_defs(parsed(R"({"defs": {}})")).empty());
}

TEST(EditorRules, CropsOnlyForATruthyNestedTimeline) {
  EXPECT_FALSE(clip_crops(parsed(R"({"nestedTimelineId": ""})")));
  EXPECT_TRUE(clip_crops(parsed(R"({"nestedTimelineId": "tl_2"})")));
  EXPECT_FALSE(clip_crops(parsed(R"([{"nestedTimelineId": "tl_2"}])")));
  EXPECT_FALSE(clip_crops(parsed(R"({"nestedTimelineId": 0})")));
}

TEST(EditorRules, NodeChainFollowsEachOutputAndIgnoresParamInputs) {
  const Json types = parsed(R"({"S": {"out": "shape"}, "I": {"out": "image"}, "G": {"out": "glyphs"}})");
  const Json graph = parsed(R"({"nodes": [{"id": "h", "type": "S"}, {"id": "a", "type": "S"}, {"id": "b", "type": "S"},
                                          {"id": "g", "type": "G"}, {"id": "x", "type": "S"}],
    "connections": [{"from": "h", "to": "a"}, {"from": "a", "to": "b"}, {"from": "b", "to": "a"},
                    {"from": "h", "to": "x", "toParam": "size"}]})");
  // a and b loop among shape nodes; each is visited once per output. x is fed only a parameter.
  EXPECT_EQ(node_chain(graph, types), (std::vector<std::string>{"h", "x", "a", "b", "g"}));
  const Json chain = parsed(R"({"nodes": [{"id": "c", "type": "I"}, {"id": "a", "type": "S"}, {"id": "b", "type": "S"}],
    "connections": [{"from": "a", "to": "b"}, {"from": "b", "to": "c"}]})");
  EXPECT_EQ(node_chain(chain, types), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(node_output_type(chain, types, "c"), "image");
  EXPECT_EQ(node_output_type(chain, types, "zz"), std::nullopt);
  EXPECT_TRUE(node_chain(parsed(R"({"nodes": 1})"), types).empty());

  // The walk reads a node's type from the first node of its id, as node_output_type does.
  const Json twice = parsed(R"({"nodes": [{"id": "d", "type": "I"}, {"id": "d", "type": "S"}, {"id": "s", "type": "S"},
                                          {"id": "n"}, {"id": "n", "type": "S"}],
    "connections": [{"from": "s", "to": "d"}]})");
  EXPECT_EQ(node_chain(twice, types), (std::vector<std::string>{"s", "d"}));
  EXPECT_EQ(node_output_type(twice, types, "n"), std::nullopt);
}

TEST(EditorRules, RangesRoundSortAndMerge) {
  EXPECT_EQ(
      compact_json_text(merge_ranges(parsed(
          R"([{"start": 4.4, "end": 9.5}, {"start": -3, "end": 2}, {"start": 2, "end": 4}, {"start": 3, "end": 3.4}])"))),
      R"([{"start":0.0,"end":10.0}])");
  EXPECT_EQ(compact_json_text(merge_ranges(parsed(R"([{"start": 20, "end": 30}, {"end": 5}])"))),
            R"([{"start":0.0,"end":5.0},{"start":20.0,"end":30.0}])");
}

TEST(EditorRules, TrackColourIsTheLeastUsedPaletteColour) {
  EXPECT_EQ(pick_track_colour(Json::object(), {}), "#ffd76f");
  EXPECT_EQ(pick_track_colour(Json::object(), {"#ffd76f", "#ffd76f", "#5eead4", "red"}), "#ff8fa3");
  const Json doc = parsed(R"({"tracks": [{"clips": [{"maskTargets": [{"colour": "#ffd76f"}], "parentColour": "#5eead4",
      "tracks": [{"clips": [{"parentColour": "#ff8fa3"}]}]}]}]})");
  std::vector<std::string> used;
  collect_used_colours(doc["tracks"][0]["clips"], used);
  EXPECT_EQ(used, (std::vector<std::string>{"#ffd76f", "#5eead4", "#ff8fa3"}));
  EXPECT_EQ(pick_track_colour(doc, {}), "#a78bfa");
}

TEST(EditorRules, MaskTargetsOfOneTrackFuse) {
  Json clip = parsed(R"({"id": "c", "maskTargets": [
      {"trackId": "t1", "ranges": [{"start": 0, "end": 10}], "colour": "#fff"},
      {"ranges": [{"start": 1, "end": 2}]},
      {"trackId": "t1", "ranges": [{"start": 5, "end": 20}], "colour": "#000"},
      {"trackId": 5, "ranges": []}, {"trackId": "5", "colour": null}], "z": 1})");
  const Json fused = fuse_mask_targets(clip);
  EXPECT_EQ(compact_json_text(fused),
            R"([{"trackId":"t1","colour":"#fff","ranges":[{"start":0.0,"end":20.0}]},)"
            R"({"trackId":null,"ranges":[{"start":1.0,"end":2.0}]},{"trackId":5,"ranges":[]}])");
  EXPECT_EQ(member_names(clip).dump(), R"(["id","maskTargets","z"])");
  EXPECT_TRUE(strict_equal(clip["maskTargets"], fused));
}

}  // namespace
}  // namespace lt::engine
