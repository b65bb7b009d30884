#pragma once
// One setting of a track (height, lock, enabled) or one flag of a clip (hidden, merged lanes), and
// the pass that gives compositions without a length the length of their content.
//
//   video tracks [T0 T1 T2]: set_track_locked(video, 1, true)  →  T1 {"locked": true}
//   set_track_height(video, 1, 1.0)                             →  T1's `height` removed (1 is the default)
//
// Edge cases: heights within 0.0001 count as equal and are stored to 4 decimals; unlocking writes
// `locked` false rather than removing it; a flag that is not a boolean reads as its default; merged
// lane groups of fewer than two names are dropped, and no group left removes `laneMerges`.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome set_track_height(Json& scene, bool audio, std::size_t track_index, double height);
[[nodiscard]] EditOutcome set_track_locked(Json& scene, bool audio, std::size_t track_index, bool locked);
[[nodiscard]] EditOutcome set_track_enabled(Json& scene, bool audio, std::size_t track_index, bool enabled);
[[nodiscard]] EditOutcome set_clip_visible(Json& scene, std::string_view clip_id, bool visible);
// False when the clip cannot be reached; no lock test.
[[nodiscard]] bool set_lane_merges(Json& scene, std::string_view clip_id,
                                   const std::vector<std::vector<std::string>>& groups);
// Writes max(ceil(content end), 1) as the duration of each composition without a positive one;
// answers how many were written.
std::size_t fit_comp_durations(Json& project);

}  // namespace lt::engine
