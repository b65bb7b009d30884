#pragma once
// Values timed by a transition as payload key lists in the transition's own timing and ease.
#include <utility>

#include "lt/units/json.hpp"

namespace lt::ae {

// Two keys from `from` to `to` over the transition's length (its cut lead before frame 0).
[[nodiscard]] Json read_transition_ease(double frames, double from, double to, const Json& transition);
// The same curve with no key below zero: a start below zero rests at zero until the curve crosses it.
[[nodiscard]] Json write_transition_ease_track(double frames, double from, double to, const Json& transition);
// {"center_x_keyframes", "center_y_keyframes"} of one side of a push or slide.
[[nodiscard]] Json build_push_center_keys(double frames, std::pair<double, double> direction, const Json& transition,
                                          double from_progress, double to_progress);

}  // namespace lt::ae
