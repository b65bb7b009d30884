#pragma once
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
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/track_edits/sentence_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Done with the group's id; refused "objects lie between the ones you selected" with their ids in `names`.
[[nodiscard]] SentenceOutcome group_clips(Json& scene, const std::vector<std::string>& member_ids, Json group_template,
                                          bool absorb, const std::optional<std::vector<std::string>>& explicit_order);

// Sound levels for the media clips of a scene, a scene holder, or every composition of a project.
std::size_t add_audio_levels_in_document(Json& document);
// Moves stroke soft edges to the fill on every clip at any depth; answers how many clips changed.
std::size_t repair_soft_edges(Json& value);

}  // namespace lt::engine
