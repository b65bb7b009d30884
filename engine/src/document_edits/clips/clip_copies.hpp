#pragma once
// Fresh ids for a clip copied into a scene, and the transitions of a clip that left it.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

// Track ids of every `tracks` and `audioTracks` element under the node, clips entered.
void collect_track_ids(const Json& node, std::set<std::string>& ids);

// Gives every track and clip nested in the incoming clip a fresh id (tracks "<base>_v<n>" or
// "<base>_a<n>", clips "clip_<n>"), points the copy's inner references at them and raises the
// scene's `clipCounter`. The incoming clip's own id is left to the caller.
void renumber_ids_for_insert(Json& scene, Json& incoming);

// Makes `parentId`, `maskTargets` track ids, `avLinks` and `inPorts` clip ids inside the clip (and
// the clips nested in it) follow the two maps of old to new ids.
void rewrite_copied_references(Json& clip, const std::map<std::string, std::string>& clip_ids,
                               const std::map<std::string, std::string>& track_ids);

// Points each `maskTargets` entry of the listed clips (not the clips inside them) whose track id is
// the old id of a pair at that pair's new id (the first matching pair).
void rewrite_mask_target_tracks(Json& clips, const std::vector<std::pair<std::string, std::string>>& pairs);

// Removes every transition held by another clip whose partner `a` was the removed clip; answers
// how many were removed.
std::size_t drop_transitions_of_clip(Json& scene, std::string_view removed_id);

}  // namespace lt::engine
