#pragma once
// The one sampler of keyframe lists: a property's value at any (fractional) frame.
//
// Order of evaluation: no keys → none (the caller falls back to the static value, then the
// default); at or before the first key / at or after the last key → that key's value; the first
// segment whose keys enclose the frame (binary search when the list is known to be in order); Hold
// (or a value that cannot be blended) keeps the earlier value until the later key's frame;
// otherwise the later key's ease curve gives the eased progress, a curved position span places
// the point on its motion path (spatial.hpp), and numbers, number lists and gradient stop lists
// blend (value_blend.hpp), at the later key's own frame too.
//
// Keys are expected in ascending frame order; the sampler neither sorts nor changes them. Pure:
// any thread may call it at the same time. The arc-length tables of curved spans are kept in a
// per-thread cache, so sampling an unchanged curve again does not rebuild them.
#include <cstdint>
#include <optional>
#include <span>

#include "lt/engine/animation/keyframe.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Whether a property's values are single numbers. The byte values are the "mode" some callers
// pass: 2 is the number mode.
enum class ScalarHint : std::uint8_t { unset = 0, no = 1, yes = 2 };

// Whether a list's frames never decrease. A caller that samples one list at many frames finds it
// once and passes it on, so that each sample binary-searches instead of walking the list. Only the
// answer of `key_order` for the same, unchanged list may be passed as `ascending`.
enum class KeyOrder : std::uint8_t { unknown, ascending };
[[nodiscard]] KeyOrder key_order(std::span<const Json> keys);
[[nodiscard]] KeyOrder key_order(const Json& keys);
[[nodiscard]] KeyOrder key_order(std::span<const Keyframe> keys);

// The value of JSON keyframe objects at a frame; none only for an empty list. A `keys` value that
// is not a list counts as empty.
[[nodiscard]] std::optional<Json> evaluate_property_at(std::span<const Json> keys, double frame,
                                                       ScalarHint scalar = ScalarHint::unset,
                                                       KeyOrder order = KeyOrder::unknown);
[[nodiscard]] std::optional<Json> evaluate_property_at(const Json& keys, double frame,
                                                       ScalarHint scalar = ScalarHint::unset,
                                                       KeyOrder order = KeyOrder::unknown);

// The same for typed keys, with exactly the result their JSON forms would give.
[[nodiscard]] std::optional<Json> sample_keyframes_at(std::span<const Keyframe> keys, double frame,
                                                      ScalarHint scalar = ScalarHint::unset,
                                                      KeyOrder order = KeyOrder::unknown);

// A copy of the value of the key with the greatest frame (the last such key on a tie); null for
// an empty list.
[[nodiscard]] Json latest_keyframe_value(std::span<const Keyframe> keys);

// Numbers match within `tolerance` (at any depth of arrays); everything else must be equal as JSON.
[[nodiscard]] bool json_values_match(const Json& a, const Json& b, double tolerance);

// How far apart two sampled numbers may be and still count as one resting value (the stagger's
// relative rows, where eased values land a hair off their key).
inline constexpr double kRestingTolerance = 1e-9;

// The value a property holds over the frames [first, last]: with no keys the static value; else
// the first value of the longest run of whole-frame samples matching within `tolerance` (the later
// run on a tie) when that run is longer than one frame, otherwise the latest key's value. A span of
// more than a million frames, or one that is not finite, is not walked: the latest key's value.
[[nodiscard]] std::optional<Json> prevailing_value(std::span<const Keyframe> keys,
                                                   const std::optional<Json>& static_value, double first, double last,
                                                   double tolerance);

}  // namespace lt::engine
