// Every track edit on documents of the wrong shape: none may throw, crash or loop, and a refused
// one leaves the document as it was.
#include <gtest/gtest.h>

#include "document_edits/bad_input_sweep.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/compositions.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/keyframes.hpp"
#include "lt/engine/document_edits/links_and_ports.hpp"
#include "lt/engine/document_edits/text_and_stagger.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

using testing::clip_or_document;
using testing::doc;
using testing::SweepOp;
using testing::unjudged;
using testing::verdict;

const SelectedKeys kKeys = {{"center", 0}, {"center", 10}};

TransformValues shifted(const TransformValues& values, std::optional<double>) {
  TransformValues out = values;
  out.x += 0.1;
  return out;
}

// Two clips and a member list the tests share: "c" and "s" where the documents hold them.
const std::vector<std::string> kMembers = {"c", "s"};

TEST(BadInput, EveryTrackEditSurvivesAndARefusalChangesNothing) {
  const std::vector<SweepOp> ops = {
      {"set_mask",
       [](Json& d) {
         return verdict(set_mask(d, "c", true, {{"t", {{5, 9}, {0, 2}}}}));
       }},
      {"clear_mask", [](Json& d) { return verdict(set_mask(d, "c", false, {})); }},
      {"set_mask_invert", [](Json& d) { return verdict(set_mask_invert(d, "c", true)); }},
      {"set_face_label", [](Json& d) { return verdict(set_face_label(d, "c", "k", std::string("Name"))); }},
      {"clear_face_label", [](Json& d) { return verdict(set_face_label(d, "c", "k", std::nullopt)); }},
      {"move_face_entry", [](Json& d) { return verdict(move_face_entry(d, "c", "k", 0)); }},
      {"set_instance_override", [](Json& d) { return verdict(set_instance_override(d, "c", "k", Json(2))); }},
      {"clear_instance_override", [](Json& d) { return verdict(set_instance_override(d, "c", "k", std::nullopt)); }},
      {"add_av_link", [](Json& d) { return verdict(add_av_link(d, "c", "s")); }},
      {"remove_av_link", [](Json& d) { return verdict(remove_av_link(d, "c", "s")); }},
      {"unlink_av_group", [](Json& d) { return verdict(unlink_av_group(d, "c")); }},
      unjudged("av_linked_clips", [](Json& d) { (void)av_linked_clips(d, "c"); }),
      {"add_param_link", [](Json& d) { return verdict(add_param_link(d, "c", "s", 2, 1)); }},
      {"set_effect_entry_on", [](Json& d) { return verdict(set_effect_entry_on(d, "c", "e", false)); }},
      unjudged("first_stagger_entry", [](Json& d) { (void)first_stagger_entry(clip_or_document(d)); }),
      {"move_stroke_soft_edge_to_fill",
       [](Json& d) { return verdict(move_stroke_soft_edge_to_fill(clip_or_document(d))); }},
      {"create_bin", [](Json& d) { return verdict(create_bin(d, std::string("b"))); }},
      {"move_bin", [](Json& d) { return verdict(move_bin(d, "b", std::string("b2"))); }},
      {"move_composition_to_bin",
       [](Json& d) { return verdict(move_composition_to_bin(d, "tl_1", std::string("b"))); }},
      {"add_composition", [](Json& d) { return verdict(add_composition(d, "New", Json::object())); }},
      {"duplicate_composition", [](Json& d) { return verdict(duplicate_composition(d, "tl_1")); }},
      unjudged("compositions_using", [](Json& d) { (void)compositions_using(d, "tl_2"); }),
      {"remove_composition", [](Json& d) { return verdict(remove_composition(d, "tl_2")); }},
      {"remove_composition unused", [](Json& d) { return verdict(remove_composition(d, "tl_1")); }},
      {"set_tool_default", [](Json& d) { return verdict(set_tool_default(d, "k", Json(1.0))); }},
      {"forget_tool_default", [](Json& d) { return verdict(set_tool_default(d, "x", std::nullopt)); }},
      {"set_comp_start_frame", [](Json& d) { return verdict(set_comp_start_frame(d, 4)); }},
      {"group_clips", [](Json& d) { return verdict(group_clips(d, kMembers, Json::object(), true, kMembers)); }},
      {"group_clips level",
       [](Json& d) {
         return verdict(group_clips(d, {"c", "g"}, Json::object(), false, {}));
       }},
      {"add_audio_levels_in_document", [](Json& d) { return verdict(add_audio_levels_in_document(d)); }},
      {"repair_soft_edges", [](Json& d) { return verdict(repair_soft_edges(d)); }},
      unjudged("apply_instance_overrides",
               [](Json& d) {
                 if (const auto scene = read_scene_model(d)) {
                   (void)apply_instance_overrides(scene->tracks, {{"c/m/center", Json(1)}, {"x", Json(2)}});
                 }
               }),
      {"put_keyframe", [](Json& d) { return verdict(put_keyframe(d, "c", "center", 2.5, doc(R"({"value": 1})"))); }},
      {"put_keyframe number",
       [](Json& d) { return verdict(put_keyframe(d, "c", "angle", 2, doc(R"({"value": 1})"))); }},
      {"remove_keyframe_at", [](Json& d) { return verdict(remove_keyframe_at(d, "c", "center", 0)); }},
      {"remove_override_keyframe_at",
       [](Json& d) { return verdict(remove_override_keyframe_at(d, "c", "k", 0, Json(1))); }},
      {"move_keyframes",
       [](Json& d) {
         return verdict(move_keyframes(d, "c", "center", {{0, 4}}));
       }},
      {"set_keyframe_handles", [](Json& d) { return verdict(set_keyframe_handles(d, "c", "center", 0, {})); }},
      {"set_keyframe_easing",
       [](Json& d) { return verdict(set_keyframe_easing(d, "c", "center", 0, "Linear", std::nullopt)); }},
      {"set_keyframe_corner", [](Json& d) { return verdict(set_keyframe_corner(d, "c", "center", 0, true)); }},
      unjudged("keyframe queries",
               [](Json& d) {
                 (void)property_keyframes_copy(clip_or_document(d), "center");
                 (void)has_keyframe_list(clip_or_document(d));
               }),
      {"group_keyframes", [](Json& d) { return verdict(group_keyframes(d, "c", kKeys, 1)); }},
      {"group_keyframes_two_or_more", [](Json& d) { return verdict(group_keyframes_two_or_more(d, "c", kKeys)); }},
      {"regroup_keyframes", [](Json& d) { return verdict(regroup_keyframes(d, "c", kKeys, 1)); }},
      {"move_key_group", [](Json& d) { return verdict(move_key_group(d, "c", "k", 3)); }},
      {"remove_key_group", [](Json& d) { return verdict(remove_key_group(d, "c", "k")); }},
      {"prune_key_groups", [](Json& d) { return verdict(prune_key_groups(d, "c")); }},
      unjudged("keys_in_key_group", [](Json& d) { (void)keys_in_key_group(d, "c", "k"); }),
      {"simplify_property_keys",
       [](Json& d) { return verdict(simplify_property_keys(d, "c", "center", std::nullopt, 20.0, {})); }},
      {"stack_layer", [](Json& d) { return verdict(stack_layer(d, "c", "s", true)); }},
      unjudged("read_media_pool", [](Json& d) { (void)read_media_pool(d); }),
      {"place_media_clip",
       [](Json& d) { return verdict(place_media_clip(d, "t", "a/b.png", "image", "media_1", {})); }},
      {"add_media_to_pool", [](Json& d) { return verdict(add_media_to_pool(d, "a.png", "image")); }},
      {"remove_media_from_bin", [](Json& d) { return verdict(remove_media_from_bin(d, "media_1", {std::nullopt})); }},
      {"set_media_size", [](Json& d) { return verdict(set_media_size(d, "c", 10, 20)); }},
      {"set_media_length", [](Json& d) { return verdict(set_media_length(d, "c", 90)); }},
      {"set_alpha_bounds", [](Json& d) { return verdict(set_alpha_bounds(d, "c", 0, 0, 1, 1)); }},
      {"add_audio_level", [](Json& d) { return verdict(add_audio_level(d, "s")); }},
      {"add_missing_audio_levels", [](Json& d) { return verdict(add_missing_audio_levels(d)); }},
      {"ensure_media_audio_entry", [](Json& d) { return verdict(ensure_media_audio_entry(clip_or_document(d))); }},
      {"relocate_clip", [](Json& d) { return verdict(relocate_clip(d, "c", 60, std::string("t2"))); }},
      {"move_clip_to_track", [](Json& d) { return verdict(move_clip_to_track(d, "c", 5, std::nullopt)); }},
      {"set_clip_length", [](Json& d) { return verdict(set_clip_length(d, "c", ClipEdge::start, 2, true, 40)); }},
      unjudged("track_has_room", [](Json& d) { (void)track_has_room(d, "t", 0, 5); }),
      {"find_free_track", [](Json& d) { return verdict(find_free_track(d, 0, 5)); }},
      {"free_track_for_span", [](Json& d) { return verdict(free_track_for_span(d, 1, 0, 5)); }},
      {"find_free_audio_track", [](Json& d) { return verdict(find_free_audio_track(d, 0, 5)); }},
      {"push_new_track", [](Json& d) { return verdict(push_new_track(d)); }},
      {"push_new_audio_track", [](Json& d) { return verdict(push_new_audio_track(d)); }},
      {"insert_track_beside", [](Json& d) { return verdict(insert_track_beside(d, "t")); }},
      {"insert_clip_on_track",
       [](Json& d) { return verdict(insert_clip_on_track(d, doc(R"({"id": "n", "duration": 4})"), "t", 2)); }},
      {"duplicate_clip", [](Json& d) { return verdict(duplicate_clip(d, "c", "t", 70)); }},
      {"place_nested_comp_clip", [](Json& d) { return verdict(place_nested_comp_clip(d, "t", "tl_3", "C", 90, 5)); }},
      {"add_to_text_stagger", [](Json& d) { return verdict(add_to_text_stagger(d, "c", "scale", 16.0 / 9)); }},
      {"release_stagger_row", [](Json& d) { return verdict(release_stagger_row(d, "c", "scale", 16.0 / 9)); }},
      {"set_text_content", [](Json& d) { return verdict(set_text_content(d, "c", "Hi there")); }},
      {"add_stagger_empty_slot", [](Json& d) { return verdict(add_stagger_empty_slot(d, "c")); }},
      {"map_transform_keys", [](Json& d) { return verdict(map_transform_keys(d, "c", shifted)); }},
      unjudged("static writers",
               [](Json& d) {
                 Json& clip = clip_or_document(d);
                 set_center_static(clip, 0.2, 0.3);
                 if (clip.is_object() && clip.contains("properties")) {
                   set_keyframe_value_at(clip["properties"], std::string("k"), 0, Json(1));
                   set_property_static(clip["properties"], std::string("k"), Json(3));
                 }
                 set_keyframe_value_at(d, std::nullopt, 0, Json(1));
                 set_property_static(d, std::string("k"), Json(3));
               }),
      {"convert_shape_to_points",
       [](Json& d) { return verdict(convert_shape_to_points(d, "c", doc(R"({"points": []})"))); }},
      {"set_track_height", [](Json& d) { return verdict(set_track_height(d, false, 1, 2)); }},
      {"set_track_locked", [](Json& d) { return verdict(set_track_locked(d, false, 1, true)); }},
      {"set_track_enabled", [](Json& d) { return verdict(set_track_enabled(d, true, 0, false)); }},
      {"set_clip_visible", [](Json& d) { return verdict(set_clip_visible(d, "c", false)); }},
      {"set_lane_merges",
       [](Json& d) {
         return verdict(set_lane_merges(d, "c", {{"a", "b"}, {"c"}}));
       }},
      {"fit_comp_durations", [](Json& d) { return verdict(fit_comp_durations(d)); }},
  };
  testing::sweep(ops);
}

}  // namespace
}  // namespace lt::engine
