#pragma once
// Document edits: tracks and stacking. Each section below is one group of operations.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
// Stacking objects by moving the tracks that hold them: within one editing level a track higher in
// `tracks` is drawn further to the front.
//
//   tracks A B C (bottom to top), A selected:
//     raise → B A C     front → B C A     lower / back → already there
//   A and B selected, raise → C A B;  A and C selected, raise → B A C (C already on top)
//
// Edge cases: every selected object must be alone on its track and all must share one level; a
// locked track never moves, so nothing may cross it; audio has no visual order.
namespace lt::engine {

// `direction` is "raise", "lower", "front" or "back".
[[nodiscard]] EditOutcome stack_clips(Json& scene, const std::vector<std::string>& clip_ids,
                                      std::string_view direction);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Dropping a layer directly above or below another by moving the dragged object's whole video
// track within the level both objects share (index 0 is the bottom of the stack).
//
//   tracks A B C (bottom to top), one object each:
//     C's object below A's  →  C A B        A's above B's  →  B A C        A's above C's  →  B C A
//
// Edge cases: the dragged track must hold exactly one clip (the target's may hold many); a locked
// track may not change its index; objects at different levels or on audio tracks are refused.
namespace lt::engine {

[[nodiscard]] EditOutcome stack_layer(Json& scene, std::string_view dragged_id, std::string_view target_id, bool above);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// One setting of a track (height, lock, enabled) or one flag of a clip (hidden, merged lanes), and
// the pass that gives compositions without a length the length of their content.
//
//   video tracks [T0 T1 T2]: set_track_locked(video, 1, true)  →  T1 {"locked": true}
//   set_track_height(video, 1, 1.0)                             →  T1's `height` removed (1 is the default)
//
// Edge cases: heights within 0.0001 count as equal and are stored to 4 decimals; unlocking writes
// `locked` false rather than removing it; a flag that is not a boolean reads as its default; merged
// lane groups of fewer than two names are dropped, and no group left removes `laneMerges`.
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
