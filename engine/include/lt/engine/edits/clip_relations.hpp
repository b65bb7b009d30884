#pragma once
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/engine/track_edits/sentence_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// With a parent id sets `parentId`; without one clears it.
[[nodiscard]] EditOutcome set_clip_parent(Json& scene, std::string_view clip_id,
                                          const std::optional<std::string>& parent_id);
// Trims the label; an empty label removes it (the clip shows its default name).
[[nodiscard]] EditOutcome set_clip_label(Json& scene, std::string_view clip_id, std::string_view label);

struct UngroupOutcome {
  EditOutcome outcome;
  std::vector<std::string> moved_ids;  // the clips moved out of the group, in placing order
};
[[nodiscard]] UngroupOutcome ungroup_clip(Json& scene, std::string_view clip_id);

// Grouping as the user asks for it from a selection: the members' tracks keep their order inside
// the group. Answers what grouping answers, the ids of the objects in between included.
[[nodiscard]] SentenceOutcome group_clips_default_order(Json& scene, const std::vector<std::string>& member_ids,
                                                        Json group_template, bool absorb);

}  // namespace lt::engine
