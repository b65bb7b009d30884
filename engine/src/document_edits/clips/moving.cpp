#include <algorithm>
#include <cmath>
#include <set>

#include "document_edits/reading/track_access.hpp"
#include "document_edits/tracks_and_stacking/track_placement.hpp"
#include "lt/engine/document_edits/clips.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kNoSuchTrack = "no such track";
constexpr std::string_view kAudioOnly = "audio can only be placed on an audio track";
constexpr std::string_view kVisualOnly = "visual media can only be placed on a video track";
constexpr std::string_view kOverlap = "that would overlap another clip on the track";

struct Destination {
  TrackLocation location;
  std::string_view refusal;
};

// The destination track's location: the named track, or the clip's own.
Destination destination_of(const Json& scene, const ClipPath& clip_path, const std::optional<std::string>& track_id) {
  const ClipPathStep& last = clip_path.back();
  const std::string own_member = last.audio ? "audioTracks" : "tracks";
  if (!track_id) {
    return {TrackLocation{ClipPath(clip_path.begin(), clip_path.end() - 1), last.track_index, own_member}, {}};
  }
  auto location = find_track_path(scene, *track_id);
  if (!location) return {{}, kNoSuchTrack};
  if (location->member != own_member) return {{}, last.audio ? kAudioOnly : kVisualOnly};
  return {std::move(*location), {}};
}

