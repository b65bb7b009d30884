#pragma once
// Small pure computations the pointer and widget handler uses while it works out what a press, drag or
// release hits: items and clips by id, Properties rows, double clicks and the bin a breadcrumb enters.
// None keeps state; "none" is an absent result.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

using ClickClock = std::chrono::steady_clock;

// What the previous click was on, and when; a target of none never makes a double click.
template <class Target>
struct ClickMemory {
  std::optional<Target> target;
  ClickClock::time_point at{};
};

// Two clicks on the same target less than 400 ms apart (whole milliseconds).
template <class Target>
[[nodiscard]] bool is_double_click_on(const ClickMemory<Target>& previous, const Target& target,
                                      ClickClock::time_point now) {
  if (!previous.target || !(*previous.target == target)) return false;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - previous.at).count();
  return elapsed < 400;
}
[[nodiscard]] bool is_double_click_on_kind(const ClickMemory<std::uint8_t>& previous, std::uint8_t kind,
                                           ClickClock::time_point now);
[[nodiscard]] bool is_double_click_on_object(const ClickMemory<std::string>& previous, const std::string& object,
                                             ClickClock::time_point now);

struct ScreenPoint {
  float x = 0;
  float y = 0;
};
struct ScreenRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  [[nodiscard]] bool holds(ScreenPoint p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct TimelineItemBrief {
  std::string id;
  std::size_t track = 0;
  double start = 0;
};
// When `hit` holds: the item's id, track and start. The index must be in range.
[[nodiscard]] std::optional<TimelineItemBrief> timeline_item_brief(bool hit, const std::vector<TimelineRow>& items,
                                                                   std::size_t index);
// True when `hit` holds, the index is in range and that item is a text.
[[nodiscard]] bool is_text_item_at(bool hit, std::size_t index, const std::vector<TimelineRow>& items);

// The name, or "scaleX".
[[nodiscard]] std::string scale_param_name(const std::optional<std::string>& name);
// The text when the point lies inside the rectangle, edges included.
[[nodiscard]] std::optional<std::string> keep_if_inside(const std::optional<std::string>& text, ScreenPoint point,
                                                        const ScreenRect& rect);
// The property key of the parameter on the clip with that id.
[[nodiscard]] std::optional<std::string> gesture_param_key(const std::optional<std::string>& object_id,
                                                           const engine::SceneModel* scene, std::string_view name);
[[nodiscard]] const engine::ClipModel* scene_clip_by_id(const std::optional<std::string>& id,
                                                        const engine::SceneModel* scene);

[[nodiscard]] bool is_text_row(const PropertyRow* row);
[[nodiscard]] bool is_colour_row(const PropertyRow* row);
// The row's label; "-" reads as the empty text.
[[nodiscard]] std::optional<std::string> row_display_name(const PropertyRow* row);
// A key longer than two characters that begins "fx." and whose last segment is "connect".
[[nodiscard]] bool is_effect_connect_row(const PropertyRow* row, std::string_view key);

// One segment of the project browser's breadcrumb bar; no bin id for the project root.
struct BreadcrumbSegment {
  std::string name;
  std::optional<std::string> bin;
};
// {"action": "enter", "bin": <the bin id, or null for the root>} for a hit segment.
[[nodiscard]] std::optional<Json> enter_bin_request(const BreadcrumbSegment* segment);

}  // namespace lt::app
