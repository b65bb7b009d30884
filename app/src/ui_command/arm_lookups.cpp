#include "lt/app/ui_command/arm_lookups.hpp"

#include <cmath>
#include <variant>

#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {
namespace {

const dock::Group* group_holding(const dock::Node& node, dock::PanelId panel) {
  if (const auto* group = std::get_if<dock::Group>(&node.value)) {
    return std::ranges::find(group->tabs, panel) != group->tabs.end() ? group : nullptr;
  }
  const auto& split = std::get<dock::Split>(node.value);
  for (const std::unique_ptr<dock::Node>* half : {&split.a, &split.b}) {
    if (*half == nullptr) continue;
    if (const dock::Group* found = group_holding(**half, panel)) return found;
  }
  return nullptr;
}

}  // namespace

const engine::ClipModel* find_clip_model(const engine::SceneModel* scene, std::string_view clip_id) {
  if (scene == nullptr) return nullptr;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*scene)) {
    if (clip.id == clip_id) return &clip;
  }
  return nullptr;
}

std::optional<std::string> param_key_for_clip(const engine::ClipModel* clip, std::string_view name) {
  if (clip == nullptr) return std::nullopt;
  return engine::model_param_key(*clip, name);
}

std::optional<std::pair<std::size_t, std::size_t>> find_param_row(const std::vector<ItemParamRow>* rows,
                                                                  std::string_view key) {
  if (rows == nullptr) return std::nullopt;
  for (std::size_t r = 0; r < rows->size(); ++r) {
    const ItemParamRow& row = (*rows)[r];
    if (row.key == key) return std::pair{r, std::size_t{0}};
    for (std::size_t s = 0; s < row.sub_rows.size(); ++s) {
      if (row.sub_rows[s].key == key) return std::pair{r, s + 1};
    }
  }
  return std::nullopt;
}

std::uint8_t key_corner_state(const std::vector<ItemParamRow>* rows, std::string_view key, double frame) {
  if (rows == nullptr) return 2;
  const std::optional<std::string_view> suffix = engine::placement_key_suffix(key);
  const ItemParamRow* found = nullptr;
  for (const ItemParamRow& row : *rows) {
    if (row.key == key || (suffix && std::string_view(row.key).ends_with(*suffix))) {
      found = &row;
      break;
    }
  }
  if (found == nullptr) return 2;
  for (std::size_t k = 0; k < found->frames.size(); ++k) {
    if (std::abs(found->frames[k] - frame) < 0.5) return k < found->corners.size() ? found->corners[k] : 0;
  }
  return 2;
}

std::optional<std::string> group_of_path(const std::optional<std::string>& clip_id, const engine::SceneModel* scene,
                                         std::string_view path) {
  const engine::ClipModel* clip = clip_id ? find_clip_model(scene, *clip_id) : nullptr;
  if (clip == nullptr) return std::nullopt;
  for (const engine::KeyGroup& group : clip->keyGroups) {
    for (const engine::KeySpan& span : group.spans) {
      if (span.property == path) return group.id;
    }
  }
  return std::nullopt;
}

const TimelineLane* find_group_lane(const std::optional<std::string>& group, const std::vector<TimelineLane>& lanes,
                                    std::string_view key) {
  if (!group) return nullptr;
  for (const TimelineLane& lane : lanes) {
    if (lane.key_group && lane.owner == *group && lane.key == key) return &lane;
  }
  return nullptr;
}

std::optional<dock::PanelId> find_dock_peer(std::optional<dock::PanelId> chosen,
                                            const std::array<std::optional<dock::Node>, 3>& roots,
                                            dock::PanelId panel) {
  if (chosen) return chosen;
  for (const std::optional<dock::Node>& root : roots) {
    if (!root) continue;
    const dock::Group* group = group_holding(*root, panel);
    if (group == nullptr) continue;
    for (auto it = group->tabs.rbegin(); it != group->tabs.rend(); ++it) {
      if (*it != panel) return *it;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace lt::app
