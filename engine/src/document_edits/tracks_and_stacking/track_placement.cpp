#include "document_edits/tracks_and_stacking/track_placement.hpp"

#include <algorithm>
#include <vector>

#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

void collect_video_track_ids(const Json& tracks, std::set<std::string>& ids) {
  if (!tracks.is_array()) return;
  for (const Json& track : tracks) {
    if (const std::string* id = fields::text_member(track, "id")) ids.insert(*id);
    const Json* clips = fields::array_member(track, "clips");
    if (clips == nullptr) continue;
    for (const Json& clip : *clips) {
      if (const Json* nested = find_member(clip, "tracks")) collect_video_track_ids(*nested, ids);
    }
  }
}

std::uint64_t track_counter(const Json& scene) {
  const Json* counter = find_member(scene, "trackCounter");
  if (counter == nullptr) return 0;
  if (counter->is_number_unsigned()) return counter->get<std::uint64_t>();
  if (counter->is_number_integer())
    return static_cast<std::uint64_t>(std::max<std::int64_t>(counter->get<std::int64_t>(), 0));
  return 0;
}

}  // namespace

Json new_counted_track(Json& scene) {
  std::set<std::string> ids;
  if (const Json* tracks = find_member(scene, "tracks")) collect_video_track_ids(*tracks, ids);
  std::uint64_t n = track_counter(scene) + 1;
  while (ids.contains("track_" + std::to_string(n))) ++n;
  if (scene.is_object()) fields::set_member(scene, "trackCounter", n);
  Json track = Json::object();
  track["id"] = "track_" + std::to_string(n);
  track["name"] = nullptr;
  track["clips"] = Json::array();
  track["enabled"] = true;
  track["locked"] = false;
  track["height"] = nullptr;
  return track;
}

std::size_t clear_span(Json& track, std::string_view keep_id, double start, double end, double ppf,
                       std::set<std::string>& ids_in_use) {
  Json* clips = fields::array_member(track, "clips");
  if (clips == nullptr) return 0;
  std::vector<std::size_t> removed;
  std::vector<Json> tails;
  std::size_t affected = 0;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    Json& clip = (*clips)[i];
    if (!clip.is_object() || fields::text_or(clip, "id", "") == keep_id) continue;
    const double left = fields::number_or(clip, "left", 0.0);
    const double duration = fields::number_or(clip, "duration", 0.0);
    const double source = fields::number_or(clip, "sourceIn", 0.0);
    const double clip_end = left + duration * ppf;
    if (!(left < end && start < clip_end)) continue;
    ++affected;
    if (start <= left && end >= clip_end) {
      removed.push_back(i);
    } else if (start <= left) {
      fields::set_member(clip, "left", fields::float_value(end));
      fields::set_member(clip, "duration", fields::float_value(std::max((clip_end - end) / ppf, 1.0)));
      fields::set_member(clip, "sourceIn", fields::float_value(source + (end - left) / ppf));
    } else if (end >= clip_end) {
      fields::set_member(clip, "duration", fields::float_value(std::max((start - left) / ppf, 1.0)));
    } else {
      Json tail = clip;
      fields::set_member(clip, "duration", fields::float_value(std::max((start - left) / ppf, 1.0)));
      fields::set_member(tail, "left", fields::float_value(end));
      fields::set_member(tail, "duration", fields::float_value(std::max((clip_end - end) / ppf, 1.0)));
      fields::set_member(tail, "sourceIn", fields::float_value(source + (start - left) / ppf + (end - start) / ppf));
      tails.push_back(std::move(tail));
    }
  }
  for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    clips->erase(clips->begin() + static_cast<std::ptrdiff_t>(*it));
  for (Json& tail : tails) {
    std::string id = split_clip_id(fields::text_or(tail, "id", "clip"), ids_in_use);
    ids_in_use.insert(id);
    tail["id"] = id;
    clips->push_back(std::move(tail));
  }
  return affected;
}

}  // namespace lt::engine
