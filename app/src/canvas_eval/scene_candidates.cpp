#include "lt/app/canvas_eval/scene_candidates.hpp"

#include <algorithm>

#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app {
namespace {

std::optional<std::string> text_at(const Json* entry, std::string_view pointer) {
  if (entry == nullptr) return std::nullopt;
  const Json* value = json_at_pointer(*entry, pointer);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::string> clip_type(const engine::ClipModel& clip) {
  if (clip.objectType == "media") return clip.mediaKind.value_or("media");
  if (clip.objectType == "shape") {
    if (const auto kind = engine::geometry_kind_of(clip)) return std::string(*kind);
    if (!clip.shapeKind.empty()) return clip.shapeKind;
  }
  if (clip.objectType.empty()) return std::nullopt;
  return clip.objectType;
}

}  // namespace

std::vector<SceneCandidate> scene_candidates(const std::vector<SceneObjectRow>& objects,
                                             const std::vector<std::string>& selected, const Json* provenance,
                                             const engine::SceneModel& scene) {
  std::vector<SceneCandidate> candidates;
  for (const SceneObjectRow& row : objects) {
    const Json* entry = nullptr;
    if (provenance != nullptr && provenance->is_object()) {
      auto it = provenance->find(row.id);
      if (it != provenance->end()) entry = &*it;
    }
    const engine::ClipModel* clip = engine::find_object_in_timeline(scene, row.id);
    SceneCandidate candidate;
    candidate.id = row.id;
    candidate.label = row.label;
    candidate.scene_id = text_at(entry, "/x-scene/id");
    auto type = text_at(entry, "/x-scene/type");
    if (!type && clip != nullptr) type = clip_type(*clip);
    candidate.type = type.value_or("rect");
    if (entry != nullptr) {
      if (const Json* tags = json_at_pointer(*entry, "/x-scene/tags"); tags != nullptr && tags->is_array()) {
        for (const Json& tag : *tags) {
          if (tag.is_string()) candidate.tags.push_back(tag.get<std::string>());
        }
      }
    }
    if (clip != nullptr) candidate.text = clip->text;
    candidate.selected = std::find(selected.begin(), selected.end(), row.id) != selected.end();
    candidates.push_back(std::move(candidate));
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i].parent_id) continue;
    const auto parent = std::find_if(objects.begin(), objects.end(),
                                     [&](const SceneObjectRow& row) { return row.id == *objects[i].parent_id; });
    if (parent != objects.end()) candidates[i].parent = static_cast<std::size_t>(parent - objects.begin());
  }
  return candidates;
}

std::vector<std::string> ids_in_set(const std::vector<std::string>& ids,
                                    const std::optional<std::set<std::string>>& allowed) {
  if (!allowed) return ids;
  std::vector<std::string> kept;
  for (const std::string& id : ids) {
    if (allowed->contains(id)) kept.push_back(id);
  }
  return kept;
}

std::optional<std::string> next_id_not_in(const std::vector<std::string>& ids, std::size_t& cursor,
                                          const std::vector<std::string>& excluded) {
  while (cursor < ids.size()) {
    const std::string& id = ids[cursor++];
    if (std::find(excluded.begin(), excluded.end(), id) == excluded.end()) return id;
  }
  return std::nullopt;
}

}  // namespace lt::app
