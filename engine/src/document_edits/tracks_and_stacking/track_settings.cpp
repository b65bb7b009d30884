#include <algorithm>
#include <cmath>

#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/tracks_and_stacking.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kAlreadyInState = "already in that state";

struct TrackOrRefusal {
  Json* track = nullptr;
  std::string_view refusal;
};

TrackOrRefusal track_at(Json& scene, bool audio, std::size_t index) {
  Json* list = fields::array_member(scene, audio ? "audioTracks" : "tracks");
  if (list == nullptr) return {nullptr, "the scene has no such track array"};
  Json* track = fields::element(list, index);
  if (track == nullptr || !track->is_object()) return {nullptr, "no track at that index"};
  return {track, {}};
}

// Sets a boolean flag whose current state the reader gives.
EditOutcome set_track_flag(Json& scene, bool audio, std::size_t index, std::string_view member, bool wanted,
                           bool (*current)(const Json&)) {
  auto found = track_at(scene, audio, index);
  if (found.track == nullptr) return refuse_edit(found.refusal);
  if (current(*found.track) == wanted) return refuse_edit(kAlreadyInState);
  fields::set_member(*found.track, member, wanted);
  return edit_done();
}

double content_end(const Json& scene) {
  const double ppf = fields::number_or(scene, "ppf", 1.0);
  const double divisor = ppf > 0.0001 ? ppf : 0.0001;
  double end = 0;
  for (const char* list : {"tracks", "audioTracks"}) {
    const Json* tracks = fields::array_member(scene, list);
    if (tracks == nullptr) continue;
    for (const Json& track : *tracks) {
      const Json* clips = fields::array_member(track, "clips");
      if (clips == nullptr) continue;
      for (const Json& clip : *clips) {
        const double clip_end =
            fields::number_or(clip, "left", 0.0) / divisor + fields::number_or(clip, "duration", 0.0);
        if (!std::isnan(clip_end)) end = std::max(end, clip_end);
      }
    }
  }
  return end;
}

}  // namespace

EditOutcome set_track_height(Json& scene, bool audio, std::size_t track_index, double height) {
  if (!std::isfinite(height) || height <= 0) return refuse_edit("a track height is a positive number");
  auto found = track_at(scene, audio, track_index);
  if (found.track == nullptr) return refuse_edit(found.refusal);
  const double current = fields::number_or(*found.track, "height", 1.0);
  if (std::abs(current - height) < 0.0001) return refuse_edit("already that height");
  if (std::abs(height - 1) < 0.0001) {
    remove_member_moving_last(*found.track, "height");
  } else {
    fields::set_member(*found.track, "height", std::round(height * 10000) / 10000);
  }
  return edit_done();
}

EditOutcome set_track_locked(Json& scene, bool audio, std::size_t track_index, bool locked) {
  return set_track_flag(scene, audio, track_index, "locked", locked,
                        [](const Json& track) { return fields::is_true(track, "locked"); });
}

EditOutcome set_track_enabled(Json& scene, bool audio, std::size_t track_index, bool enabled) {
  return set_track_flag(scene, audio, track_index, "enabled", enabled, [](const Json& track) {
    const Json* flag = find_member(track, "enabled");
    return !(flag != nullptr && flag->is_boolean() && !flag->get<bool>());
  });
}

EditOutcome set_clip_visible(Json& scene, std::string_view clip_id, bool visible) {
  if (!find_clip_path(scene, clip_id)) return refuse_edit(sentences::kNoSuchClip);
  if (clip_track_locked(scene, clip_id)) return refuse_edit(sentences::kTrackLocked);
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return refuse_edit(found.refusal);
  const bool hidden = fields::is_true(*found.clip, "hidden");
  if (hidden != visible) return refuse_edit(kAlreadyInState);
  fields::set_member(*found.clip, "hidden", !visible);
  return edit_done();
}

bool set_lane_merges(Json& scene, std::string_view clip_id, const std::vector<std::vector<std::string>>& groups) {
  auto found = track_access::reach_clip(scene, clip_id);
  if (!found.ok()) return false;
  Json merges = Json::array();
  for (const auto& group : groups) {
    if (group.size() >= 2) merges.push_back(Json(group));
  }
  if (merges.empty()) {
    remove_member_moving_last(*found.clip, "laneMerges");
  } else {
    fields::set_member(*found.clip, "laneMerges", std::move(merges));
  }
  return true;
}

std::size_t fit_comp_durations(Json& project) {
  Json* timelines = fields::array_member(project, "timelines");
  if (timelines == nullptr) return 0;
  std::size_t written = 0;
  for (Json& composition : *timelines) {
    Json* scene = find_member(composition, "scene");
    if (scene == nullptr || !scene->is_object()) continue;
    const auto duration = fields::number_member(*scene, "duration");
    if (duration && *duration > 0) continue;
    fields::set_member(*scene, "duration", std::max(std::ceil(content_end(*scene)), 1.0));
    ++written;
  }
  return written;
}

}  // namespace lt::engine
