#include "lt/app/ui_command/helpers/pointer_helpers.hpp"

#include "lt/engine/read_model/clip_queries.hpp"

namespace lt::app {

bool is_double_click_on_kind(const ClickMemory<std::uint8_t>& previous, std::uint8_t kind, ClickClock::time_point now) {
  return is_double_click_on(previous, kind, now);
}

bool is_double_click_on_object(const ClickMemory<std::string>& previous, const std::string& object,
                               ClickClock::time_point now) {
  return is_double_click_on(previous, object, now);
}

std::optional<TimelineItemBrief> timeline_item_brief(bool hit, const std::vector<TimelineRow>& items,
                                                     std::size_t index) {
  if (!hit) return std::nullopt;
  const TimelineRow& item = items.at(index);
  return TimelineItemBrief{item.id, item.track, item.start};
}

bool is_text_item_at(bool hit, std::size_t index, const std::vector<TimelineRow>& items) {
  return hit && index < items.size() && items[index].kind == "text";
}

std::string scale_param_name(const std::optional<std::string>& name) { return name.value_or("scaleX"); }

std::optional<std::string> keep_if_inside(const std::optional<std::string>& text, ScreenPoint point,
                                          const ScreenRect& rect) {
  if (!text || !rect.holds(point)) return std::nullopt;
  return text;
}

std::optional<std::string> gesture_param_key(const std::optional<std::string>& object_id,
                                             const engine::SceneModel* scene, std::string_view name) {
  const engine::ClipModel* clip = scene_clip_by_id(object_id, scene);
  if (clip == nullptr) return std::nullopt;
  return engine::model_param_key(*clip, name);
}

const engine::ClipModel* scene_clip_by_id(const std::optional<std::string>& id, const engine::SceneModel* scene) {
  if (!id || scene == nullptr) return nullptr;
  for (const engine::ClipModel& clip : engine::collect_scene_clips(*scene)) {
    if (clip.id == *id) return &clip;
  }
  return nullptr;
}

bool is_text_row(const PropertyRow* row) { return row != nullptr && row->kind_text == "text"; }

bool is_colour_row(const PropertyRow* row) {
  return row != nullptr && (row->kind_text == "gradient" || row->kind_text == "color");
}

std::optional<std::string> row_display_name(const PropertyRow* row) {
  if (row == nullptr) return std::nullopt;
  return row->label == "-" ? std::string() : row->label;
}

bool is_effect_connect_row(const PropertyRow* row, std::string_view key) {
  if (row == nullptr || key.size() <= 2 || !key.starts_with("fx.")) return false;
  return key.substr(key.rfind('.') + 1) == "connect";
}

std::optional<Json> enter_bin_request(const BreadcrumbSegment* segment) {
  if (segment == nullptr) return std::nullopt;
  Json request = Json::object();
  request["action"] = "enter";
  request["bin"] = segment->bin ? Json(*segment->bin) : Json(nullptr);
  return request;
}

}  // namespace lt::app
