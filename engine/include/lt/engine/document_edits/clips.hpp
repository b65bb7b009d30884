#pragma once
// Document edits: clips. Each section below is one group of operations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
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
namespace lt::engine {

// Cuts the clip at the frame (rounded, halves away from zero); answers the right piece's id.
[[nodiscard]] EditOutcome split_clip(Json& scene, std::string_view clip_id, double frame);
// Removes the clip and every transition other clips held with it.
[[nodiscard]] EditOutcome delete_clip(Json& scene, std::string_view clip_id);
// Removes an empty track of the scene itself (video tracks first, then audio tracks).
[[nodiscard]] EditOutcome remove_track(Json& scene, std::string_view track_id);

// True when a clip of the track other than the excluded one overlaps [left, left + length × ppf).
[[nodiscard]] bool track_span_taken(const Json& track, std::string_view excluded_id, double left, double length,
                                    double ppf);
// None without a track; true when no clip of the list overlaps a clip of the track.
[[nodiscard]] std::optional<bool> clips_fit_on_track(const Json* track, const std::vector<const Json*>& clips,
                                                     double ppf);
// Sets the clip's sorted, unique `avLinks` (removing it for an empty list); false when not found.
[[nodiscard]] bool set_av_links(Json& scene, std::string_view clip_id, std::vector<std::string> ids);

// The scene's ppf when it is a number above 0, else 1.
[[nodiscard]] double scene_ppf(const Json& scene);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Setting one parameter of a clip: its static value, or a key at the frame when the property is
// already animated. Understands the position pair and its axes, and keeps a text's `textProps` box
// size and mode in step with its layout parameters.
//
//   linked position:   center [x, y]            set "centerX" 0.3  →  [0.3, y]
//   split position:    centerX x, centerY y     set "center" [a, b] →  centerX a, centerY b
//
// Edge cases: an integer static and the same value as a float differ (the stored form counts);
// an axis within 1e-12 of the value is "already that"; a box size follows into `textProps`
// clamped to 0.01..4 while the layout parameter keeps the value as given.
namespace lt::engine {

[[nodiscard]] EditOutcome set_clip_property(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                            const Json& value);
// Adds a property the clip does not have yet, under the key as given.
[[nodiscard]] EditOutcome add_clip_property(Json& scene, std::string_view clip_id, std::string_view key,
                                            const Json& value);
// Writes the number as the static of the name's key and of the name itself where stored, and, for
// scaleX/scaleY kept inside the scale pair, into that pair's component.
void set_static_number(Json& clip, std::string_view name, double number);
// The first two numbers of the stored pair ("center" or "anchor"); (0.5, 0.5) or (0, 0) when none.
[[nodiscard]] std::pair<double, double> static_pair(const Json& clip, std::string_view name);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// The one place new object clips are born: the whole clip (members, three containers with their
// entries, a stored default for every parameter) placed on the named track over the span it takes.
//
//   track before:   |------ A ------|
//   new clip at        [===== new =====]
//   track after:    |-A-|                    [new] appended last; A trimmed by clear_span
//
// Edge cases: a ppf of 0 or below refuses; a missing or non-number ppf counts as 1; a duration
// below 1 becomes 1; a text of white space only is named "Meow Meow"; the track may be an audio
// track or one inside a group; a locked target track refuses; a placement that is not finite
// refuses before anything is written; a piece cut off a clip takes an id no clip of the scene holds.
namespace lt::engine {

enum class NewObjectKind : std::uint8_t {
  rectangle = 0,
  ellipse = 1,
  polygon = 2,
  star = 3,
  text = 4,
  adjustment = 5,
  background = 6,
  solid = 7,
  null = 8,
};

struct NewObjectPlacement {
  double x = 0.5;  // centre, in the composition's normalised units
  double y = 0.5;
  double width = 0;  // shapes, backgrounds and solids only
  double height = 0;
  double start_frame = 0;
  double duration = 1;
};

[[nodiscard]] EditOutcome create_object_clip(Json& scene, std::string_view track_id, NewObjectKind kind,
                                             const NewObjectPlacement& placement,
                                             const std::optional<std::string>& text = std::nullopt);

// The clip object create_object_clip places, built for a given id (no document is touched).
[[nodiscard]] Json build_object_clip(const std::string& clip_id, NewObjectKind kind,
                                     const NewObjectPlacement& placement, const std::optional<std::string>& text,
                                     double ppf);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Folding an object's scale into what it draws (its width and height, path points, font size or
// the objects inside it) and resetting the transform scale to 1, so the object looks the same.
//
//   before:  rectangle 200 × 100, size 2           after:  rectangle 400 × 200, size 1
//   before:  text 40, size 2, scaleY 3            after:  text 80, size 1, scaleX 1, scaleY 3
//
// Edge cases: media refuses before anything else is read; an animated scale, a scale already at 1
// and a zero scale refuse (each within 1e-9); a container that is rotated and scaled unevenly
// refuses; a non-zero anchor keeps its point in place by moving the centre.
namespace lt::engine {

[[nodiscard]] EditOutcome absorb_scale(Json& scene, std::string_view clip_id);

// The kind-specific halves; the clip is reached by its path, sx and sy are its effective scale.
[[nodiscard]] EditOutcome absorb_scale_into_size(Json& scene, const ClipPath& path, double sx, double sy);
[[nodiscard]] EditOutcome absorb_scale_into_text(Json& scene, const ClipPath& path, double sx, double sy);
[[nodiscard]] EditOutcome absorb_scale_into_container(Json& scene, const ClipPath& path, double sx, double sy);

// ".scale", ".position", ".anchor", ".rotation", ".opacity" for size, center, anchor, angle, blend.
[[nodiscard]] std::optional<std::string_view> placement_key_suffix(std::string_view short_name);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Splitting a clip's position pair into two axis properties, and joining them back, carrying the
// static values and every key so the clip keeps moving as it did.
//
//   linked:   position [x, y] keys k1 k2 k3
//   unlink:   positionX x keys k1 k2 k3 · positionY y keys k1 k2 k3 · position keeps its static, no keys
//   link:     positionX / positionY removed · position [x, y] keys on the leading axis' frames
//
// Edge cases: a curved pair segment gains extra axis keys so x and y still follow the curve; axes
// keyed on different frames (or integer against float frames) are merged key by key; a static that
// is not a number links as 0.5.
namespace lt::engine {

[[nodiscard]] EditOutcome unlink_position_axes(Json& scene, std::string_view clip_id, std::string_view name);
// `y_leads`: the command's axis argument was "y" (or "1").
[[nodiscard]] EditOutcome link_position_axes(Json& scene, std::string_view clip_id, std::string_view name,
                                             bool y_leads);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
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

// ------------------------------------------------------------------------------------------------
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
[[nodiscard]] EditOutcome push_new_track(Json& scope);
// Appends {"id": "track_a<n>", "enabled": true, "clips": []} to the scene's `audioTracks`.
[[nodiscard]] EditOutcome push_new_audio_track(Json& scene);
// Inserts a new video track directly above the scene's own track with that id.
[[nodiscard]] std::optional<std::string> insert_track_beside(Json& scene, std::string_view track_id);
// Gives the clip a fresh id (and fresh ids to everything inside it), clears its span on the track
// and appends it there.
[[nodiscard]] EditOutcome insert_clip_on_track(Json& scene, Json clip, std::string_view track_id, double left);
// Inserts a copy of the clip on the track at the left.
[[nodiscard]] EditOutcome duplicate_clip(Json& scene, std::string_view clip_id, std::string_view track_id, double left);
// Appends a clip showing the composition to one of the scene's own video tracks (no collision test:
// callers test the track first).
[[nodiscard]] EditOutcome place_nested_comp_clip(Json& scene, std::string_view track_id,
                                                 std::string_view composition_id, std::string_view text, double left,
                                                 double duration);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// The tracks of a composition as one instance of it shows them: the instance's overrides (path
// "clip_4/clip_7/<property key>" → value) replace the typed properties of the clips they name.
//
//   override  inst_2/clip_9/src.C.content = "Hi"   (inst_2 is itself an instance)
//   → not applied here: inst_2's own overrides gain clip_9/src.C.content = "Hi"
//
// Edge cases: a path without "/" or whose first id names no clip changes nothing (the others still
// apply); an object value with a `keyframes` list is read as a property, any other value becomes
// a static; text content, font family and style also set the clip's typed text fields.
namespace lt::engine {

using InstanceOverrides = std::vector<std::pair<std::string, Json>>;

// A changed copy of the tracks; none when there is nothing to apply.
[[nodiscard]] std::optional<std::vector<TrackModel>> apply_instance_overrides(const std::vector<TrackModel>& tracks,
                                                                              const InstanceOverrides& overrides);

}  // namespace lt::engine
