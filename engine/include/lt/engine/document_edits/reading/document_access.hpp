#pragma once
// What every document edit shares: where a clip lives (ClipPath), reaching it for editing, new clip
// ids, display-name checks, and small lookups and builders on clips and stored properties.
//
// The document is one order-preserving JSON tree edited in place on the UI thread. A scope is an
// object with `tracks` and `audioTracks`; the scene is one, and so is every clip that has either
// member (a group). Paths are array positions, valid only until the tree changes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::engine {

// One level of nesting: the scope's `tracks` (or `audioTracks`) element, then that track's clip.
struct ClipPathStep {
  std::uint64_t track_index = 0;
  bool audio = false;
  std::uint64_t clip_index = 0;

  friend bool operator==(const ClipPathStep&, const ClipPathStep&) = default;
};

// Steps from a scope down to a clip; the last step names the clip, the rest name its scope.
using ClipPath = std::vector<ClipPathStep>;

// Walks the steps from the scope; nullptr when a step no longer fits. No steps give the scope itself.
[[nodiscard]] const Json* clip_at_path(const Json& scope, std::span<const ClipPathStep> steps);
[[nodiscard]] Json* clip_at_path_mut(Json& scope, std::span<const ClipPathStep> steps);

// The clip with that id (first in search order), editable; nullptr when absent.
[[nodiscard]] Json* find_clip_mut(Json& scope, std::string_view clip_id);

// A fresh "clip_<n>" for the scene: n starts at the number of clip ids in use plus one and skips
// ids in use; the scene's `clipCounter` is raised to n (never lowered).
[[nodiscard]] std::string next_clip_id(Json& scene);
// The scene's `clipCounter`: a whole number below 2^63 as itself, anything else (missing, negative,
// fractional, larger) as 0.
[[nodiscard]] std::uint64_t read_clip_counter(const Json& scene);

// None when the name may be shown; otherwise the refusal sentence. The empty name passes.
[[nodiscard]] std::optional<std::string_view> check_display_name(std::string_view name);

// Position of the first element whose `id` is that text.
[[nodiscard]] std::optional<std::size_t> clip_position_by_id(const Json& list, std::string_view id);
// Position of the first key whose `frame` is a number exactly equal to the frame.
[[nodiscard]] std::optional<std::size_t> keyframe_position_at_frame(const Json& list, double frame);
// Copy of the `value` of the first key of the property within 1e-9 of the frame.
[[nodiscard]] std::optional<Json> keyframe_value_near_frame(const Json& properties,
                                                            const std::optional<std::string>& key, double frame);
// The property's `static` number, or the default.
[[nodiscard]] double property_static_number(const Json& properties, const std::optional<std::string>& key,
                                            double fallback);
// The id of the first entry with that cap in the clip's containers other than transform and
// effects; a container whose `entries` is not an array ends the search with none.
[[nodiscard]] std::optional<std::string> source_entry_id(const Json& clip, std::string_view cap);
// Sets the key to {"keyframes": [], "static": value}, keeping the key's place when present; writes
// nothing into a value that is not an object.
void store_static_property(Json& properties, std::string_view key, Json value);
// One axis of a pair property as a property of its own: `static` then `keyframes`.
[[nodiscard]] Json axis_property_from_pair(const Json& pair, const Json& default_static, std::size_t axis);

}  // namespace lt::engine
