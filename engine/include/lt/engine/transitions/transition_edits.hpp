#pragma once
// Placing, changing and removing transitions on one composition's scene, in place. Each either
// writes its one member or refuses with a sentence and changes nothing; the undo snapshot is the
// caller's. Callers pass the scene's "ppf" as read from the scene.
//
//   track:   [ A ........ ][ B ........ ]
//   cut:             |<- window ->|          B.transitionIn = {..., "a": "A"}
//   in:               [win]                  B.transitionIn (no "a"), starts at B's first frame
//   out:     [win]                           A.transitionOut, ends at A's end
//
// A cut's window must stay inside A's start .. B's end; a one-clip window inside its clip
// (1e-6 frames of slack). Clips on audio tracks carry no transitions.
#include <optional>
#include <string>
#include <string_view>

#include "lt/engine/transitions/scene_transitions.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

struct TransitionRequest {
  std::optional<double> frames;  // chosen from the clips when absent
  std::string type;
  std::optional<std::string> clip_a;
  std::optional<std::string> clip_b;
  std::optional<std::string> ease;   // "easy" when absent
  std::optional<std::string> align;  // "center", "centre", "start" or "end"
  std::optional<std::string> preset;
  std::optional<Json> params;  // members laid over the type's defaults when an object
  std::optional<Json> extras;  // kept when a list
  bool out = false;            // clip A's out transition
};

struct PlacedTransition {
  std::string transition_id;
  std::string clip_id;
  friend bool operator==(const PlacedTransition&, const PlacedTransition&) = default;
};

[[nodiscard]] Result<TransitionWindow> check_transition_fit(const Json& scene, double ppf, const TransitionSpec& spec,
                                                            const std::optional<std::string>& clip_a,
                                                            const std::optional<std::string>& clip_b);
[[nodiscard]] Result<PlacedTransition> add_clip_transition(Json& scene, double ppf, const TransitionRequest& request);
// Patch members: "type", "frames", "ease", "align", "params", "extras", "preset", "promoted".
// Gives the id of the clip holding the transition.
[[nodiscard]] Result<std::string> set_clip_transition(Json& scene, std::string_view transition_id, const Json& patch,
                                                      double ppf);
[[nodiscard]] Result<std::string> remove_transition(Json& scene, std::string_view transition_id);
// Removes the cuts that name the clip as clip A (those it holds itself leave with it).
std::size_t remove_transitions_naming_clip(Json& scene, std::string_view clip_id);

}  // namespace lt::engine
