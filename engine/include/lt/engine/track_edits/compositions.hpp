#pragma once
// New, moved and filed bins; added, copied and removed compositions; per-project tool defaults; a
// composition's start frame. (The readable bins are listed by `read_bin_records`.)
//
//   bins:  Bin (bin_1) ─ Bin 2 (bin_3)          create_bin at the top  →  bin_4 "Bin 3"
//   timelines: Intro, Intro copy, Intro copy 2   duplicate Intro         →  "Intro copy 3"
//
// Edge cases: a bin without a text id is invisible (not counted, not a parent); a bin never moves
// inside itself, even through a loop of parents; a composition still placed in another
// composition (inside a group or on an audio track too) is not removed, and the refusal names
// where it is used; a refused tool default leaves `toolDefaults` as it was (no empty object is
// left behind).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/engine/track_edits/sentence_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcomeWithId create_bin(Json& project, const std::optional<std::string>& parent_id);
[[nodiscard]] EditOutcome move_bin(Json& project, std::string_view bin_id, const std::optional<std::string>& parent_id);
[[nodiscard]] EditOutcome move_composition_to_bin(Json& project, std::string_view composition_id,
                                                  const std::optional<std::string>& bin_id);
// Appends {"id": "tl_<n>", "name", "scene"}; none when the project has no `timelines` array.
[[nodiscard]] std::optional<std::string> add_composition(Json& project, std::string_view name, Json scene);
[[nodiscard]] EditOutcomeWithId duplicate_composition(Json& project, std::string_view composition_id);
// Names (else ids) of the other compositions that place the composition on any track, at any depth.
[[nodiscard]] std::vector<std::string> compositions_using(const Json& project, std::string_view composition_id);
// Refused while placed elsewhere: the sentence names the compositions, which `names` lists.
[[nodiscard]] SentenceOutcome remove_composition(Json& project, std::string_view composition_id);
// With a value stores it; without one forgets the key.
[[nodiscard]] EditOutcome set_tool_default(Json& project, std::string_view key, const std::optional<Json>& value);
[[nodiscard]] EditOutcome set_comp_start_frame(Json& scene, double frame);

}  // namespace lt::engine
