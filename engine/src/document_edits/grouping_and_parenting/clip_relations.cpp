#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/clips/clip_copies.hpp"
#include "document_edits/clips/clip_params.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "document_edits/tracks_and_stacking/track_placement.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

bool off(double value, double target) { return std::fabs(value - target) > 1e-9; }

bool transform_is_identity(const Json& group) {
  for (const char* name : {"center", "size", "scaleX", "scaleY", "angle", "anchor"}) {
    if (param_is_animated(group, name)) return false;
  }
  const auto [cx, cy] = static_pair(group, "center");
  const auto [ax, ay] = static_pair(group, "anchor");
  const double size = param_static_number(group, "size").value_or(1.0);
  const double sx = size * param_static_number(group, "scaleX").value_or(1.0);
  const double sy = size * param_static_number(group, "scaleY").value_or(1.0);
  const double angle = param_static_number(group, "angle").value_or(0.0);
  return !off(cx, 0.5) && !off(cy, 0.5) && !off(ax, 0) && !off(ay, 0) && !off(sx, 1) && !off(sy, 1) && !off(angle, 0);
}

bool has_effects(const Json& group) {
  const Json* effects = json_at_pointer(group, "/containers/effects/entries");
  return effects != nullptr && effects->is_array() && !effects->empty();
}

bool opacity_is_full(const Json& group) {
  return !param_is_animated(group, "blend") && !off(param_static_number(group, "blend").value_or(1.0), 1.0);
}

// The id of the group's compositing entry, when it has one.
std::optional<std::string> compositing_entry_id(const Json& group) {
  const Json* entries = json_at_pointer(group, "/containers/transform/entries");
  if (entries == nullptr || !entries->is_array()) return std::nullopt;
  for (const Json& entry : *entries) {
    const std::string* cap = fields::text_member(entry, "cap");
    const std::string* id = fields::text_member(entry, "id");
    if (cap != nullptr && *cap == "transform.compositing" && id != nullptr) return *id;
  }
  return std::nullopt;
}

bool blend_mode_is_normal(const Json& group) {
  const auto compositing = compositing_entry_id(group);
  if (!compositing) return true;
  const Json* properties = fields::object_member(group, "properties");
  const Json* blend = properties != nullptr ? find_member(*properties, "tr." + *compositing + ".blend") : nullptr;
  const std::string* mode = blend != nullptr ? fields::text_member(*blend, "static") : nullptr;
  return mode == nullptr || *mode == "Normal";
}

bool has_keyframes(const Json& group) {
  const Json* properties = fields::object_member(group, "properties");
  if (properties == nullptr) return false;
  for (const auto& [key, property] : properties->items()) {
    const Json* keys = fields::array_member(property, "keyframes");
    if (keys != nullptr && !keys->empty()) return true;
  }
  return false;
}

// Trimmed: the group starts into its content, or a member reaches outside the group's span.
bool is_trimmed(const Json& group, double ppf) {
  if (off(fields::number_or(group, "sourceIn", 0.0), 0.0)) return true;
  const double duration = fields::number_or(group, "duration", 0.0);
  const Json* tracks = fields::array_member(group, "tracks");
  if (tracks == nullptr) return false;
  for (const Json& track : *tracks) {
    const Json* clips = fields::array_member(track, "clips");
    if (clips == nullptr) continue;
    for (const Json& clip : *clips) {
      const double start = fields::number_or(clip, "left", 0.0) / ppf;
      const double end = start + fields::number_or(clip, "duration", 0.0);
      if (start < -1e-9 || end > duration + 1e-9) return true;
    }
  }
  return false;
}

bool has_sound(const Json& group) {
  const Json* audio = fields::array_member(group, "audioTracks");
  if (audio == nullptr) return false;
  for (const Json& track : *audio) {
    const Json* clips = fields::array_member(track, "clips");
    if (clips != nullptr && !clips->empty()) return true;
  }
  return false;
}

