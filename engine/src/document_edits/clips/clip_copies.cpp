#include "document_edits/clips/clip_copies.hpp"

#include <vector>

#include "document_edits/clips/clip_walk.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

struct Renumbering {
  std::set<std::string> clip_ids;
  std::set<std::string> track_ids;
  std::map<std::string, std::string> clip_map;
  std::map<std::string, std::string> track_map;
  std::uint64_t highest = 0;
};

void renumber_subtree(Json& node, const std::string& base, Renumbering& state) {
  for (const auto& [list, letter] : {std::pair{"tracks", "v"}, std::pair{"audioTracks", "a"}}) {
    Json* tracks = fields::array_member(node, list);
    if (tracks == nullptr) continue;
    std::size_t n = 0;
    for (Json& track : *tracks) {
      ++n;
      if (const std::string* old_id = fields::text_member(track, "id")) {
        const std::string stem = base + "_" + letter + std::to_string(n);
        std::string candidate = stem;
        for (int g = 2; state.track_ids.contains(candidate); ++g) candidate = stem + "_" + std::to_string(g);
        state.track_ids.insert(candidate);
        state.track_map[*old_id] = candidate;
        track["id"] = candidate;
      }
      Json* clips = fields::array_member(track, "clips");
      if (clips == nullptr) continue;
      for (Json& clip : *clips) {
        if (!clip.is_object()) continue;
        std::uint64_t i = state.clip_ids.size() + 1;
        while (state.clip_ids.contains("clip_" + std::to_string(i))) ++i;
        const std::string fresh = "clip_" + std::to_string(i);
        state.clip_ids.insert(fresh);
        state.highest = std::max(state.highest, i);
        if (const std::string* old_id = fields::text_member(clip, "id")) state.clip_map[*old_id] = fresh;
        clip["id"] = fresh;
        renumber_subtree(clip, fresh, state);
      }
    }
  }
}

void map_text(Json& value, const std::map<std::string, std::string>& map) {
  if (!value.is_string()) return;
  auto it = map.find(value.get<std::string>());
  if (it != map.end()) value = it->second;
}

}  // namespace

void collect_track_ids(const Json& node, std::set<std::string>& ids) {
  for (const char* list : {"tracks", "audioTracks"}) {
    const Json* tracks = fields::array_member(node, list);
    if (tracks == nullptr) continue;
    for (const Json& track : *tracks) {
      if (const std::string* id = fields::text_member(track, "id")) ids.insert(*id);
      if (const Json* clips = fields::array_member(track, "clips")) {
        for (const Json& clip : *clips) collect_track_ids(clip, ids);
      }
    }
  }
}

void renumber_ids_for_insert(Json& scene, Json& incoming) {
  Renumbering state;
  collect_clip_ids(scene, state.clip_ids);
  collect_clip_ids(incoming, state.clip_ids);
  collect_track_ids(scene, state.track_ids);
  collect_track_ids(incoming, state.track_ids);
  renumber_subtree(incoming, fields::text_or(incoming, "id", "copy"), state);
  rewrite_copied_references(incoming, state.clip_map, state.track_map);
  if (state.highest > 0 && scene.is_object() && state.highest > read_clip_counter(scene)) {
    fields::set_member(scene, "clipCounter", state.highest);
  }
}

void rewrite_copied_references(Json& clip, const std::map<std::string, std::string>& clip_ids,
                               const std::map<std::string, std::string>& track_ids) {
  const auto rewrite = [&](Json& each) {
    if (Json* parent = find_member(each, "parentId")) map_text(*parent, clip_ids);
    if (Json* targets = fields::array_member(each, "maskTargets")) {
      for (Json& target : *targets) {
        if (Json* track = find_member(target, "trackId")) map_text(*track, track_ids);
      }
    }
    if (Json* links = fields::array_member(each, "avLinks")) {
      for (Json& link : *links) map_text(link, clip_ids);
    }
    if (Json* ports = fields::array_member(each, "inPorts")) {
      for (Json& port : *ports) {
        if (Json* source = find_member(port, "clip")) map_text(*source, clip_ids);
      }
    }
  };
  if (!clip.is_object()) return;
  rewrite(clip);
  for_each_clip(clip, rewrite);
}

void rewrite_mask_target_tracks(Json& clips, const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (!clips.is_array()) return;
  for (Json& clip : clips) {
    Json* targets = fields::array_member(clip, "maskTargets");
    if (targets == nullptr) continue;
    for (Json& mask : *targets) {
      const std::string* track_id = fields::text_member(mask, "trackId");
      if (track_id == nullptr) continue;
      for (const auto& [from, to] : pairs) {
        if (*track_id == from) {
          mask["trackId"] = to;
          break;
        }
      }
    }
  }
}

std::size_t drop_transitions_of_clip(Json& scene, std::string_view removed_id) {
  std::vector<std::string> ids;
  const auto names_removed = [&](const Json& clip, const Json& transition) {
    const std::string* partner = fields::text_member(transition, "a");
    const std::string* own = fields::text_member(clip, "id");
    return (partner != nullptr && *partner == removed_id) || (own != nullptr && *own == removed_id);
  };
  for_each_clip(
      scene,
      [&](Json& clip) {
        for (const char* side : {"transitionIn", "transitionOut"}) {
          const Json* transition = fields::object_member(clip, side);
          if (transition == nullptr || !names_removed(clip, *transition)) continue;
          if (const std::string* id = fields::text_member(*transition, "id")) ids.push_back(*id);
        }
      },
      false);
  std::size_t removed = 0;
  for (const std::string& id : ids) {
    Json* holder = nullptr;
    const char* holder_side = nullptr;
    for_each_clip(
        scene,
        [&](Json& clip) {
          for (const char* side : {"transitionIn", "transitionOut"}) {
            const Json* transition = fields::object_member(clip, side);
            const std::string* tid = transition != nullptr ? fields::text_member(*transition, "id") : nullptr;
            if (tid != nullptr && *tid == id) {
              holder = &clip;
              holder_side = side;
            }
          }
        },
        false);
    if (holder == nullptr) continue;
    const std::string* holder_id = fields::text_member(*holder, "id");
    if (holder_id != nullptr && *holder_id == removed_id) continue;
    if (remove_member_moving_last(*holder, holder_side)) ++removed;
  }
  return removed;
}

}  // namespace lt::engine
