// Every edit of this folder on documents of the wrong shape: none may throw, crash or loop, and a
// refused one leaves the document as it was.
#include "document_edits/bad_input_sweep.hpp"

#include <gtest/gtest.h>

#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/compositions.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

using testing::clip_or_document;
using testing::doc;
using testing::SweepOp;
using testing::unjudged;
using testing::verdict;

const ClipPath kFirstClip{ClipPathStep{0, false, 0}};

TEST(BadInput, EveryEditSurvivesAndARefusalChangesNothing) {
  const std::vector<SweepOp> ops = {
      {"absorb_scale", [](Json& d) { return verdict(absorb_scale(d, "c")); }},
      {"absorb_scale inner", [](Json& d) { return verdict(absorb_scale(d, "m")); }},
      {"absorb_scale_into_size", [](Json& d) { return verdict(absorb_scale_into_size(d, kFirstClip, 2, 3)); }},
      {"absorb_scale_into_text", [](Json& d) { return verdict(absorb_scale_into_text(d, kFirstClip, 2, 3)); }},
      {"absorb_scale_into_container",
       [](Json& d) { return verdict(absorb_scale_into_container(d, kFirstClip, 2, 3)); }},
      {"remove_bin", [](Json& d) { return verdict(remove_bin(d, "b")); }},
      {"rename_bin", [](Json& d) { return verdict(rename_bin(d, "b", "x")); }},
      unjudged("bin queries",
               [](Json& d) {
                 (void)media_bins(d, "media_1");
                 (void)bin_is_within(d, "b2", "b");
                 (void)composition_bin(d, "tl_1");
                 (void)composition_name(d, "tl_1");
                 (void)tool_default(d, "k");
                 (void)tool_default_keys(d);
               }),
      {"split_clip", [](Json& d) { return verdict(split_clip(d, "c", 2)); }},
      {"delete_clip", [](Json& d) { return verdict(delete_clip(d, "c")); }},
      {"remove_track", [](Json& d) { return verdict(remove_track(d, "t")); }},
      {"set_av_links", [](Json& d) { return verdict(set_av_links(d, "c", {"s"})); }},
      unjudged("track queries",
               [](Json& d) {
                 (void)track_span_taken(d, "c", 0, 5, 1);
                 const Json* clip = find_clip(d, "c");
                 (void)clips_fit_on_track(&d, {clip != nullptr ? clip : &d}, 1);
                 (void)scene_ppf(d);
               }),
      {"set_clip_property pair",
       [](Json& d) { return verdict(set_clip_property(d, "c", "center", 1, doc("[1, 2]"))); }},
      {"set_clip_property axis", [](Json& d) { return verdict(set_clip_property(d, "c", "centerX", 1, Json(0.5))); }},
      {"set_clip_property number", [](Json& d) { return verdict(set_clip_property(d, "c", "angle", 1, Json(0.5))); }},
      {"add_clip_property", [](Json& d) { return verdict(add_clip_property(d, "c", "k2", Json(1))); }},
      unjudged("set_static_number", [](Json& d) { set_static_number(clip_or_document(d), "scaleX", 2); }),
      unjudged("static_pair", [](Json& d) { (void)static_pair(clip_or_document(d), "center"); }),
      {"set_clip_parent", [](Json& d) { return verdict(set_clip_parent(d, "c", std::string("m"))); }},
      {"clear_clip_parent", [](Json& d) { return verdict(set_clip_parent(d, "c", std::nullopt)); }},
      {"set_clip_label", [](Json& d) { return verdict(set_clip_label(d, "c", "Name")); }},
      {"ungroup_clip", [](Json& d) { return verdict(ungroup_clip(d, "c")); }},
      {"ungroup_clip group", [](Json& d) { return verdict(ungroup_clip(d, "g")); }},
      {"group_clips_default_order",
       [](Json& d) {
         return verdict(group_clips_default_order(d, {"c", "s"}, Json::object(), false));
       }},
      {"set_scene_format", [](Json& d) { return verdict(set_scene_format(d, 100, 100, 30)); }},
      {"set_comp_duration", [](Json& d) { return verdict(set_comp_duration(d, 10)); }},
      {"set_in_mark", [](Json& d) { return verdict(set_in_mark(d, 3)); }},
      {"set_out_mark", [](Json& d) { return verdict(set_out_mark(d, 1)); }},
      {"clear_work_area", [](Json& d) { return verdict(clear_work_area(d)); }},
      {"seed_clip_defaults", [](Json& d) { return verdict(std::size_t{seed_clip_defaults(clip_or_document(d))}); }},
      {"seed_document_defaults", [](Json& d) { return verdict(std::size_t{seed_document_defaults(d)}); }},
      unjudged("next_clip_id", [](Json& d) { (void)next_clip_id(d); }),
      unjudged("store_static_property", [](Json& d) { store_static_property(d, "k", Json(2)); }),
      {"add_effect_entry",
       [](Json& d) {
         return verdict(add_effect_entry(d, "c", "blur", {{"size", Json(2)}}));
       }},
      {"move_effect_entry", [](Json& d) { return verdict(move_effect_entry(d, "c", "e", 1)); }},
      {"promote", [](Json& d) { return verdict(set_param_promoted(d, "c", "fx.e.size", true, Json(1))); }},
      {"lower", [](Json& d) { return verdict(set_param_promoted(d, "c", "tr.p.scale", false)); }},
      {"remove_effect_entry", [](Json& d) { return verdict(remove_effect_entry(d, "c", "e")); }},
      unjudged("canonicalize_entry_ids",
               [](Json& d) {
                 IdMigrationCounts counts;
                 canonicalize_entry_ids(clip_or_document(d), counts);
               }),
      unjudged("rewrite_entry_references",
               [](Json& d) {
                 IdMigrationCounts counts;
                 rewrite_entry_references(clip_or_document(d), {{"p", "q"}}, counts);
               }),
      unjudged("migrate_entry_ids", [](Json& d) { (void)migrate_entry_ids(d); }),
      unjudged("put_keyframe_value", [](Json& d) { put_keyframe_value(d, 3, Json(1), std::nullopt); }),
      {"set_property_keyframe", [](Json& d) { return verdict(set_property_keyframe(d, "c", "center", 3, Json(1))); }},
      {"set_property_keyframe pair",
       [](Json& d) { return verdict(set_property_keyframe(d, "c", "center", 3, doc("[0.1, 0.2]"))); }},
      {"set_property_keyframe number",
       [](Json& d) { return verdict(set_property_keyframe(d, "c", "angle", 3, Json(1))); }},
      {"set_keyframe_member",
       [](Json& d) { return verdict(set_keyframe_member(d, "c", "center", 3, "leave", Json(1))); }},
      {"set_override_keyframe",
       [](Json& d) { return verdict(set_override_keyframe(d, "c", "k", 1, Json(1), doc(R"({"keyframes": []})"))); }},
      {"set_override_keyframe refused",
       [](Json& d) { return verdict(set_override_keyframe(d, "c", "k", 1, Json(1), Json(5))); }},
      unjudged("sorted_property_keyframes", [](Json& d) { (void)sorted_property_keyframes(d, "c", "center"); }),
      {"remove_baked_keyframes_between",
       [](Json& d) { return verdict(remove_baked_keyframes_between(d, "c", "center", 0, 9)); }},
      {"create_object_clip", [](Json& d) { return verdict(create_object_clip(d, "t", NewObjectKind::text, {}, "x")); }},
      {"create_object_clip inside",
       [](Json& d) { return verdict(create_object_clip(d, "in", NewObjectKind::star, {})); }},
      {"unlink_position_axes", [](Json& d) { return verdict(unlink_position_axes(d, "c", "center")); }},
      {"link_position_axes", [](Json& d) { return verdict(link_position_axes(d, "c", "center", true)); }},
      unjudged("store_source_static", [](Json& d) { store_source_static(d, "e", "size", Json(1)); }),
      {"set_param_raised", [](Json& d) { return verdict(set_param_raised(d, "c", "k", true)); }},
      {"stack_clips",
       [](Json& d) {
         return verdict(stack_clips(d, {"c", "s"}, "front"));
       }},
      {"set_text_box_mode", [](Json& d) { return verdict(set_text_box_mode(d, "c", true, 1, 1)); }},
      {"set_text_font_family", [](Json& d) { return verdict(set_text_font_family(d, "c", "A", "B")); }},
      {"set_stagger_param", [](Json& d) { return verdict(set_stagger_param(d, "c", "by", Json("line"))); }},
      {"add_text_stagger", [](Json& d) { return verdict(add_text_stagger(d, "c")); }},
      {"ensure_stagger_card", [](Json& d) { return verdict(ensure_stagger_card(d, "c")); }},
      {"remove_text_stagger", [](Json& d) { return verdict(remove_text_stagger(d, "c")); }},
      unjudged("read and history",
               [](Json& d) {
                 (void)read_scene_model(d);
                 EditHistory history = history_new();
                 push_history_snapshot(history, d);
                 (void)read_history_snapshot(write_history_snapshot(history));
               }),
  };
  testing::sweep(ops);
}

}  // namespace
}  // namespace lt::engine
