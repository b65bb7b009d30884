#pragma once
// Timeline edits that change what a track holds: the blade, deleting a clip, removing a track, and
// the span tests used to place clips.
//
// split_clip at frame 14 (ppf 2):
//   before   |---- clip_5 [10, 20) sourceIn 5 -----|
//   after    |-- clip_5 [10, 14) --|-- clip_5_b [14, 20) sourceIn 9 --|   clip_5_b appended last
// The left piece keeps its transitionIn only, the right piece takes the transitionOut only, so no
// transition is ever held twice; a clip whose transitionIn named the cut clip at that cut now names
// the right piece.
//
// Edge cases: a cut on the first frame or on the frame after the last is refused; a cut that is
// not a finite number is refused; keyframed properties whose keys surround the cut gain a key
// there on both pieces; a clip on a locked track, or inside a group on one, is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Cuts the clip at the frame (rounded, halves away from zero); answers the right piece's id.
[[nodiscard]] EditOutcomeWithId split_clip(Json& scene, std::string_view clip_id, double frame);
// Removes the clip and every transition other clips held with it.
[[nodiscard]] EditOutcome delete_clip(Json& scene, std::string_view clip_id);
// Removes an empty track of the scene itself (video tracks first, then audio tracks).
[[nodiscard]] EditOutcome remove_track(Json& scene, std::string_view track_id);

// True when a clip of the track other than the excluded one overlaps [left, left + length × ppf).
[[nodiscard]] bool track_span_taken(const Json& track, std::string_view excluded_id, double left, double length,
                                    double ppf);
// None without a track; true when no clip of the list overlaps a clip of the track.
[[nodiscard]] std::optional<bool> clips_fit_on_track(const Json* track, const std::vector<const Json*>& clips, double ppf);
// Sets the clip's sorted, unique `avLinks` (removing it for an empty list); false when not found.
[[nodiscard]] bool set_av_links(Json& scene, std::string_view clip_id, std::vector<std::string> ids);

// The scene's ppf when it is a number above 0, else 1.
[[nodiscard]] double scene_ppf(const Json& scene);

}  // namespace lt::engine
