#include "lt/app/canvas_worker/canvas_draft.hpp"

#include <cstdlib>
#include <cstring>

namespace lt::app {
namespace {

bool no_drafts() {
  static const bool off = [] {
    const char* value = std::getenv("LUMATROPE_R77_NODRAFT");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return off;
}

float threshold_ms() {
  static const float ms = [] {
    const char* value = std::getenv("LUMATROPE_R77_DRAFT_MS");
    if (value == nullptr) return 10.0f;
    char* end = nullptr;
    const float parsed = std::strtof(value, &end);
    return end != value && *end == '\0' ? parsed : 10.0f;
  }();
  return ms;
}

}  // namespace

CanvasDraftState make_canvas_draft_state() {
  CanvasDraftState state;
  state.threshold = threshold_ms();
  return state;
}

bool canvas_draft_decision(CanvasDraftState& state, const CanvasViewGroup& view, CanvasClock::time_point now) {
  if (!state.enabled || no_drafts()) {
    state.last_decision = false;
    return true;
  }
  const bool changed = state.last_view && *state.last_view != view;
  state.last_view = view;
  if (changed || state.force) state.last_change = now;
  const bool draft = state.last_change && now - *state.last_change < state.draft_window &&
                     (!state.full_frame_cost || *state.full_frame_cost >= state.threshold);
  state.last_decision = draft;
  return !draft;
}

void record_full_frame_cost(CanvasDraftState& state, float total_ms) {
  if (state.full_frame_cost && total_ms >= *state.full_frame_cost) {
    state.full_frame_cost = (total_ms + *state.full_frame_cost) / 2;
  } else {
    state.full_frame_cost = total_ms;
  }
}

engine::SceneModel apply_font_preview(const engine::SceneModel& scene, const FontPreview& preview) {
  engine::SceneModel copy = scene;
  for (engine::TrackModel& track : copy.tracks) {
    for (engine::ClipModel& clip : track.clips) {
      if (clip.id != preview.object_id) continue;
      clip.font = preview.family;
      clip.style = preview.style;
      break;
    }
  }
  return copy;
}

}  // namespace lt::app
