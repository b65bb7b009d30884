#pragma once
// Document edits: grouping and parenting. Each section below is one group of operations.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// How clips relate without moving in time: parenting, labels, and dissolving a group.
//
// ungroup_clip (ppf 1), group at left 100 on track 0 holding one track with clips at 0 and 50:
//   before   track 0: |G: [a 0..30] [b 50..80]|          after   track 0: [a 100..130] [b 150..180]
// A group track whose clips would overlap what the target track holds lands on a new track
// inserted just above; later group tracks stack above the previous target.
//
// Edge cases: parenting refuses a missing parent, the clip itself and any loop; ungrouping refuses
// (naming what would be lost) a group whose transform is not the identity or that carries effects,
// opacity, a blend mode, keyframes, trimming or sound; a nested timeline is a reference, not a group;
// a scope holding a track that is not an object refuses before the group is taken out.
namespace lt::engine {

// With a parent id sets `parentId`; without one clears it.
[[nodiscard]] EditOutcome set_clip_parent(Json& scene, std::string_view clip_id,
                                          const std::optional<std::string>& parent_id);
// Trims the label; an empty label removes it (the clip shows its default name).
[[nodiscard]] EditOutcome set_clip_label(Json& scene, std::string_view clip_id, std::string_view label);

// When done, `names` holds the ids of the clips moved out of the group, in placing order.
[[nodiscard]] EditOutcome ungroup_clip(Json& scene, std::string_view clip_id);

// Grouping as the user asks for it from a selection: the members' tracks keep their order inside
// the group. Answers what grouping answers, the ids of the objects in between included.
[[nodiscard]] EditOutcome group_clips_default_order(Json& scene, const std::vector<std::string>& member_ids,
                                                    Json group_template, bool absorb);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Turning selected clips of one level into a group clip with tracks of its own, and the repair
// passes run over a whole document when a project is opened.
//
//   track 0: |-- a --|  |-- x --|  |-- b --|        group a and b (absorb on) on track 0:
//   track 2:       |-- c --|                   →    track 0: |====== Group 4 ======|
//                                                   inside:  V1 [a x b]  V2 [c]   (lefts from the group's start)
//
// Edge cases: an unselected clip between selected ones on the landing track refuses (and names it)
// unless absorbing; clips of other tracks never block; members must share one level and be video
// clips; an explicit order needs one member per source track and puts the group's tracks in that
// order, while the group still lands on the lowest source track; mask targets naming a source
// track follow its clips into the group; every refusal comes before anything is written.
namespace lt::engine {

// Done with the group's id; refused "objects lie between the ones you selected" with their ids in `names`.
[[nodiscard]] EditOutcome group_clips(Json& scene, const std::vector<std::string>& member_ids, Json group_template,
                                      bool absorb, const std::optional<std::vector<std::string>>& explicit_order);

// Sound levels for the media clips of a scene, a scene holder, or every composition of a project.
std::size_t add_audio_levels_in_document(Json& document);
// Moves stroke soft edges to the fill on every clip at any depth; answers how many clips changed.
std::size_t repair_soft_edges(Json& value);

}  // namespace lt::engine
