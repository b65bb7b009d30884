#pragma once
// Transitions live on clips, so every question about a composition's transitions walks its
// scene: "tracks" in order (not "audioTracks"), each clip, then that clip's own nested "tracks".
// Nothing here changes the scene.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/transitions/transition_spec.hpp"
#include "lt/engine/transitions/transition_timing.hpp"

namespace lt::engine {

// Where a clip lies for transition purposes. Frames; the clip covers [start, end).
struct ClipSpan {
  std::string id;
  std::string track_id;
  double start = 0.0;
  double end = 0.0;
  bool can_carry = true;  // masks, mattes and adjustment layers carry no transition
};

using SceneClipVisitor =
    std::function<void(const Json& clip, std::size_t track_index, std::size_t clip_index, const Json& track)>;
void walk_scene_clips(const Json& node, const SceneClipVisitor& visit);

[[nodiscard]] std::vector<ClipSpan> collect_clip_spans(const Json& scene, double ppf);
[[nodiscard]] double clip_span_length(const std::vector<ClipSpan>& spans, std::string_view clip_id, double fallback);
[[nodiscard]] const ClipSpan* find_clip_span(const std::vector<ClipSpan>& spans, std::string_view clip_id);

[[nodiscard]] std::vector<std::string> collect_transition_ids(const Json& scene);
// Ids of transitions the clip holds or that name it as clip A.
[[nodiscard]] std::vector<std::string> transitions_touching_clip(const Json& scene, std::string_view clip_id);

struct LocatedTransition {
  std::string clip_id;
  std::string member;  // "transitionIn" or "transitionOut"
  TransitionSpec spec;
};
// The last match in walk order when several transitions share the id.
[[nodiscard]] std::optional<LocatedTransition> locate_transition(const Json& scene, std::string_view transition_id);

// Every readable transition with its clips, edge, window and broken flag.
[[nodiscard]] Json list_transitions(const Json& scene, double ppf);

}  // namespace lt::engine