// What the group carries that its members cannot take over; none when ungrouping loses nothing.
std::optional<std::string_view> what_ungroup_would_drop(const Json& group, double ppf) {
  if (has_effects(group)) return "ungroup would drop this group's effects; remove them first or keep the group";
  if (!opacity_is_full(group)) {
    return "ungroup would drop this group's opacity; set it to 100% first or keep the group";
  }
  if (!blend_mode_is_normal(group)) {
    return "ungroup would drop this group's blend mode; set it to Normal first or keep the group";
  }
  if (has_keyframes(group)) return "ungroup would drop this group's keyframes; bake or remove them first";
  if (is_trimmed(group, ppf)) {
    return "ungroup would drop this group's trimming; its members show more than the group does";
  }
  if (has_sound(group)) return "ungroup would drop this group's sound; move its audio clips out first";
  return std::nullopt;
}

// Why the clip at `path` cannot be ungrouped, checked before anything is written.
std::optional<std::string_view> ungroup_refusal(Json& scene, std::string_view clip_id, const ClipPath& path) {
  if (clip_track_locked(scene, clip_id)) return sentences::kTrackLocked;
  const Json* group = clip_at_path(scene, path);
  if (group == nullptr) return sentences::kNoSuchClip;
  if (!transform_is_identity(*group)) {
    return "ungroup would drop this group's transform; apply/bake it first (uneven scale plus rotation may require "
           "shear)";
  }
  if (path.back().audio) return "a sound clip is not a group";
  if (const Json* nested = find_member(*group, "nestedTimelineId"); nested != nullptr && !nested->is_null()) {
    return "a nested timeline is a reference, not content this clip owns";
  }
  const Json* group_tracks = fields::array_member(*group, "tracks");
  if (group_tracks == nullptr || group_tracks->empty()) return "that clip is not a group";
  if (const auto lost = what_ungroup_would_drop(*group, scene_ppf(scene))) return lost;
  const Json* scope_list = scope_tracks(scene, std::span(path).first(path.size() - 1));
  if (scope_list == nullptr || !scope_list->is_array()) return "the clip's scope has no tracks";
  // Any of them may receive members, and a track that is not an object cannot.
  if (!std::all_of(scope_list->begin(), scope_list->end(), [](const Json& track) { return track.is_object(); })) {
    return "a track in the group's scope is not an object";
  }
  return std::nullopt;
}

// One group track's clips, moved from the group's time into the scope's.
Json shifted_members(const Json& group_track, double shift) {
  Json members = Json::array();
  if (const Json* clips = fields::array_member(group_track, "clips")) members = *clips;
  for (Json& member : members) {
    if (member.is_object()) member["left"] = fields::float_value(fields::number_or(member, "left", 0.0) + shift);
  }
  return members;
}

// Puts a fresh counted track into the scope at `at` (or at the end); answers where it went.
std::size_t insert_scope_track(Json& scene, std::span<const ClipPathStep> scope_path, std::size_t at) {
  Json fresh = new_counted_track(scene);
  Json& tracks = *scope_tracks(scene, scope_path);
  const std::size_t position = std::min(at, tracks.size());
  tracks.insert(tracks.begin() + static_cast<std::ptrdiff_t>(position), std::move(fresh));
  return position;
}

// The scope track that takes the members: `candidate` when they fit there, else a fresh track
// put at `fresh_at` (at the end when the candidate is past the last track).
std::size_t receiving_track(Json& scene, std::span<const ClipPathStep> scope_path, std::size_t candidate,
                            std::size_t fresh_at, const Json& members, double ppf) {
  const Json& tracks = *scope_tracks(scene, scope_path);
  if (candidate >= tracks.size()) return insert_scope_track(scene, scope_path, tracks.size());
  std::vector<const Json*> member_refs;
  for (const Json& member : members) member_refs.push_back(&member);
  if (clips_fit_on_track(&tracks[candidate], member_refs, ppf) == false) {
    return insert_scope_track(scene, scope_path, fresh_at);
  }
  return candidate;
}

}  // namespace

