#pragma once
// Small lookups command handlers share: argument words, panel and mode names, effect entries and tracks
// of objects, frame mappings and layer-tree questions. None of them changes anything.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// The ids of the object's effects entries with the cap, in entry order.
[[nodiscard]] std::vector<std::string> effect_ids_of_kind(const engine::SceneModel* scene, std::string_view object_id,
                                                          std::string_view cap);
// Column modes: 0 hidden, 1 shown, 2 full. "toggle" and "cycle" step forward; none for other words.
[[nodiscard]] std::optional<std::uint8_t> column_mode_word(std::string_view word, std::uint8_t current);
// Panels of view.scroll: 0 project, 1 library, 2 layers, 3 properties.
[[nodiscard]] std::optional<std::uint8_t> panel_word(std::string_view word);
[[nodiscard]] double constant_frame(double stored, double frame);
[[nodiscard]] double shifted_frame(double stored, double frame);
[[nodiscard]] double named_number(const std::vector<std::pair<std::string, double>>& values, std::string_view name);
[[nodiscard]] bool tree_has_video(const Json& node);

// A node of the editor's layer tree.
struct LayerNode {
  std::string id;
  std::string object_type;
  std::vector<LayerNode> children;
};
[[nodiscard]] bool is_group_with_children(const LayerNode& node, std::string_view id);

// The next track index of the range (walked by the caller's cursor) that holds no clip, is not the
// object's own and is not locked.
[[nodiscard]] std::optional<std::size_t> free_track_below(std::vector<std::size_t>& cursor, const App& app,
                                                          std::size_t object_row);
// "navigator" 0, "project" 3, "library" 4, "layers" 5, "properties" 6; none for any other name.
[[nodiscard]] std::optional<std::uint8_t> stackable_panel_by_name(std::string_view name);
// The first of the object's property keys (byte order) that begins "tr." and ends ".blend".
[[nodiscard]] std::optional<std::string> next_blend_key(const engine::ClipModel& object);
[[nodiscard]] bool deliver_settings_known(const Json& settings);
// The short name's stored property at the clip-local frame; none when the object stores nothing under it.
[[nodiscard]] std::optional<Json> present_param_value_at(const engine::ClipModel& object, double frame,
                                                         std::string_view name);
// A missing or null member is not given; a value that is not a boolean refuses "{} is true or false".
[[nodiscard]] Result<std::optional<bool>> optional_bool_arg(const Json& args, std::string_view name);
enum class PixelsMode { raster, vector };
[[nodiscard]] std::optional<PixelsMode> parse_pixels_mode(std::string_view word);
// The clip-local frame of composition frame 0 for the object; none without scene or object.
[[nodiscard]] std::optional<double> clip_frame_offset(const engine::SceneModel* scene, std::string_view object_id);

}  // namespace lt::app
