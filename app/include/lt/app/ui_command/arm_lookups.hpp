#pragma once
// Lookups the keyframe, parameter and dock arms share. They read the App and the parsed scene only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/ui_workspace/dock_state.hpp"
#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

[[nodiscard]] const engine::ClipModel* find_clip_model(const engine::SceneModel* scene, std::string_view clip_id);
// The clip's property key for a short name; none without a clip.
[[nodiscard]] std::optional<std::string> param_key_for_clip(const engine::ClipModel* clip, std::string_view name);

// One parameter row of a timeline item: its key, its keyframes' frames in order, one corner flag per key
// (the list may be shorter), and sub-rows with keys of their own.
struct ItemParamRow {
  std::string key;
  std::vector<double> frames;
  std::vector<std::uint8_t> corners;
  std::vector<ItemParamRow> sub_rows;
};
// (row, 0) for a row's own key, (row, n) for its n-th sub-row counted from 1; rows in order, a row before
// its sub-rows.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> find_param_row(const std::vector<ItemParamRow>* rows,
                                                                                std::string_view key);
// The corner flag of the key less than half a frame from `frame` (0 when the list is short), else 2. A key
// with a placement alias ("center" -> ".position") also matches a row whose key ends with the suffix.
[[nodiscard]] std::uint8_t key_corner_state(const std::vector<ItemParamRow>* rows, std::string_view key, double frame);

// The group a property path rides with, from the clip's grouping records.
[[nodiscard]] std::optional<std::string> group_of_path(const std::optional<std::string>& clip_id,
                                                       const engine::SceneModel* scene, std::string_view path);

struct TimelineLane {
  std::string owner;
  std::string key;
  std::string label;
  bool key_group = false;
};
[[nodiscard]] const TimelineLane* find_group_lane(const std::optional<std::string>& group,
                                                  const std::vector<TimelineLane>& lanes, std::string_view key);

// The panel given, else the last other panel of the group that holds `panel` in the first root holding it.
[[nodiscard]] std::optional<dock::PanelId> find_dock_peer(std::optional<dock::PanelId> chosen,
                                                          const std::array<std::optional<dock::Node>, 3>& roots,
                                                          dock::PanelId panel);

}  // namespace lt::app
