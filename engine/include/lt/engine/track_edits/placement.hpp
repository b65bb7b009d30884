#pragma once
// Where clips sit in time on tracks: free spans, choosing or adding a track, inserting a clip,
// duplicating one, and placing a composition as a clip.
//
// insert_clip_on_track at left 30 (ppf 1), new clip 20 frames long:
//   before   |------------ A [0, 100) ------------|
//   after    |-- A [0,30) --|== new [30,50) ==|-- A' [50,100) --|   A' appended, new appended last
// A' takes a clip id no clip of the scene holds, so a cut never produces a colliding id.
//
// Edge cases: spans that only touch do not collide; only the top video track is ever offered as
// free (a lower free track is not looked for); the audio finder offers the last audio track even
// when it is locked; every check of an insertion runs before anything is written, so a refusal
// leaves even `clipCounter` as it was.
#include <optional>
#include <string>
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// True when the track exists anywhere in the scene, is not locked and [left, left + length × ppf) is free.
[[nodiscard]] bool track_has_room(const Json& scene, std::string_view track_id, double left, double length);
// The scene's top video track when free for the span, else a new track appended on top.
[[nodiscard]] std::optional<std::string> find_free_track(Json& scene, double left, double length);
// The same within a scope (the scene or a group clip).
[[nodiscard]] std::optional<std::string> free_track_for_span(Json& scope, double ppf, double left, double length);
// The scene's last audio track when free for the span (its lock is not tested), else a new one.
[[nodiscard]] std::optional<std::string> find_free_audio_track(Json& scene, double left, double length);
// Appends {"id": "track_v<n>", "enabled": true, "clips": []} to the scope's `tracks`.
[[nodiscard]] EditOutcomeWithId push_new_track(Json& scope);
// Appends {"id": "track_a<n>", "enabled": true, "clips": []} to the scene's `audioTracks`.
[[nodiscard]] EditOutcomeWithId push_new_audio_track(Json& scene);
// Inserts a new video track directly above the scene's own track with that id.
[[nodiscard]] std::optional<std::string> insert_track_beside(Json& scene, std::string_view track_id);
// Gives the clip a fresh id (and fresh ids to everything inside it), clears its span on the track
// and appends it there.
[[nodiscard]] EditOutcomeWithId insert_clip_on_track(Json& scene, Json clip, std::string_view track_id, double left);
// Inserts a copy of the clip on the track at the left.
[[nodiscard]] EditOutcomeWithId duplicate_clip(Json& scene, std::string_view clip_id, std::string_view track_id,
                                               double left);
// Appends a clip showing the composition to one of the scene's own video tracks (no collision test:
// callers test the track first).
[[nodiscard]] EditOutcomeWithId place_nested_comp_clip(Json& scene, std::string_view track_id,
                                                       std::string_view composition_id, std::string_view text,
                                                       double left, double duration);

}  // namespace lt::engine
