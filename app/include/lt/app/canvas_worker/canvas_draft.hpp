#pragma once
// What goes into a canvas request besides the view: the draft decision while the view moves, and the
// scene copy a font preview is drawn from.
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::app {

using CanvasClock = std::chrono::steady_clock;

// Composition origin and size, viewport origin, visible size, zoom and pasteboard scale.
using CanvasViewGroup = std::array<float, 10>;

struct CanvasDraftState {
  std::optional<float> full_frame_cost;  // milliseconds
  CanvasClock::duration draft_window = std::chrono::milliseconds(100);
  std::optional<CanvasClock::time_point> last_change;
  std::optional<CanvasViewGroup> last_view;
  float threshold = 10;  // LUMATROPE_R77_DRAFT_MS when it parses
  bool enabled = false;
  bool force = false;
  bool last_decision = false;
};

// A new state with the threshold read from the environment.
[[nodiscard]] CanvasDraftState make_canvas_draft_state();
// True for a full-quality picture: drafts only while the view moved within the window and full
// pictures are known to cost the threshold or more (or are not known yet).
[[nodiscard]] bool canvas_draft_decision(CanvasDraftState& state, const CanvasViewGroup& view,
                                         CanvasClock::time_point now);
void record_full_frame_cost(CanvasDraftState& state, float total_ms);

struct FontPreview {
  std::string object_id;
  std::string family;
  std::string style;
  [[nodiscard]] bool operator==(const FontPreview&) const = default;
};
// A copy whose first top-level object with the id shows the preview's family and style.
[[nodiscard]] engine::SceneModel apply_font_preview(const engine::SceneModel& scene, const FontPreview& preview);

}  // namespace lt::app
