#pragma once
// Document edits: links and ports. Each section below is one group of operations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// A clip's relations and flags that do not move it in time: masks and mattes, face labels and
// order, instance overrides, audio-video links, a link's scale, effect entries switched on or off,
// and the soft edge carried from stroke to fill.
//
//   avLinks:  A ─ B ─ C          av_linked_clips(A) = [B, C]; unlink_av_group(A) cuts A ─ B only
//   mask:     set_mask(make, [{V2, [[5,9],[0,2],[2,4]]}])  →  maskTargets [{V2, [[0,4],[5,9]]}]
//
// Edge cases: links stay symmetric and sorted, and a clip without links has no `avLinks`; a mask
// whose ranges are all empty still marks the clip; clearing a clip that is not a mask refuses and
// changes nothing; a face label is trimmed, and a blank one removes the label; override values
// compare by kind (1 and 1.0 differ); an effect entry whose `on` is not a boolean counts as on.
namespace lt::engine {

struct MaskTargetInput {
  std::string track_id;
  std::vector<std::pair<double, double>> ranges;
};
// make: the clip becomes a mask and matte over the targets; otherwise its mask state is cleared.
[[nodiscard]] EditOutcome set_mask(Json& scene, std::string_view clip_id, bool make,
                                   const std::vector<MaskTargetInput>& targets);
[[nodiscard]] EditOutcome set_mask_invert(Json& scene, std::string_view clip_id, bool invert);

// Without a label (or a blank one) the key's label goes.
[[nodiscard]] EditOutcome set_face_label(Json& scene, std::string_view clip_id, std::string_view face_key,
                                         const std::optional<std::string>& label);
[[nodiscard]] EditOutcome move_face_entry(Json& scene, std::string_view clip_id, std::string_view face_key,
                                          std::size_t position);
// With a value the instance uses it; without one it follows the comp again.
[[nodiscard]] EditOutcome set_instance_override(Json& scene, std::string_view clip_id, std::string_view face_key,
                                                const std::optional<Json>& value);

// True when both sides are written (also when already linked).
bool add_av_link(Json& scene, std::string_view a, std::string_view b);
// Every clip reachable through the links, without the clip itself, sorted.
[[nodiscard]] std::vector<std::string> av_linked_clips(const Json& scene, std::string_view clip_id);
bool remove_av_link(Json& scene, std::string_view a, std::string_view b);
// Cuts the clip's own links; answers how many clips were linked to it, directly or not.
std::size_t unlink_av_group(Json& scene, std::string_view clip_id);
// Sets `mul` and `add` of the clip's link into `to`; refusals are link refusal kind names.
[[nodiscard]] EditOutcome add_param_link(Json& scene, std::string_view clip_id, std::string_view to, double mul,
                                         double add);

[[nodiscard]] EditOutcome set_effect_entry_on(Json& scene, std::string_view clip_id, std::string_view entry_id,
                                              bool on);

// Moves the stroke's soft edge onto the fill (the larger one wins); true when the fill changed.
bool move_stroke_soft_edge_to_fill(Json& clip);

}  // namespace lt::engine
