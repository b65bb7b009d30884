#include "lt/app/ui_app/command_lookups.hpp"

#include <cmath>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_app/param_readers.hpp"
#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {
namespace {

constexpr std::string_view kDeliverSettings[] = {"settingsWidth",   "settingsScroll", "foldPicture", "foldAudio",
                                                 "foldDestination", "foldPlacement",  "foldSource",  "foldMore",
                                                 "foldReport",      "viewer"};
constexpr std::pair<std::string_view, std::uint8_t> kStackablePanels[] = {
    {"navigator", 0}, {"project", 3}, {"library", 4}, {"layers", 5}, {"properties", 6}};
// Layer trees come from outside (Resolve replies); their walk is bounded.
constexpr int kMaxTreeDepth = 256;

const engine::ClipModel* find_clip(const engine::SceneModel* scene, std::string_view id) {
  if (scene == nullptr) return nullptr;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*scene)) {
    if (clip.id == id) return &clip;
  }
  return nullptr;
}

bool tree_has_video_at(const Json& node, int depth) {
  if (depth > kMaxTreeDepth || !node.is_object()) return false;
  if (const auto kind = node.find("kind"); kind != node.end() && *kind == "video") return true;
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return false;
  for (const Json& child : *children) {
    if (tree_has_video_at(child, depth + 1)) return true;
  }
  return false;
}

const LayerNode* find_node(const LayerNode& node, std::string_view id, int depth) {
  if (node.id == id && !node.children.empty() && node.object_type != "nestedTimeline") return &node;
  if (depth > kMaxTreeDepth) return nullptr;
  for (const LayerNode& child : node.children) {
    if (const LayerNode* found = find_node(child, id, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> effect_ids_of_kind(const engine::SceneModel* scene, std::string_view object_id,
                                            std::string_view cap) {
  std::vector<std::string> ids;
  if (const engine::ClipModel* clip = find_clip(scene, object_id)) {
    for (const engine::ClipEntryModel& entry : clip->entries) {
      if (entry.container == "effects" && entry.cap == cap) ids.push_back(entry.id);
    }
  }
  return ids;
}

std::optional<std::uint8_t> column_mode_word(std::string_view word, std::uint8_t current) {
  if (word == "hide") return 0;
  if (word == "show") return 1;
  if (word == "full") return 2;
  if (word == "toggle" || word == "cycle") return static_cast<std::uint8_t>((current + 1) % 3);
  return std::nullopt;
}

std::optional<std::uint8_t> panel_word(std::string_view word) {
  const std::string lower = ascii_lower(trim_unicode_space(word));
  if (lower == "project") return 0;
  if (lower == "library" || lower == "templates") return 1;
  if (lower == "layers") return 2;
  if (lower == "controls" || lower == "properties") return 3;
  return std::nullopt;
}

double constant_frame(double stored, double /*frame*/) { return stored; }
double shifted_frame(double stored, double frame) { return frame + std::round(stored); }

double named_number(const std::vector<std::pair<std::string, double>>& values, std::string_view name) {
  for (const auto& [value_name, number] : values) {
    if (value_name == name) return number;
  }
  return 0;
}

bool tree_has_video(const Json& node) { return tree_has_video_at(node, 0); }

bool is_group_with_children(const LayerNode& node, std::string_view id) { return find_node(node, id, 0) != nullptr; }

std::optional<std::size_t> free_track_below(std::vector<std::size_t>& cursor, const App& app, std::size_t object_row) {
  const std::optional<std::size_t> own =
      object_row < app.timeline_rows.size() ? std::optional(app.timeline_rows[object_row].track) : std::nullopt;
  while (!cursor.empty()) {
    const std::size_t track = cursor.back();
    cursor.pop_back();
    if (track == own) continue;
    if (track < app.tracks.locked.size() && app.tracks.locked[track]) continue;
    const bool occupied = std::any_of(app.timeline_rows.begin(), app.timeline_rows.end(),
                                      [&](const TimelineRow& row) { return row.track == track; });
    if (!occupied) return track;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> stackable_panel_by_name(std::string_view name) {
  for (const auto& [panel, id] : kStackablePanels) {
    if (panel == name) return id;
  }
  return std::nullopt;
}

std::optional<std::string> next_blend_key(const engine::ClipModel& object) {
  for (const auto& [key, property] : object.properties) {
    if (key.starts_with("tr.") && key.ends_with(".blend")) return key;
  }
  return std::nullopt;
}

bool deliver_settings_known(const Json& settings) {
  if (!settings.is_object()) return false;
  for (const auto& [name, value] : settings.items()) {
    if (std::find(std::begin(kDeliverSettings), std::end(kDeliverSettings), name) == std::end(kDeliverSettings)) {
      return false;
    }
  }
  return true;
}

std::optional<Json> present_param_value_at(const engine::ClipModel& object, double frame, std::string_view name) {
  return stored_param_value_at(object, engine::model_param_key(object, name), frame);
}

Result<std::optional<bool>> optional_bool_arg(const Json& args, std::string_view name) {
  const auto found = args.is_object() ? args.find(name) : args.end();
  if (found == args.end() || found->is_null()) return std::optional<bool>();
  if (!found->is_boolean()) return failure(std::string(name) + " is true or false");
  return std::optional<bool>(found->get<bool>());
}

std::optional<PixelsMode> parse_pixels_mode(std::string_view word) {
  for (std::string_view raster : {"raster", "render", "resolve", "pixel"}) {
    if (word == raster) return PixelsMode::raster;
  }
  for (std::string_view vector : {"vector", "design", "crisp"}) {
    if (word == vector) return PixelsMode::vector;
  }
  return std::nullopt;
}

std::optional<double> clip_frame_offset(const engine::SceneModel* scene, std::string_view object_id) {
  const engine::ClipModel* clip = find_clip(scene, object_id);
  if (clip == nullptr) return std::nullopt;
  return engine::comp_to_clip_frame(*clip, 0, scene->ppf > 0 ? scene->ppf : 1.0);
}

}  // namespace lt::app
