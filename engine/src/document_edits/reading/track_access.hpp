#pragma once
// Reaching clips and tracks for the track edits, with the shared lookup sentences.
#include <string_view>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"
#include "lt/units/json.hpp"

namespace lt::engine::track_access {

// The clip with its path, or the first of "no such clip" / "the clip moved while we were looking at it".
struct FoundClip {
  ClipPath path;
  Json* clip = nullptr;
  std::string_view refusal;
  [[nodiscard]] bool ok() const { return clip != nullptr; }
};
[[nodiscard]] inline FoundClip reach_clip(Json& scene, std::string_view clip_id) {
  FoundClip found;
  auto path = find_clip_path(scene, clip_id);
  if (!path) {
    found.refusal = sentences::kNoSuchClip;
    return found;
  }
  found.path = std::move(*path);
  found.clip = clip_at_path_mut(scene, found.path);
  if (found.clip == nullptr) found.refusal = sentences::kClipMoved;
  return found;
}

// The scene's `ppf` when a number, else 1 (values at or below 0 pass through).
[[nodiscard]] inline double ppf_or_one(const Json& scene) { return fields::number_or(scene, "ppf", 1.0); }

// The track a location names; `missing_scope` when the scope or its list is gone, `bad_index`
// when the list is not an array or the index lies outside it.
struct ReachedTrack {
  Json* track = nullptr;
  std::string_view refusal;
};
[[nodiscard]] inline ReachedTrack reach_track(Json& scene, const ClipPath& scope_path, std::string_view member,
                                              std::uint64_t index, std::string_view missing_scope,
                                              std::string_view bad_index) {
  Json* scope = clip_at_path_mut(scene, scope_path);
  Json* list = scope == nullptr ? nullptr : find_member(*scope, member);
  if (list == nullptr) return {nullptr, missing_scope};
  Json* track = fields::element(list, index);
  if (track == nullptr) return {nullptr, bad_index};
  return {track, {}};
}

}  // namespace lt::engine::track_access
