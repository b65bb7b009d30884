#pragma once
// Moving clips in time and between tracks and scopes, and trimming one edge of a clip.
//
// relocate_clip to track B at left 40 (never cuts):
//   A: |-- c1 --|-- moved --|-- c3 --|        A: |-- c1 --|-- c3 --|        (c3 moves down one place)
//   B: |---- b1 ----|                   →     B: |---- b1 ----|  |-- moved --|   (appended last)
// move_clip_to_track clears the destination span first, so b1 would be trimmed instead of refusing.
//
// set_clip_length, clip at frame 100, 20 frames, sourceIn 10:
//   start edge to 80  →  left 90, duration 30, sourceIn 0   (only 10 frames of source before it)
//   end edge to 150, limited to a 40-frame source  →  duration 30
//
// Edge cases: an audio clip never lands on a video track nor the reverse; a clip is never moved into
// its own nested tracks; the overwrite move cuts nothing when the move itself would be refused (it
// works on a copy and keeps it only when the clip moved); a locked track enclosing the clip blocks
// a trim as well as a move; every refusal leaves the scene as it was.
#include <optional>
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

enum class ClipEdge : std::uint8_t { start, end };

// Moves the clip to `new_left` pixels, onto the named track when given (else its own track).
[[nodiscard]] EditOutcome relocate_clip(Json& scene, std::string_view clip_id, double new_left,
                                        const std::optional<std::string>& track_id);
// The overwrite move: clears the destination span (never cutting the clip itself), then relocates.
[[nodiscard]] EditOutcome move_clip_to_track(Json& scene, std::string_view clip_id, double new_left,
                                             const std::optional<std::string>& track_id);
// Moves one edge to the frame (rounded, halves away from zero); with `limit_to_source` the clip
// never shows past the source's `source_frames`.
[[nodiscard]] EditOutcome set_clip_length(Json& scene, std::string_view clip_id, ClipEdge edge, double target_frame,
                                          bool limit_to_source, double source_frames);

}  // namespace lt::engine
