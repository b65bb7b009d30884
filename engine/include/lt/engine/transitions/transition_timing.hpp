#pragma once
// Where a transition's window lies, its eased progress (nine eases of its own, not the keyframe
// easings), the drawing parameters at a progress, and the helpers drawing and export build on.
// All pure.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lt/engine/transitions/transition_spec.hpp"

namespace lt::engine {

struct TransitionWindow {
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const TransitionWindow&, const TransitionWindow&) = default;
};

struct EaseHandles {
  double x1, y1, x2, y2;
  friend bool operator==(const EaseHandles&, const EaseHandles&) = default;
};

// In table order: refusals list them this way.
inline constexpr std::array<std::string_view, 9> kTransitionEases = {
    "linear", "hold", "ease-in", "ease-out", "easy", "back-in", "back-out", "expo-in", "expo-out"};
[[nodiscard]] bool is_transition_ease(std::string_view name);

// The window around a cut at frame `cut`.
[[nodiscard]] TransitionWindow transition_span(double cut, double frames, TransitionAlign align);
[[nodiscard]] double transition_progress(double frame, double window_start, const TransitionSpec& spec);
// Not clamped: back eases overshoot inside the window.
[[nodiscard]] double transition_ease_at(std::string_view name, double x);
// Unknown names give the linear handles; "hold" gives all zeros (it is a step).
[[nodiscard]] EaseHandles transition_ease_handles(std::string_view name);

struct TransitionLook {
  float direction_x = 0.0f;
  float direction_y = 0.0f;
  float centre_x = 0.0f;
  float centre_y = 0.0f;
  std::uint32_t kind = 0;  // 0 dissolve, 1 wipe, 2 push, 3 slide, 4 iris, 5 zoom
  float progress = 0.0f;
  float softness = 0.0f;
  bool box = false;
  float amount = 0.0f;
  float blur = 0.0f;
  bool over = false;
  bool inward = false;
};
// None for "morph", which draws by outlines instead.
[[nodiscard]] std::optional<TransitionLook> transition_look(const TransitionSpec& spec, double progress);

// The frame to draw a clip at while a transition shows it beyond its own span.
[[nodiscard]] double transition_sample_frame(double frame, double first, double end, double lead, double tail);

// (b - a) * t + a for numbers and equal-length lists of them; none for anything else.
[[nodiscard]] std::optional<Json> mix_param_values(const Json& a, const Json& b, double t);

struct PolylinePoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PolylinePoint&, const PolylinePoint&) = default;
};
// n points spaced evenly along the outline; an open outline keeps both ends.
[[nodiscard]] std::vector<PolylinePoint> resample_polyline(const std::vector<PolylinePoint>& points, std::size_t n,
                                                           bool closed);

}  // namespace lt::engine