EditOutcome set_clip_parent(Json& scene, std::string_view clip_id, const std::optional<std::string>& parent_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  if (clip_at_path(scene, *path) == nullptr) return refuse_edit(sentences::kClipMoved);
  if (!parent_id) {
    Json* clip = clip_at_path_mut(scene, *path);
    const Json* current = find_member(*clip, "parentId");
    if (current == nullptr || current->is_null()) return refuse_edit("it has no parent");
    remove_member_moving_last(*clip, "parentId");
    return edit_done();
  }
  if (*parent_id == clip_id) return refuse_edit("a clip cannot be its own parent");
  if (find_clip(scene, *parent_id) == nullptr) return refuse_edit("no clip has that id to be a parent");
  const std::string* current = fields::text_member(*clip_at_path(scene, *path), "parentId");
  if (current != nullptr && *current == *parent_id) return refuse_edit("already parented to that");
  // Walk up from the new parent: reaching this clip would close a loop.
  std::set<std::string> seen;
  for (std::optional<std::string> up = *parent_id; up && seen.insert(*up).second;) {
    if (*up == clip_id) return refuse_edit("that parenting would make a loop");
    const Json* ancestor = find_clip(scene, *up);
    const std::string* next = ancestor != nullptr ? fields::text_member(*ancestor, "parentId") : nullptr;
    up = next != nullptr ? std::optional<std::string>(*next) : std::nullopt;
  }
  fields::set_member(*clip_at_path_mut(scene, *path), "parentId", *parent_id);
  return edit_done();
}

EditOutcome set_clip_label(Json& scene, std::string_view clip_id, std::string_view label) {
  const std::string_view trimmed = trim_white_space(label);
  if (const auto refusal = check_display_name(trimmed)) return refuse_edit(*refusal);
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  Json* clip = clip_at_path_mut(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  if (fields::text_or(*clip, "label", "") == trimmed) return refuse_edit("it is already called that");
  if (trimmed.empty())
    remove_member_moving_last(*clip, "label");
  else
    fields::set_member(*clip, "label", std::string(trimmed));
  return edit_done();
}

EditOutcome ungroup_clip(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  if (const auto refusal = ungroup_refusal(scene, clip_id, *path)) return refuse_edit(*refusal);

  const Json* group = clip_at_path(scene, *path);
  const Json copied_tracks = *fields::array_member(*group, "tracks");
  const double shift = fields::number_or(*group, "left", 0.0);
  const double ppf = scene_ppf(scene);
  const std::span<const ClipPathStep> scope_path = std::span(*path).first(path->size() - 1);
  const auto group_track = static_cast<std::size_t>(path->back().track_index);

  // Writing starts here: the group leaves its track, then each of its tracks' clips lands on the
  // scope track above the previous one (the group's own track first), or on a fresh track there.
  Json& own_clips = (*scope_tracks(scene, scope_path))[group_track]["clips"];
  own_clips.erase(own_clips.begin() + static_cast<std::ptrdiff_t>(path->back().clip_index));

  EditOutcome result = edit_done();
  std::vector<std::pair<std::string, std::string>> retargets;
  std::size_t previous_target = 0;
  for (std::size_t g = 0; g < copied_tracks.size(); ++g) {
    Json members = shifted_members(copied_tracks[g], shift);
    const std::size_t below = g == 0 ? group_track : previous_target;
    const std::size_t candidate = g == 0 ? group_track : previous_target + 1;
    const std::size_t target = receiving_track(scene, scope_path, candidate, below + 1, members, ppf);
    Json& target_track = (*scope_tracks(scene, scope_path))[target];
    if (const std::string* from = fields::text_member(copied_tracks[g], "id")) {
      retargets.emplace_back(*from, fields::text_or(target_track, "id", ""));
    }
    for (const Json& member : members) {
      if (const std::string* id = fields::text_member(member, "id")) result.names.push_back(*id);
    }
    rewrite_mask_target_tracks(members, retargets);
    Json& clips = fields::ensure_member(target_track, "clips", Json::array());
    if (!clips.is_array()) clips = Json::array();
    for (Json& member : members) clips.push_back(std::move(member));
    sort_clips_by_left(clips);
    previous_target = target;
  }
  return result;
}

EditOutcome group_clips_default_order(Json& scene, const std::vector<std::string>& member_ids, Json group_template,
                                      bool absorb) {
  return group_clips(scene, member_ids, std::move(group_template), absorb, std::nullopt);
}

}  // namespace lt::engine
