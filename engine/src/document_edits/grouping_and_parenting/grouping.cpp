#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "document_edits/clips/clip_copies.hpp"
#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/track_access.hpp"
#include "lt/engine/document_edits/bins_and_pool.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/grouping_and_parenting.hpp"
#include "lt/engine/document_edits/links_and_ports.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

struct Span {
  double start = std::numeric_limits<double>::infinity();
  double end = -std::numeric_limits<double>::infinity();
};

double clip_start(const Json& clip) { return fields::number_or(clip, "left", 0.0); }
double clip_end(const Json& clip, double ppf) {
  return clip_start(clip) + fields::number_or(clip, "duration", 0.0) * ppf;
}

bool is_member(const Json& clip, const std::vector<std::string>& ids) {
  const std::string* id = fields::text_member(clip, "id");
  return id != nullptr && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

}  // namespace

EditOutcome group_clips(Json& scene, const std::vector<std::string>& member_ids, Json group_template, bool absorb,
                        const std::optional<std::vector<std::string>>& explicit_order) {
  if (member_ids.empty()) return refuse_edit("a group needs at least one object");
  const std::set<std::string> unique(member_ids.begin(), member_ids.end());
  if (unique.size() != member_ids.size()) return refuse_edit("group members must have unique IDs");
  if (explicit_order) {
    const std::set<std::string> ordered(explicit_order->begin(), explicit_order->end());
    if (explicit_order->size() != member_ids.size() || ordered != unique) {
      return refuse_edit("order must contain every selected member exactly once");
    }
    if (absorb) return refuse_edit("explicit order cannot absorb unlisted objects");
  }
  for (const std::string& id : member_ids) {
    if (clip_track_locked(scene, id)) return refuse_edit(sentences::kTrackLocked);
  }
  std::vector<ClipPath> paths;
  for (const std::string& id : member_ids) {
    auto path = find_clip_path(scene, id);
    if (!path) return refuse_edit(sentences::kNoSuchClip);
    paths.push_back(std::move(*path));
  }
  const ClipPath scope_path(paths[0].begin(), paths[0].end() - 1);
  for (const ClipPath& path : paths) {
    if (ClipPath(path.begin(), path.end() - 1) != scope_path)
      return refuse_edit("those objects are at different levels");
  }
  for (const ClipPath& path : paths) {
    if (path.back().audio) return refuse_edit("sound clips cannot be grouped");
  }
  std::vector<std::uint64_t> source_tracks = path_track_indices(paths);
  std::sort(source_tracks.begin(), source_tracks.end());
  source_tracks.erase(std::unique(source_tracks.begin(), source_tracks.end()), source_tracks.end());
  const std::uint64_t landing = source_tracks.front();
  if (explicit_order) {
    if (source_tracks.size() != member_ids.size()) {
      return refuse_edit(
          "explicit order needs one selected member per source track; use default grouping for members sharing a "
          "track");
    }
    sort_tracks_by_explicit_order(source_tracks, paths, member_ids, *explicit_order);
  }
  Json* tracks = scope_tracks(scene, scope_path);
  if (tracks == nullptr || !tracks->is_array()) return refuse_edit("that scope has no tracks");

  const double ppf = track_access::ppf_or_one(scene);
  Span selection;
  for (const ClipPath& path : paths) {
    const Json& clip = *clip_at_path(scene, path);
    selection.start = std::min(selection.start, clip_start(clip));
    selection.end = std::max(selection.end, clip_end(clip, ppf));
  }
  std::vector<std::string> members = member_ids;
  std::vector<std::string> between;
  if (const Json* clips = fields::array_member((*tracks)[landing], "clips")) {
    for (const Json& clip : *clips) {
      if (is_member(clip, member_ids)) continue;
      if (clip_start(clip) < selection.end && clip_end(clip, ppf) > selection.start) {
        between.push_back(fields::text_or(clip, "id", ""));
      }
    }
  }
  if (!between.empty()) {
    if (!absorb) return refuse_edit("objects lie between the ones you selected", std::move(between));
    members.insert(members.end(), between.begin(), between.end());
  }

  // From here the group is always made.
  std::string group_id = next_clip_id(scene);
  const std::uint64_t n = read_clip_counter(scene);  // next_clip_id has just made it whole
  tracks = scope_tracks(scene, scope_path);
  Span group_span;
  for (const Json& track : *tracks) {
    if (const Json* clips = fields::array_member(track, "clips")) {
      for (const Json& clip : *clips) {
        if (!is_member(clip, members)) continue;
        group_span.start = std::min(group_span.start, clip_start(clip));
        group_span.end = std::max(group_span.end, clip_end(clip, ppf));
      }
    }
  }
  Json group_tracks = Json::array();
  std::vector<std::pair<std::string, std::string>> renames;
  std::optional<std::size_t> landing_index;
  std::size_t k = 0;
  for (std::uint64_t source : source_tracks) {
    ++k;
    Json& track = (*tracks)[source];
    Json* clips = fields::array_member(track, "clips");
    if (clips == nullptr) continue;
    Json taken = Json::array();
    Json kept = Json::array();
    for (std::size_t i = 0; i < clips->size(); ++i) {
      Json& clip = (*clips)[i];
      if (is_member(clip, members)) {
        if (source == landing && !landing_index) landing_index = i;
        fields::set_member(clip, "left", fields::float_value(clip_start(clip) - group_span.start));
        taken.push_back(std::move(clip));
      } else {
        kept.push_back(std::move(clip));
      }
    }
    *clips = std::move(kept);
    if (taken.empty()) continue;
    Json group_track = Json::object();
    group_track["id"] = "clip_" + std::to_string(n) + "_v" + std::to_string(k);
    group_track["name"] = "V" + std::to_string(group_tracks.size() + 1);
    group_track["clips"] = std::move(taken);
    group_track["enabled"] = true;
    group_track["locked"] = false;
    group_track["height"] = nullptr;
    renames.emplace_back(fields::text_or(track, "id", ""), group_track["id"].get<std::string>());
    group_tracks.push_back(std::move(group_track));
  }
  for (Json& group_track : group_tracks) rewrite_mask_target_tracks(group_track["clips"], renames);

  Json group = group_template.is_object() ? std::move(group_template) : Json::object();
  group["id"] = group_id;
  group["type"] = "group";
  group["objectType"] = "group";
  group["text"] = "Group " + std::to_string(n);
  group["left"] = fields::float_value(group_span.start);
  group["duration"] = std::max(1.0, std::floor((group_span.end - group_span.start) / ppf + 0.5));
  group["sourceIn"] = 0;
  group["tracks"] = std::move(group_tracks);
  seed_clip_defaults(group);

  Json& landing_clips = (*tracks)[landing]["clips"];
  const std::size_t at = std::min(landing_index.value_or(landing_clips.size()), landing_clips.size());
  landing_clips.insert(landing_clips.begin() + static_cast<std::ptrdiff_t>(at), std::move(group));
  EditOutcome outcome = edit_done();
  outcome.id = std::move(group_id);
  return outcome;
}

std::size_t add_audio_levels_in_document(Json& document) {
  if (fields::has_member(document, "audioTracks")) return add_missing_audio_levels(document);
  if (Json* scene = find_member(document, "scene"); scene != nullptr && fields::has_member(*scene, "audioTracks")) {
    return add_missing_audio_levels(*scene);
  }
  std::size_t added = 0;
  if (Json* timelines = fields::array_member(document, "timelines")) {
    for (Json& composition : *timelines) {
      if (Json* scene = find_member(composition, "scene")) added += add_missing_audio_levels(*scene);
    }
  }
  return added;
}

std::size_t repair_soft_edges(Json& value) {
  std::size_t changed = 0;
  if (value.is_array()) {
    for (Json& element : value) changed += repair_soft_edges(element);
  } else if (value.is_object()) {
    if (fields::has_member(value, "containers") && fields::has_member(value, "properties") &&
        move_stroke_soft_edge_to_fill(value)) {
      ++changed;
    }
    for (auto& [name, member] : value.items()) changed += repair_soft_edges(member);
  }
  return changed;
}

}  // namespace lt::engine
