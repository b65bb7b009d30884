#pragma once
// Keeping a property's timing when keys are inserted into, or removed from, the middle of it.
//
//   keys:     A ─────────── C            split at B (a < b < c):
//   after:    A ──── B ──── C            B and C get the two halves of C's old curve
//
// Curves are written by the naming rule: a curve within 1e-9 of a named easing is written by its
// name (without `customEase`), any other as "Custom" with `customEase`.
#include <optional>
#include <string_view>

#include "lt/engine/animation/easing.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// The named easing whose handles are within 1e-9 of the curve, in table order.
[[nodiscard]] std::optional<std::string_view> named_easing_for(const EaseCurve& curve);
// Writes the curve to the key as a named easing or as "Custom".
void write_ease_curve(Json& key, const EaseCurve& curve);

// After a key was inserted at n between two others: cuts the old curve (from key n + 1) into the
// two new segments, and the motion path with them; a "Hold" segment makes the new key "Hold" too.
void split_segment_easing(Json& keyframes, std::size_t n);
// After a key was inserted at n on the motion path between n - 1 and n + 1, at eased progress p:
// when that span is curved and key n's value lies on the curve there (within 1e-6), cuts the curve
// in two so the path keeps its shape, and key n moves along it as key n + 1 did (uniform and
// aspect). A key off the path, or a straight span, is left alone.
void split_spatial_tangents(Json& keyframes, std::size_t n, double p);
// Before the key at n (between two others) is removed: joins its curve into key n + 1.
void merge_segment_easing(Json& keyframes, std::size_t n);
// Keys every animated property below the value (not entering tracks) at the frame when its keys
// surround the frame, so both halves of a cut keep the same motion.
void add_keys_at_frame(Json& value, double frame);

}  // namespace lt::engine
