#pragma once
// Transitions of one track as build-plan material: the track's clips in send order, trimmed where a
// transition takes their picture, and finished objects for the transitions that are sent (a group
// holding both sides, or a morph). Every transition that is not sent as asked gets a sentence.
#include <string>
#include <variant>
#include <vector>

#include "../compile_args.hpp"
#include "lt/engine/transitions/transition_spec.hpp"

namespace lt::app::kelve {

// A clip the caller compiles as usual, or a finished object.
using TrackItem = std::variant<engine::ClipModel, Json>;

[[nodiscard]] std::vector<TrackItem> kelve_transitions(const engine::TrackModel& track, const CompileArgs& args,
                                                       std::vector<std::string>& sentences);

struct PlacedTransition {
  std::optional<size_t> a;
  std::optional<size_t> b;
  engine::TransitionSpec spec;
  double start = 0;
  double end = 0;
};

// The group object of a sent transition.
[[nodiscard]] Json transition_group_object(const PlacedTransition& placed, const engine::TransitionSpec& spec,
                                           Json children, double visible_start, double visible_length, double full,
                                           double offset, const std::string& track_id,
                                           std::vector<std::string>& sentences);

// One clip that plays as clip A at `a_frame` and ends as clip B at `b_frame`; none when the two are
// not one kind of object.
[[nodiscard]] std::optional<engine::ClipModel> morph_clips(const engine::ClipModel& a, double a_frame,
                                                           const engine::ClipModel& b, double b_frame, double length,
                                                           const engine::TransitionSpec& spec,
                                                           const engine::SceneModel& scene, double ppf);

}  // namespace lt::app::kelve
