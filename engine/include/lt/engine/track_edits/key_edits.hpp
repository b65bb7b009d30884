#pragma once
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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Puts the keyframe object (its `frame` set to the rounded frame), replacing a key on that frame whole.
[[nodiscard]] EditOutcome put_keyframe(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                       Json keyframe);
[[nodiscard]] EditOutcome remove_keyframe_at(Json& scene, std::string_view clip_id, std::string_view name, double frame);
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
[[nodiscard]] EditOutcome set_keyframe_easing(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                              std::string_view easing, const std::optional<EaseCurve>& handles);
[[nodiscard]] EditOutcome set_keyframe_corner(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                              bool corner);
// A copy of the keys under the exact key; [] when there are none.
[[nodiscard]] Json property_keyframes_copy(const Json& clip, std::string_view key);
// The property's `keyframes` is a list (an empty one counts).
[[nodiscard]] bool has_keyframe_list(const Json& property);

}  // namespace lt::engine
