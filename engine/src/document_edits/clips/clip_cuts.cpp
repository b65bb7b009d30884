#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/clips/clip_copies.hpp"
#include "document_edits/keyframes/segment_easing.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

// After a cut, a neighbour's transition that named the cut clip at its right edge names the piece
// that now holds that edge.
void repoint_transition_partner(Json& node, std::string_view transition_id, std::string_view old_id,
                                const std::string& new_id) {
  for (const char* list : {"tracks", "audioTracks"}) {
    Json* tracks = fields::array_member(node, list);
    if (tracks == nullptr) continue;
    for (Json& track : *tracks) {
      Json* clips = fields::array_member(track, "clips");
      if (clips == nullptr) continue;
      for (Json& clip : *clips) {
        const std::string* own = fields::text_member(clip, "id");
        if (own != nullptr && (*own == old_id || *own == new_id)) continue;
        for (const char* side : {"transitionIn", "transitionOut"}) {
          Json* transition = fields::object_member(clip, side);
          if (transition == nullptr) continue;
          const std::string* id = fields::text_member(*transition, "id");
          const std::string* partner = fields::text_member(*transition, "a");
          if (id != nullptr && *id == transition_id && partner != nullptr && *partner == old_id)
            (*transition)["a"] = new_id;
        }
        repoint_transition_partner(clip, transition_id, old_id, new_id);
      }
    }
  }
}

}  // namespace

double scene_ppf(const Json& scene) {
  const auto ppf = fields::number_member(scene, "ppf");
  return ppf && *ppf > 0 ? *ppf : 1.0;
}

EditOutcome split_clip(Json& scene, std::string_view clip_id, double frame) {
  const double ppf = scene_ppf(scene);
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  const Json* clip = clip_at_path(scene, *path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  if (!std::isfinite(frame)) return refuse_edit("a cut is made at a frame number");
  const double start = fields::number_or(*clip, "left", 0.0) / ppf;
  const double length = fields::number_or(*clip, "duration", 0.0);
  const double source = fields::number_or(*clip, "sourceIn", 0.0);
  const double cut = std::round(frame);
  if (cut <= start || cut >= start + length) return refuse_edit("the cut is not inside that clip");

  std::set<std::string> in_use;
  collect_clip_ids(scene, in_use);
  std::string new_id = split_clip_id(clip_id, in_use);
  const double offset = cut - start;
  const double new_source = source + offset;

  Json right = *clip;
  add_keys_at_frame(right, new_source);
  fields::set_member(right, "id", new_id);
  fields::set_member(right, "left", fields::float_value(cut * ppf));
  fields::set_member(right, "duration", fields::float_value(length - offset));
  fields::set_member(right, "sourceIn", fields::float_value(new_source));
  remove_member_moving_last(right, "transitionIn");

  const auto track_clips = [&]() -> Json* {
    Json* lists =
        path_member_mut(scene, std::span(*path).first(path->size() - 1), path->back().audio ? "audioTracks" : "tracks");
    Json* track = fields::element(lists, path->back().track_index);
    return track != nullptr ? fields::array_member(*track, "clips") : nullptr;
  };
  if (clip_at_path_mut(scene, *path) == nullptr) return refuse_edit("the clip moved while we were cutting it");
  if (track_clips() == nullptr) return refuse_edit("that clip has no track");

  // Writing starts here; the counter the renumbering may raise is a member of the scene itself,
  // so the track is reached again afterwards.
  renumber_ids_for_insert(scene, right);
  Json* clips = track_clips();
  Json& left = *clip_at_path_mut(scene, *path);
  fields::set_member(left, "duration", fields::float_value(offset));
  add_keys_at_frame(left, new_source);
  std::optional<std::string> moved_transition;
  if (const Json* out = fields::object_member(left, "transitionOut")) {
    if (const std::string* id = fields::text_member(*out, "id")) moved_transition = *id;
  }
  remove_member_moving_last(left, "transitionOut");
  clips->push_back(std::move(right));
  if (moved_transition) repoint_transition_partner(scene, *moved_transition, clip_id, new_id);
  return edit_done(std::move(new_id));
}

EditOutcome delete_clip(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  const ClipPathStep& last = path->back();
  Json* lists = path_member_mut(scene, std::span(*path).first(path->size() - 1), last.audio ? "audioTracks" : "tracks");
  if (lists == nullptr) return refuse_edit("the clip's scope has no tracks");
  Json* track = fields::element(lists, last.track_index);
  Json* clips = track != nullptr ? fields::array_member(*track, "clips") : nullptr;
  if (clips == nullptr) return refuse_edit("the track has no clips");
  if (last.clip_index >= clips->size()) return refuse_edit(sentences::kClipMoved);
  clips->erase(clips->begin() + static_cast<std::ptrdiff_t>(last.clip_index));
  (void)drop_transitions_of_clip(scene, clip_id);
  return edit_done();
}

EditOutcome remove_track(Json& scene, std::string_view track_id) {
  for (const char* list : {"tracks", "audioTracks"}) {
    Json* tracks = fields::array_member(scene, list);
    if (tracks == nullptr) continue;
    const auto at = clip_position_by_id(*tracks, track_id);
    if (!at) continue;
    const Json* clips = fields::array_member((*tracks)[*at], "clips");
    if (clips != nullptr && !clips->empty()) return refuse_edit("that track still has clips on it");
    tracks->erase(tracks->begin() + static_cast<std::ptrdiff_t>(*at));
    return edit_done();
  }
  return refuse_edit("no such track");
}

bool track_span_taken(const Json& track, std::string_view excluded_id, double left, double length, double ppf) {
  const Json* clips = fields::array_member(track, "clips");
  if (clips == nullptr) return false;
  const double right = left + length * ppf;
  for (const Json& clip : *clips) {
    if (fields::text_or(clip, "id", "") == excluded_id) continue;
    const double start = fields::number_or(clip, "left", 0.0);
    const double end = start + fields::number_or(clip, "duration", 0.0) * ppf;
    if (right > start && end > left) return true;
  }
  return false;
}

std::optional<bool> clips_fit_on_track(const Json* track, const std::vector<const Json*>& clips, double ppf) {
  if (track == nullptr) return std::nullopt;
  for (const Json* clip : clips) {
    const double left = fields::number_or(*clip, "left", 0.0);
    const double duration = fields::number_or(*clip, "duration", 0.0);
    const double length = ((duration * ppf + left) - left) / ppf;
    if (track_span_taken(*track, "", left, length, ppf)) return false;
  }
  return true;
}

bool set_av_links(Json& scene, std::string_view clip_id, std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  Json* clip = find_clip_mut(scene, clip_id);
  if (clip == nullptr) return false;
  if (ids.empty()) {
    remove_member_moving_last(*clip, "avLinks");
  } else {
    Json links = Json::array();
    for (std::string& id : ids) links.push_back(std::move(id));
    fields::set_member(*clip, "avLinks", std::move(links));
  }
  return true;
}

}  // namespace lt::engine
