#include <gtest/gtest.h>

#include "document_edits/edit_test_support.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

using testing::doc;

TEST(EntryIds, CanonicalizeRenamesEntriesAndCarriesKeys) {
  Json clip = doc(R"({"id": "clip_3",
    "containers": {
      "transform": {"entries": [{"id": "t1", "cap": "transform.placement"}], "promoted": ["tr.t1.position"]},
      "source": {"entries": [{"id": "f", "cap": "shape.fill"}]},
      "effects": {"entries": [{"id": "b1", "cap": "blur"}, {"id": "b2", "cap": "blur"}, {"id": "g", "cap": "effects.glow"},
                              {"id": "x", "cap": ""}]}},
    "paramLinks": [{"from": "tr.t1.rotation", "to": "fx.b2.size"}],
    "properties": {"tr.t1.position": {"static": [0.5, 0.5]}, "src.f.color": {"static": [1, 1, 1]}, "other": {}},
    "tracks": [{"clips": [{"id": "clip_9", "containers": {"source": {"entries": [{"id": "s", "cap": "shape.fill"}]}}}]}],
    "audioTracks": [{"clips": [{"id": "clip_8", "containers": {"source": {"entries": [{"id": "s", "cap": "shape.fill"}]}}}]}]})");
  IdMigrationCounts counts;
  canonicalize_entry_ids(clip, counts);
  EXPECT_EQ(clip["containers"]["transform"]["entries"][0]["id"], "e_tr_placement_clip_3");
  EXPECT_EQ(clip["containers"]["source"]["entries"][0]["id"], "e_src_shape_fill_clip_3");
  EXPECT_EQ(clip["containers"]["effects"]["entries"][0]["id"], "e_fx_blur_clip_3");
  EXPECT_EQ(clip["containers"]["effects"]["entries"][1]["id"], "e_fx_blur_clip_3_2");
  EXPECT_EQ(clip["containers"]["effects"]["entries"][2]["id"], "e_fx_glow_clip_3");
  EXPECT_EQ(clip["containers"]["effects"]["entries"][3]["id"], "x");
  EXPECT_EQ(compact_json_text(member_names(clip["properties"])),
            R"(["tr.e_tr_placement_clip_3.position","src.e_src_shape_fill_clip_3.color","other"])");
  EXPECT_EQ(clip["containers"]["transform"]["promoted"][0], "tr.e_tr_placement_clip_3.position");
  EXPECT_EQ(clip["paramLinks"][0]["to"], "fx.e_fx_blur_clip_3_2.size");
  EXPECT_EQ(clip["tracks"][0]["clips"][0]["containers"]["source"]["entries"][0]["id"], "e_src_shape_fill_clip_9");
  EXPECT_EQ(clip["audioTracks"][0]["clips"][0]["containers"]["source"]["entries"][0]["id"], "s");
  EXPECT_EQ(counts.renamed, 6u);
  EXPECT_EQ(counts.keysRewritten, 5u);
  EXPECT_EQ(counts.promotedRewritten, 1u);  // the transform container's one promoted key
  EXPECT_EQ(counts.alreadyLegible, 0u);
  EXPECT_EQ(counts.disambiguated, 1u);

  const Json once = clip;
  IdMigrationCounts again;
  canonicalize_entry_ids(clip, again);
  EXPECT_EQ(clip, once);
  EXPECT_EQ(again.renamed, 0u);
}

TEST(EntryIds, NewIdsNeverCollideWithIdsKeptLater) {
  // The first blur would become e_fx_blur_clip_3, which the second already carries.
  Json clip = doc(R"({"id": "clip_3", "containers": {"effects": {"entries": [
    {"id": "old", "cap": "blur"}, {"id": "e_fx_blur_clip_3", "cap": "blur"}]}}})");
  IdMigrationCounts counts;
  canonicalize_entry_ids(clip, counts);
  EXPECT_EQ(clip["containers"]["effects"]["entries"][0]["id"], "e_fx_blur_clip_3_2");
  EXPECT_EQ(clip["containers"]["effects"]["entries"][1]["id"], "e_fx_blur_clip_3");
}

TEST(EntryIds, LegibleFormsAndPrefixes) {
  EXPECT_EQ(legible_entry_id("transform", "transform.placement", "clip_3"), "e_tr_placement_clip_3");
  EXPECT_EQ(legible_entry_id("effects", "shape.fill", "clip_3"), "e_fx_shape_fill_clip_3");
  EXPECT_EQ(legible_entry_id("odd", "a.b", "clip"), "e_x_a_b_clip");
  Json clip = doc(R"({"id": "clip_3", "containers": {"transform": {"entries": [
    {"id": "e_tr_placement_clip_3_7", "cap": "transform.placement"},
    {"id": "e_tr_compositing_clip_30", "cap": "transform.compositing"}]}}})");
  IdMigrationCounts counts;
  canonicalize_entry_ids(clip, counts);
  EXPECT_EQ(clip["containers"]["transform"]["entries"][0]["id"], "e_tr_placement_clip_3_7");
  EXPECT_EQ(clip["containers"]["transform"]["entries"][1]["id"], "e_tr_compositing_clip_3");
  EXPECT_EQ(counts.alreadyLegible, 1u);
}

TEST(EntryIds, SplitClipIdSequence) {
  EXPECT_EQ(split_clip_id("clip_5", {}), "clip_5_b");
  EXPECT_EQ(split_clip_id("clip_5", {"clip_5_b", "clip_5_c"}), "clip_5_d");
  EXPECT_EQ(split_clip_id("clip_5", {"clip_5_b", "clip_5_c", "clip_5_d", "clip_5_e", "clip_5_split2"}),
            "clip_5_split3");
}

TEST(DefaultEntries, TableAndSeeding) {
  EXPECT_TRUE(default_entries_for_kind("Group").empty());
  EXPECT_TRUE(default_entries_for_kind("image").empty());
  const auto group = default_entries_for_kind("group");
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(compact_json_text(group[0].params[6].second), "[0,0]");
  const auto text = default_entries_for_kind("text");
  EXPECT_EQ(compact_json_text(text[1].params[4].second), "[0.0,0.0]");
  EXPECT_EQ(compact_json_text(text[2].params[4].second), "0");

  Json scene = doc(R"({"timelines": [{"scene": {"tracks": [{"clips": [{"id": "clip_4", "objectType": "text",
      "containers": {"source": {"entries": [{"id": "my_deco", "cap": "text.decoration"}]}},
      "properties": {"src.my_deco.underline": {"keyframes": [], "static": true}}}]}]}},
    {"scene": {"tracks": [], "audioTracks": [{"clips": [{"id": "a", "objectType": "shape"}]}]}}]})");
  EXPECT_EQ(seed_document_defaults(scene), 1u + 2u + 6u + 5u);
  const Json& clip = scene["timelines"][0]["scene"]["tracks"][0]["clips"][0];
  EXPECT_EQ(clip["properties"]["src.my_deco.underline"]["static"], true);
  EXPECT_TRUE(clip["properties"].contains("src.my_deco.strikeout"));
  EXPECT_EQ(clip["containers"]["source"]["entries"][1]["id"], "e_src_text_relative_clip_4");
  EXPECT_EQ(seed_document_defaults(scene), 0u);
}

}  // namespace
}  // namespace lt::engine
