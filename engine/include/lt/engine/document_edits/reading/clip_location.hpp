#pragma once
// Finding clips and tracks by id, locks along a clip's path, and turning the names users and agents
// give into stored property keys. Nothing here changes the document.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

// Depth first in stored order: each track's clips in order, a clip before its own nested content,
// video tracks before audio tracks at every level. The first match wins.
[[nodiscard]] std::optional<ClipPath> find_clip_path(const Json& scope, std::string_view clip_id);
[[nodiscard]] const Json* find_clip(const Json& scope, std::string_view clip_id);
[[nodiscard]] std::optional<double> clip_left(const Json& scope, std::string_view clip_id);

// The `tracks` member (any kind) of the node the steps lead to; the scope for no steps.
[[nodiscard]] Json* scope_tracks(Json& scope, std::span<const ClipPathStep> steps);
[[nodiscard]] Json* path_member_mut(Json& scope, std::span<const ClipPathStep> steps, std::string_view member);

[[nodiscard]] bool track_locked(const Json& track);
// True when the clip's own track, or any track holding an enclosing group, is locked.
[[nodiscard]] bool clip_track_locked(const Json& scope, std::string_view clip_id);
[[nodiscard]] std::optional<std::uint64_t> clip_video_track_index(const Json& scope, std::string_view clip_id);

struct TrackLocation {
  ClipPath path;            // to the node that holds the track; empty for the scope itself
  std::uint64_t index = 0;  // position in that node's list
  std::string member;       // "tracks" or "audioTracks"
};
// A level's own tracks are searched before any group; groups on audio tracks are never entered.
[[nodiscard]] std::optional<TrackLocation> find_track_path(const Json& scope, std::string_view track_id);

// Adds the `id` of every object under the value that has a text `id` and a `duration` member.
void collect_clip_ids(const Json& value, std::set<std::string>& ids);

inline constexpr std::string_view kAmbiguousCapName =
    "more than one entry on this object answers to that name - write the stored path param.list prints";

// "<cap>.<param>" against every container entry: none, the one key formed, or the ambiguity refusal.
[[nodiscard]] Result<std::optional<std::string>> entry_key_by_cap_name(const Json& clip, std::string_view name);
// The stored key a short name, design key or stored key stands for; passes the ambiguity refusal on.
[[nodiscard]] Result<std::string> property_key_for(const Json& clip, std::string_view name);
// Like property_key_for on the clip with that id, answering the name unchanged when it cannot.
[[nodiscard]] std::string resolve_property_key(const Json& scope, std::string_view clip_id, std::string_view name);

[[nodiscard]] std::string center_property_key(const Json& clip);
// True only for "center" when the clip stores its position as two axis properties.
[[nodiscard]] bool center_axis_keys(const Json& clip, std::string_view name);
// For "scaleX"/"scaleY" kept as one component of the scale pair: (pair key, component).
[[nodiscard]] std::optional<std::pair<std::string, int>> scale_axis_key(const Json& clip, std::string_view name);

}  // namespace lt::engine
