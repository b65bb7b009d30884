#pragma once
// Keys of an animated property: the named easings, putting keys into a list, keying a clip
// property or a comp instance's override at a frame, setting one member of a key, reading a
// property's keys in frame order and removing baked keys.
//
//   keys before:   10 ─────────────── 20 "Ease in"
//   put 15:        10 ──── 15 ─────── 20              the old curve is cut in two at 15
//   put 5:          5 ── 10 ───────── 20              10 becomes "S-curve" (a new segment)
//
// Edge cases: a key's easing shapes the segment that arrives at it; keying rounds the frame halves
// upward (floor of frame + 0.5); a key already on the frame takes the new value and keeps its other
// members; a "Hold" segment makes an inserted key "Hold" too; "centerX" of a linked position is not
// a stored property; a split centre keys both axes.
#include <optional>
#include <string>
#include <string_view>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The handles of a named easing (exact name); the Linear handles for any other text.
[[nodiscard]] EaseCurve named_easing_handles(std::string_view name);

// Puts a copy of the value at the frame; a new key without an easing splits the segment it lands in.
void put_keyframe(Json& keyframes, double frame, const Json& value, const std::optional<std::string>& easing);

[[nodiscard]] EditOutcome set_property_keyframe(Json& scene, std::string_view clip_id, std::string_view name,
                                                double frame, const Json& value,
                                                const std::optional<std::string>& easing = std::nullopt);
// Keys an override of a comp instance, starting it from `starting_value` when it has no keys list.
[[nodiscard]] EditOutcome set_override_keyframe(Json& scene, std::string_view clip_id, std::string_view override_key,
                                                double frame, const Json& value, const Json& starting_value);
// Sets (with a value) or removes (without) one member of the key on the rounded frame.
[[nodiscard]] EditOutcome set_keyframe_member(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                              std::string_view member, const std::optional<Json>& value);
// Copies of the property's keys sorted by frame; empty when there is nothing to list.
[[nodiscard]] Json sorted_property_keyframes(const Json& scene, std::string_view clip_id, std::string_view name);
// Removes the baked keys strictly between the frames; answers how many.
std::size_t remove_baked_keyframes_between(Json& scene, std::string_view clip_id, std::string_view name, double from,
                                           double to);

// floor(frame + 0.5): keying rounds halves upward.
[[nodiscard]] double keying_frame(double frame);

}  // namespace lt::engine
