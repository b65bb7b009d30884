#pragma once
// A text stagger as After Effects text animators: per-character delays, one animator per
// animated property with per-frame amounts, and range-selected blur for parts.
#include <string>

#include "plan/plan_build.hpp"

namespace lt::ae {

// The followers array of a text record, or null when the object has no stagger that maps.
[[nodiscard]] Json build_stagger_animators(const PlanFrame& frame, PlanBuild& build, std::string_view subject,
                                           const Json& object, const std::u32string& text, double start_frame);

// Delays of every part (character) of `count` parts; none for an order that does not map.
[[nodiscard]] std::optional<std::vector<double>> stagger_part_delays(const Json& follower, std::size_t count);

// {"start", "values"}: the list sampled at every whole frame of its span; none when unusable.
[[nodiscard]] std::optional<Json> sample_key_track(const Json* keys, double start_frame,
                                                   const std::function<double(double)>& map);

}  // namespace lt::ae
