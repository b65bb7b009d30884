#include <algorithm>
#include <set>

#include "document_edits/clips/clip_copies.hpp"
#include "document_edits/reading/track_access.hpp"
#include "document_edits/tracks_and_stacking/track_placement.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchTrack = "no such track";

// "<stem><n>": n from the number of distinct text ids of the list plus one, rising while taken.
std::string next_track_id(const Json* tracks, std::string_view stem) {
  std::set<std::string> ids;
  if (tracks != nullptr) {
    for (const Json& track : *tracks) {
      if (const std::string* id = fields::text_member(track, "id")) ids.insert(*id);
    }
  }
  std::size_t n = ids.size() + 1;
  while (ids.contains(std::string(stem) + std::to_string(n))) ++n;
  return std::string(stem) + std::to_string(n);
}

Json plain_track(std::string id) {
  Json track = Json::object();
  track["id"] = std::move(id);
  track["enabled"] = true;
  track["clips"] = Json::array();
  return track;
}

// The last track's id when it may take the span.
std::optional<std::string> free_top_track(const Json* tracks, double ppf, double left, double length, bool test_lock) {
  if (tracks == nullptr || tracks->empty()) return std::nullopt;
  const Json& top = tracks->back();
  const std::string* id = fields::text_member(top, "id");
  if (id == nullptr || id->empty()) return std::nullopt;
  if (test_lock && track_locked(top)) return std::nullopt;
  if (track_span_taken(top, "", left, length, ppf)) return std::nullopt;
  return *id;
}

}  // namespace

bool track_has_room(const Json& scene, std::string_view track_id, double left, double length) {
  double ppf = fields::number_or(scene, "ppf", 1.0);
  if (ppf <= 0) ppf = 1;
  const auto location = find_track_path(scene, track_id);
  if (!location) return false;
  const Json* scope = clip_at_path(scene, location->path);
  const Json* track =
      scope == nullptr ? nullptr : fields::element(find_member(*scope, location->member), location->index);
  if (track == nullptr || track_locked(*track)) return false;
  return !track_span_taken(*track, "", left, length, ppf);
}

std::optional<std::string> free_track_for_span(Json& scope, double ppf, double left, double length) {
  if (ppf <= 0) ppf = 1;
  if (auto id = free_top_track(fields::array_member(scope, "tracks"), ppf, left, length, true)) return id;
  return push_new_track(scope).id;
}

std::optional<std::string> find_free_track(Json& scene, double left, double length) {
  return free_track_for_span(scene, track_access::ppf_or_one(scene), left, length);
}

std::optional<std::string> find_free_audio_track(Json& scene, double left, double length) {
  const double ppf = track_access::ppf_or_one(scene);
  if (auto id = free_top_track(fields::array_member(scene, "audioTracks"), ppf, left, length, false)) return id;
  return push_new_audio_track(scene).id;
}

EditOutcome push_new_track(Json& scope) {
  Json* tracks = fields::array_member(scope, "tracks");
  if (tracks == nullptr) return refuse_edit("the scene has no tracks array");
  std::string id = next_track_id(tracks, "track_v");
  tracks->push_back(plain_track(id));
  return edit_done(std::move(id));
}

EditOutcome push_new_audio_track(Json& scene) {
  if (!scene.is_object()) return refuse_edit("audioTracks is not an array");
  Json& tracks = fields::ensure_member(scene, "audioTracks", Json::array());
  if (!tracks.is_array()) return refuse_edit("audioTracks is not an array");
  std::string id = next_track_id(&tracks, "track_a");
  tracks.push_back(plain_track(id));
  return edit_done(std::move(id));
}

std::optional<std::string> insert_track_beside(Json& scene, std::string_view track_id) {
  Json* tracks = fields::array_member(scene, "tracks");
  if (tracks == nullptr) return std::nullopt;
  const auto at = clip_position_by_id(*tracks, track_id);
  if (!at) return std::nullopt;
  std::string id = next_track_id(tracks, "track_v");
  tracks->insert(tracks->begin() + static_cast<std::ptrdiff_t>(*at + 1), plain_track(id));
  return id;
}

EditOutcome insert_clip_on_track(Json& scene, Json clip, std::string_view track_id, double left) {
  const double ppf = track_access::ppf_or_one(scene);
  const double duration = fields::number_or(clip, "duration", 1.0);
  // Every check runs before the counter moves, so a refusal changes nothing.
  const auto location = find_track_path(scene, track_id);
  if (!location) return refuse_edit(kNoSuchTrack);
  {
    auto reached = track_access::reach_track(scene, location->path, location->member, location->index,
                                             "that scope has no tracks", "no such track index");
    if (reached.track == nullptr) return refuse_edit(reached.refusal);
    if (track_locked(*reached.track)) return refuse_edit(sentences::kTrackLocked);
    if (fields::array_member(*reached.track, "clips") == nullptr) {
      return refuse_edit("that track has no clips array");
    }
  }
  std::string id = next_clip_id(scene);
  if (clip.is_object()) {
    fields::set_member(clip, "id", id);
    fields::set_member(clip, "left", fields::float_value(left));
    remove_member_moving_last(clip, "x-scene");
    renumber_ids_for_insert(scene, clip);
  }
  // Split pieces take ids unused anywhere in the scene (the incoming clip's included).
  std::set<std::string> ids_in_use;
  collect_clip_ids(scene, ids_in_use);
  collect_clip_ids(clip, ids_in_use);
  auto reached = track_access::reach_track(scene, location->path, location->member, location->index, {}, {});
  clear_span(*reached.track, id, left, left + std::max(duration, 1.0) * ppf, ppf, ids_in_use);
  (*reached.track)["clips"].push_back(std::move(clip));
  return edit_done(std::move(id));
}

EditOutcome duplicate_clip(Json& scene, std::string_view clip_id, std::string_view track_id, double left) {
  const auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  Json copy = *found.clip;
  return insert_clip_on_track(scene, std::move(copy), track_id, left);
}

EditOutcome place_nested_comp_clip(Json& scene, std::string_view track_id, std::string_view composition_id,
                                   std::string_view text, double left, double duration) {
  Json* tracks = fields::array_member(scene, "tracks");
  const auto at = tracks == nullptr ? std::nullopt : clip_position_by_id(*tracks, track_id);
  if (!at) return refuse_edit(kNoSuchTrack);
  std::set<std::string> ids;
  collect_clip_ids(scene, ids);
  const std::string stem = "clip_nest_" + std::string(composition_id) + "_";
  std::size_t k = 0;
  while (ids.contains(stem + std::to_string(k))) ++k;
  std::string id = stem + std::to_string(k);

  Json clip = Json::object();
  clip["id"] = id;
  clip["type"] = "nestedTimeline";
  clip["objectType"] = "nestedTimeline";
  clip["nestedTimelineId"] = std::string(composition_id);
  clip["text"] = std::string(text);
  clip["left"] = fields::float_value(left);
  clip["duration"] = fields::float_value(std::max(duration, 1.0));
  clip["sourceIn"] = 0.0;
  clip["hidden"] = false;
  clip["properties"] = Json::object();
  clip["containers"] = Json{{"source", Json{{"entries", Json::array()}, {"promoted", Json::array()}}}};
  seed_clip_defaults(clip);

  Json& track = (*tracks)[*at];
  Json* clips = fields::array_member(track, "clips");
  if (clips == nullptr) {
    fields::set_member(track, "clips", Json::array({std::move(clip)}));
  } else {
    clips->push_back(std::move(clip));
  }
  return edit_done(std::move(id));
}

}  // namespace lt::engine