bool starts_with(const ClipPath& path, const ClipPath& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace

EditOutcome relocate_clip(Json& scene, std::string_view clip_id, double new_left,
                          const std::optional<std::string>& track_id) {
  const double ppf = track_access::ppf_or_one(scene);
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  const auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const double duration = fields::number_or(*found.clip, "duration", 0.0);
  const ClipPath& path = found.path;
  const ClipPath source_scope(path.begin(), path.end() - 1);
  const ClipPathStep source = path.back();

  const Destination destination = destination_of(scene, path, track_id);
  if (!destination.refusal.empty()) return refuse_edit(destination.refusal);
  const TrackLocation& to = destination.location;
  auto reached = track_access::reach_track(scene, to.path, to.member, to.index, "the destination scope has no tracks",
                                           "no such track index");
  if (reached.track == nullptr) return refuse_edit(reached.refusal);
  if (track_locked(*reached.track)) return refuse_edit(sentences::kTrackLocked);
  if (track_span_taken(*reached.track, clip_id, new_left, duration, ppf)) return refuse_edit(kOverlap);

  if (to.path == source_scope && to.index == source.track_index) {
    const auto left = fields::number_member(*found.clip, "left");
    if (left && *left == new_left) return refuse_edit("it is already there");
    fields::set_member(*found.clip, "left", fields::float_value(new_left));
    return edit_done();
  }
  // A clip cannot hold the track it is moved onto, and a track without a clips list takes nothing.
  if (starts_with(to.path, path)) return refuse_edit("a clip cannot be moved onto a track inside itself");
  if (fields::array_member(*reached.track, "clips") == nullptr) return refuse_edit("that track has no clips array");

  Json* source_list = path_member_mut(scene, source_scope, source.audio ? "audioTracks" : "tracks");
  if (source_list == nullptr) return refuse_edit("the source scope has no tracks");
  Json* source_clips = fields::array_member(*fields::element(source_list, source.track_index), "clips");
  if (source_clips == nullptr) return refuse_edit("the source track has no clips");

  Json moved = std::move((*source_clips)[source.clip_index]);
  source_clips->erase(source_clips->begin() + static_cast<std::ptrdiff_t>(source.clip_index));
  // Taking the clip out may shift the destination's address, so it is found again by id.
  Json* landing = nullptr;
  if (const auto again = track_id ? find_track_path(scene, *track_id) : std::nullopt) {
    landing = track_access::reach_track(scene, again->path, again->member, again->index, {}, {}).track;
  }
  Json* landing_clips = landing == nullptr ? nullptr : fields::array_member(*landing, "clips");
  if (landing_clips == nullptr) {
    source_clips->insert(source_clips->begin() + static_cast<std::ptrdiff_t>(source.clip_index), std::move(moved));
    return refuse_edit(sentences::kClipMoved);
  }
  fields::set_member(moved, "left", fields::float_value(new_left));
  landing_clips->push_back(std::move(moved));
  return edit_done();
}

EditOutcome move_clip_to_track(Json& scene, std::string_view clip_id, double new_left,
                               const std::optional<std::string>& track_id) {
  const double ppf = track_access::ppf_or_one(scene);
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  const Json* clip = clip_at_path(scene, *path);
  const double duration = clip == nullptr ? 0.0 : fields::number_or(*clip, "duration", 0.0);
  const Destination destination = destination_of(scene, *path, track_id);
  if (!destination.refusal.empty()) return refuse_edit(destination.refusal);

  // The cut and the move are tried on a copy, so a refused move leaves every clip uncut.
  Json work = scene;
  std::set<std::string> ids_in_use;
  collect_clip_ids(work, ids_in_use);
  const TrackLocation& to = destination.location;
  auto reached =
      track_access::reach_track(work, to.path, to.member, to.index, "that scope has no tracks", "no such track index");
  if (reached.track == nullptr) return refuse_edit(reached.refusal);
  if (track_locked(*reached.track)) return refuse_edit(sentences::kTrackLocked);
  clear_span(*reached.track, clip_id, new_left, new_left + duration * ppf, ppf, ids_in_use);
  const EditOutcome moved = relocate_clip(work, clip_id, new_left, track_id);
  if (!moved.done()) return moved;
  scene = std::move(work);
  return moved;
}

EditOutcome set_clip_length(Json& scene, std::string_view clip_id, ClipEdge edge, double target_frame,
                            bool limit_to_source, double source_frames) {
  const double ppf = track_access::ppf_or_one(scene);
  if (ppf <= 0) return refuse_edit("the document has no pixels-per-frame");
  const auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const double left = fields::number_or(*found.clip, "left", 0.0);
  const double duration = fields::number_or(*found.clip, "duration", 0.0);
  const double source_in = fields::number_or(*found.clip, "sourceIn", 0.0);
  const double first = left / ppf;
  const double target = std::round(target_frame);

  double new_left = left;
  double new_duration = duration;
  double new_source_in = source_in;
  if (edge == ClipEdge::end) {
    double end = std::max(target, first + 1);
    if (limit_to_source) end = std::min(end, first + std::max(source_frames - source_in, 1.0));
    new_duration = end - first;
  } else {
    double start = std::min(target, first + duration - 1);
    new_source_in = std::max(source_in + (start - first), 0.0);
    if (limit_to_source) new_source_in = std::min(new_source_in, std::max(source_frames - 1, 0.0));
    start = first + (new_source_in - source_in);
    new_left = start * ppf;
    new_duration = first + duration - start;
  }
  // A target that is not a number leaves the edge where it is.
  if (!std::isfinite(new_left) || !std::isfinite(new_duration) || !std::isfinite(new_source_in) ||
      (std::abs(new_left - left) < 1e-9 && std::abs(new_duration - duration) < 1e-9)) {
    return refuse_edit("it is already that length");
  }
  const ClipPath scope(found.path.begin(), found.path.end() - 1);
  const ClipPathStep last = found.path.back();
  auto reached = track_access::reach_track(scene, scope, last.audio ? "audioTracks" : "tracks", last.track_index,
                                           "the clip's scope has no tracks", "no such track index");
  if (reached.track == nullptr) return refuse_edit(reached.refusal);
  // A lock on any track enclosing the clip holds its edges too.
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  if (track_span_taken(*reached.track, clip_id, new_left, new_duration, ppf)) return refuse_edit(kOverlap);
  Json* clip = clip_at_path_mut(scene, found.path);
  if (clip == nullptr) return refuse_edit(sentences::kClipMoved);
  fields::set_member(*clip, "left", fields::float_value(new_left));
  fields::set_member(*clip, "duration", fields::float_value(new_duration));
  if (edge == ClipEdge::start) fields::set_member(*clip, "sourceIn", fields::float_value(new_source_in));
  return edit_done();
}

}  // namespace lt::engine
