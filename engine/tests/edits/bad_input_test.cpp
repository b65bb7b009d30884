// Every edit runs on documents of the wrong shape: none may throw, crash or loop.
#include <gtest/gtest.h>

#include "edit_test_support.hpp"
#include "lt/engine/edits/absorb_scale.hpp"
#include "lt/engine/edits/bins.hpp"
#include "lt/engine/edits/clip_cuts.hpp"
#include "lt/engine/edits/clip_properties.hpp"
#include "lt/engine/edits/clip_relations.hpp"
#include "lt/engine/edits/comp_format.hpp"
#include "lt/engine/edits/default_entries.hpp"
#include "lt/engine/edits/effect_entries.hpp"
#include "lt/engine/edits/entry_ids.hpp"
#include "lt/engine/edits/keyframe_edits.hpp"
#include "lt/engine/edits/new_object_clip.hpp"
#include "lt/engine/edits/position_axes.hpp"
#include "lt/engine/edits/raised_params.hpp"
#include "lt/engine/edits/stacking.hpp"
#include "lt/engine/edits/text_box.hpp"
#include "lt/engine/edits/text_stagger.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {
namespace {

using testing::doc;

const char* const kBadScenes[] = {
    "[]",
    "7",
    "null",
    R"({"tracks": 3, "audioTracks": "x", "ppf": "fast", "bins": 4, "timelines": {}, "media": [1, {"bins": 3}]})",
    R"({"tracks": [1, {"clips": 5}, {"id": "t", "clips": [1, "x", {"id": "c", "duration": "long", "left": [],
        "properties": [], "containers": [], "textProps": 3, "tracks": {}, "raisedUp": {}, "paramLinks": 2,
        "objectType": "text", "nestedTimelineId": "n", "faceOverrides": 1, "maskTargets": 3, "keyGroups": "k"}]}]})",
    R"({"ppf": 1, "tracks": [{"id": "t", "clips": [{"id": "c", "objectType": "group", "duration": 5,
        "properties": {"center": 3, "tr.p.position": {"keyframes": 4, "static": "x"}, "size": {"static": 2}},
        "containers": {"transform": {"entries": [{"id": "p", "cap": 3}, 4]}, "effects": {"entries": {}},
                       "source": 5},
        "tracks": [{"id": "in", "clips": [{"id": "m", "left": "x", "properties": {"center": []}}]}, 3],
        "textProps": null, "parentId": 4}]}], "audioTracks": [{"id": "a", "clips": [{"id": "s"}]}]})",
};

TEST(BadInput, NoEditThrowsOnDocumentsOfTheWrongShape) {
  for (const char* text : kBadScenes) {
    SCOPED_TRACE(text);
    Json scene = doc(text);
    EXPECT_NO_THROW({
      (void)split_clip(scene, "c", 2);
      (void)set_clip_property(scene, "c", "center", 1, doc("[1, 2]"));
      (void)set_clip_property(scene, "c", "centerX", 1, Json(0.5));
      (void)add_clip_property(scene, "c", "k", Json(1));
      (void)set_property_keyframe(scene, "c", "center", 3, Json(1));
      (void)set_keyframe_member(scene, "c", "center", 3, "leave", Json(1));
      (void)set_override_keyframe(scene, "c", "k", 1, Json(1), doc(R"({"keyframes": []})"));
      (void)sorted_property_keyframes(scene, "c", "center");
      (void)remove_baked_keyframes_between(scene, "c", "center", 0, 9);
      (void)unlink_position_axes(scene, "c", "center");
      (void)link_position_axes(scene, "c", "center", true);
      (void)add_effect_entry(scene, "c", "blur", {{"size", Json(2)}});
      (void)move_effect_entry(scene, "c", "e", 1);
      (void)set_param_promoted(scene, "c", "fx.e.size", true, Json(1));
      (void)remove_effect_entry(scene, "c", "e");
      (void)set_stagger_param(scene, "c", "by", Json("line"));
      (void)add_text_stagger(scene, "c");
      (void)remove_text_stagger(scene, "c");
      (void)set_text_box_mode(scene, "c", true, 1, 1);
      (void)set_text_font_family(scene, "c", "A", "B");
      (void)set_param_raised(scene, "c", "k", true);
      (void)set_clip_parent(scene, "c", std::string("m"));
      (void)set_clip_label(scene, "c", "Name");
      (void)ungroup_clip(scene, "c");
      (void)stack_clips(scene, {"c", "s"}, "front");
      (void)absorb_scale(scene, "c");
      (void)absorb_scale(scene, "m");
      (void)create_object_clip(scene, "t", NewObjectKind::text, {}, std::string("x"));
      (void)create_object_clip(scene, "in", NewObjectKind::star, {});
      (void)set_scene_format(scene, 100, 100, 30);
      (void)set_comp_duration(scene, 10);
      (void)set_in_mark(scene, 3);
      (void)set_out_mark(scene, 1);
      (void)clear_work_area(scene);
      (void)remove_bin(scene, "b");
      (void)rename_bin(scene, "b", "x");
      (void)media_bins(scene, "m");
      (void)seed_document_defaults(scene);
      (void)migrate_entry_ids(scene);
      (void)read_scene_model(scene);
      (void)delete_clip(scene, "c");
      (void)remove_track(scene, "t");
      EditHistory history = history_new();
      push_history_snapshot(history, scene);
      (void)read_history_snapshot(write_history_snapshot(history));
    });
  }
}

}  // namespace
}  // namespace lt::engine
