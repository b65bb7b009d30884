#pragma once
// Blending list values between two keys: gradient stop lists and number lists.
//
// Every blended number is (b − a) × t + a as a float (null when not finite); t is not clamped, so
// an overshooting ease extrapolates beyond both keys.
#include <cstddef>
#include <span>

#include "lt/units/json.hpp"

namespace lt::engine {

// Stop by stop, for each stop of `a`: a stop that is not an object is copied; otherwise a copy of
// it with its position ("pos", else "p"), alpha ("alpha", else "a") and "color" blended toward the
// stop of `b` at the same index. Members the stop already has keep their place.
[[nodiscard]] Json interpolate_stop_list(std::span<const Json> a, std::span<const Json> b, double t);

// One blended channel per channel of `a`; a channel missing from `b` keeps `a`'s value.
[[nodiscard]] Json interpolate_color_channels(std::span<const double> a, std::span<const double> b, double t);

// `count` blended numbers; a missing or non-numeric element counts as 0, except index 3 under the
// alpha rule, where it counts as 1 (a colour keyed once without and once with its alpha).
[[nodiscard]] Json interpolate_number_list(std::span<const Json> a, std::span<const Json> b, std::size_t count,
                                           bool alpha_rule, double t);

}  // namespace lt::engine
