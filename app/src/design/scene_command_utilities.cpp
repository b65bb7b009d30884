#include "lt/app/design/scene_command_utilities.hpp"

#include <algorithm>
#include <array>

#include "lt/engine/geometry/path_geometry.hpp"

namespace lt::app {
namespace {

struct StyleGroup {
  int group;
  std::array<std::string_view, 3> keys;
};

constexpr StyleGroup kStyleGroups[] = {
    {0, {"fontFamily", "fontWeight", "fontStyle"}}, {1, {"whiteSpace", "overflow", ""}},
    {2, {"fontSize", "lineHeight", "letterSpacing"}}, {3, {"width", "height", ""}},
    {4, {"textAlign", "verticalAlign", ""}},        {9, {"x", "y", ""}},
};
constexpr int kOtherStyleGroup = 5;

void set_in_place(Json& object, std::string_view name, std::string_view text) {
  if (Json* member = find_member(object, name)) {
    *member = std::string(text);
  } else {
    object[std::string(name)] = std::string(text);
  }
}

std::string shape_scene_type(const engine::ClipModel& clip) {
  const auto kind = engine::geometry_kind_of(clip);
  if (!kind) return "rect";
  if (*kind == "background" || *kind == "ellipse" || *kind == "star") return std::string(*kind);
  if (*kind == "polygon" || *kind == "ngon") return "polygon";
  if (*kind == "path" || *kind == "line") return "path";
  return "rect";
}

}  // namespace

void record_scene_change(SceneChangeLog& log, std::string_view object_id, std::string_view path, Json entry) {
  if (entry.is_object()) {
    set_in_place(entry, "object", object_id);
    set_in_place(entry, "path", path);
    remove_member_moving_last(entry, "changed");
  }
  if (std::find(log.touched.begin(), log.touched.end(), object_id) == log.touched.end()) {
    log.touched.emplace_back(object_id);
  }
  log.entries.push_back(std::move(entry));
}

int style_key_group(std::string_view key) {
  if (key.empty()) return kOtherStyleGroup;
  for (const StyleGroup& group : kStyleGroups) {
    if (std::find(group.keys.begin(), group.keys.end(), key) != group.keys.end()) return group.group;
  }
  return kOtherStyleGroup;
}

std::string scene_type_of_object(const engine::ClipModel& clip) {
  const std::string& type = clip.objectType;
  if (type == "nestedTimeline") return "comp";
  if (type == "media") {
    if (clip.mediaKind == "video" || clip.mediaKind == "audio") return *clip.mediaKind;
    return "picture";
  }
  if (type == "shape") return shape_scene_type(clip);
  return type;
}

std::vector<Json> nest_scene_objects(const std::vector<std::string>& ids, std::map<std::string, Json>& objects,
                                     const std::map<std::string, std::vector<std::string>>& children) {
  std::vector<Json> nested;
  for (const std::string& id : ids) {
    const auto found = objects.find(id);
    if (found == objects.end()) continue;
    Json object = std::move(found->second);
    objects.erase(found);
    if (const auto kids = children.find(id); object.is_object() && kids != children.end()) {
      std::vector<Json> built = nest_scene_objects(kids->second, objects, children);
      if (!built.empty()) object["children"] = Json(std::move(built));
    }
    nested.push_back(std::move(object));
  }
  return nested;
}

std::vector<std::reference_wrapper<const engine::ClipModel>> masks_on_track(const engine::SceneModel& scene,
                                                                           std::string_view object_id) {
  const engine::TrackModel* track = nullptr;
  for (const engine::TrackModel& candidate : scene.tracks) {
    const bool holds = std::any_of(candidate.clips.begin(), candidate.clips.end(),
                                   [&](const engine::ClipModel& clip) { return clip.id == object_id; });
    if (holds) {
      track = &candidate;
      break;
    }
  }
  std::vector<std::reference_wrapper<const engine::ClipModel>> masks;
  if (track == nullptr) return masks;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(scene)) {
    if (!clip.asMask || clip.id == object_id) continue;
    const bool targets = std::any_of(clip.maskTargets.begin(), clip.maskTargets.end(),
                                     [&](const engine::MaskTargetModel& target) { return target.trackId == track->id; });
    if (targets) masks.push_back(clip);
  }
  return masks;
}

bool effective_mask_invert(const engine::ClipModel& clip, const engine::SceneModel& scene) {
  if (clip.asMask) return clip.invertMask;
  const auto masks = masks_on_track(scene, clip.id);
  return !masks.empty() &&
         std::all_of(masks.begin(), masks.end(), [](const engine::ClipModel& mask) { return mask.invertMask; });
}

}  // namespace lt::app
