#pragma once
// Transitions on a track: which are active at a frame, and their drawing (each side into its own
// picture at its held frame, combined by one fx pass of the transition's kind, with its extras).
#include <cstddef>
#include <optional>
#include <vector>

#include "lt/app/canvas_draw/draw_scope.hpp"
#include "lt/engine/transitions/transition_spec.hpp"

namespace lt::app::canvas_draw {

struct ActiveTransition {
  std::optional<std::size_t> outgoing;  // side A's track index
  std::optional<std::size_t> incoming;  // side B's track index
  engine::TransitionSpec spec;
  std::size_t drawing_index = 0;  // where in the stacking order it is drawn
  double start = 0;
};

[[nodiscard]] std::vector<ActiveTransition> active_transitions_at(const engine::TrackModel& track, double frame,
                                                                  double ppf);
// The listed transition the clip at this index is a side of.
[[nodiscard]] const ActiveTransition* transition_of_side(const std::vector<ActiveTransition>& list, std::size_t index);
void draw_transition(const DrawScope& scope, const ScopeCall& call, const engine::TrackModel& track,
                     const ActiveTransition& transition);

}  // namespace lt::app::canvas_draw
