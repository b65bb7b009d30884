#pragma once
// Document edits: keyframes. Each section below is one group of operations.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/animation/simplify.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

// ------------------------------------------------------------------------------------------------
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
namespace lt::engine {

// The handles of a named easing (exact name); the Linear handles for any other text.
[[nodiscard]] EaseCurve named_easing_handles(std::string_view name);

// Puts a copy of the value at the frame; a new key without an easing splits the segment it lands in.
void put_keyframe_value(Json& keyframes, double frame, const Json& value, const std::optional<std::string>& easing);

[[nodiscard]] EditOutcome set_property_keyframe(Json& scene, std::string_view clip_id, std::string_view name,
                                                double frame, const Json& value,
                                                const std::optional<std::string>& easing = std::nullopt);
// Keys an override of a comp instance, starting it from `starting_value` when it has no keys list.
[[nodiscard]] EditOutcome set_override_keyframe(Json& scene, std::string_view clip_id, std::string_view override_key,
                                                double frame, const Json& value, const Json& starting_value);
// Sets (with a value) or removes (without) one member of the key on the rounded frame.
[[nodiscard]] EditOutcome set_keyframe_member(Json& scene, std::string_view clip_id, std::string_view name,
                                              double frame, std::string_view member, const std::optional<Json>& value);
// Copies of the property's keys sorted by frame; empty when there is nothing to list.
[[nodiscard]] Json sorted_property_keyframes(const Json& scene, std::string_view clip_id, std::string_view name);
// Removes the baked keys strictly between the frames; answers how many.
std::size_t remove_baked_keyframes_between(Json& scene, std::string_view clip_id, std::string_view name, double from,
                                           double to);

// floor(frame + 0.5): keying rounds halves upward.
[[nodiscard]] double keying_frame(double frame);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Keyframes of one property of one clip: put, remove (also on a comp instance's override), move in
// time, and set a key's easing, Bezier handles or corner flag; plus small queries.
//
//   keys    0 ──── 10 "Ease in" ──── 20 "Ease out"
//   remove 10:      0 ─────────────── 20 "S-curve"     (the two curves join on the next key)
//   move [(10, 15), (20, 25)]:  0 ──── 15 ──── 25       (each key keeps its easing and handles)
//
// Edge cases: put and the setters round the frame half up (2.5 → 3) while remove matches the frame
// as given; two keys on one frame are both removed; an emptied list stays as []; moves that make
// keys meet or pass, or go below frame 0, are refused; key-group spans follow moved keys; an
// override emptied of keys turns back into its static value, or goes when that equals the comp's.
namespace lt::engine {

// Puts the keyframe object (its `frame` set to the rounded frame), replacing a key on that frame whole.
[[nodiscard]] EditOutcome put_keyframe(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                       Json keyframe);
[[nodiscard]] EditOutcome remove_keyframe_at(Json& scene, std::string_view clip_id, std::string_view name,
                                             double frame);
// `comp_value`: the composition's own value of the parameter, if known.
[[nodiscard]] EditOutcome remove_override_keyframe_at(Json& scene, std::string_view clip_id,
                                                      std::string_view override_key, double frame,
                                                      const std::optional<Json>& comp_value);
[[nodiscard]] EditOutcome move_keyframes(Json& scene, std::string_view clip_id, std::string_view name,
                                         const std::vector<std::pair<double, double>>& moves);
// Clamps x to 0..1 and y to -1.5..2.5 and makes the key "Custom".
[[nodiscard]] EditOutcome set_keyframe_handles(Json& scene, std::string_view clip_id, std::string_view name,
                                               double frame, const EaseCurve& handles);
// Without handles the key's `customEase` goes.
[[nodiscard]] EditOutcome set_keyframe_easing(Json& scene, std::string_view clip_id, std::string_view name,
                                              double frame, std::string_view easing,
                                              const std::optional<EaseCurve>& handles);
[[nodiscard]] EditOutcome set_keyframe_corner(Json& scene, std::string_view clip_id, std::string_view name,
                                              double frame, bool corner);
// A copy of the keys under the exact key; [] when there are none.
[[nodiscard]] Json property_keyframes_copy(const Json& clip, std::string_view key);
// The property's `keyframes` is a list (an empty one counts).
[[nodiscard]] bool has_keyframe_list(const Json& property);

}  // namespace lt::engine

// ------------------------------------------------------------------------------------------------
// Key groups (a clip's `keyGroups`): keys of one clip tied together per property span so they move
// as one block; and thinning a run of keys within a tolerance.
//
//   position keys  5   10   15   21          group span 10..20 holds 10 and 15
//   move by -15:   the key at 5 stops it at -4  →  keys 5  6  11  21, span 6..16
//
// Edge cases: a new span that touches another group's span on that property is refused; a group's
// move is rounded half up and bounded by the clip's start and length, outside keys and other
// groups; groups with no key left are pruned; regrouping dissolves the groups the new spans touch.
// Simplifying refuses curved motion paths and runs of fewer than three keys; the list is always
// left sorted by frame, also when the simplifier removes nothing.
namespace lt::engine {

using SelectedKeys = std::vector<std::pair<std::string, double>>;  // (property name, frame)

// Done with the new group's id.
[[nodiscard]] EditOutcome group_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection,
                                          std::size_t fewest);
[[nodiscard]] EditOutcome group_keyframes_two_or_more(Json& scene, std::string_view clip_id,
                                                      const SelectedKeys& selection);
// Done with the new group's id; `names` lists the groups dissolved first.
[[nodiscard]] EditOutcome regroup_keyframes(Json& scene, std::string_view clip_id, const SelectedKeys& selection,
                                            std::size_t fewest);
// The whole frames moved (0 when nothing moved).
double move_key_group(Json& scene, std::string_view clip_id, std::string_view group_id, double offset);
bool remove_key_group(Json& scene, std::string_view clip_id, std::string_view group_id);
// Removes the groups that hold no key; answers how many.
std::size_t prune_key_groups(Json& scene, std::string_view clip_id);
// (span property, frame) of every key the group holds.
[[nodiscard]] std::vector<std::pair<std::string, double>> keys_in_key_group(const Json& scene, std::string_view clip_id,
                                                                            std::string_view group_id);

struct SimplifyOutcome {
  EditOutcome outcome;
  std::string simplifier_message;  // the simplifier's own refusal, when it removed nothing
  SimplifyReport report;           // kept keys left out
  [[nodiscard]] std::string_view message() const {
    return simplifier_message.empty() ? outcome.message : std::string_view(simplifier_message);
  }
};
// Thins the keys in [first, last] (each bound optional).
[[nodiscard]] SimplifyOutcome simplify_property_keys(Json& scene, std::string_view clip_id, std::string_view name,
                                                     std::optional<double> first, std::optional<double> last,
                                                     SimplifyTolerance tolerance);

}  // namespace lt::engine
