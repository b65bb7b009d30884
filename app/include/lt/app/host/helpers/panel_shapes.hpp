#pragma once
// Geometry of two painter shapes, kept apart from the painter so it can be checked exactly: the corner
// wedges of a rounded panel and the knob of an on/off switch. Paths are in the painter's flat form:
// 0 move x y, 1 line x y, 4 close.
#include <array>
#include <optional>
#include <vector>

namespace lt::app {

using LinearColour = std::array<float, 4>;

// The fixed panel colour, linear RGBA.
inline constexpr LinearColour kPanelFillColour = {0.0423114f, 0.0423114f, 0.0395462f, 1.0f};
// The workspace gap colour the frame paints the corners with.
inline constexpr LinearColour kWorkspaceGapColour = {0.016807375f, 0.016807375f, 0.016807375f, 1.0f};

struct CorneredPanel {
  float radius = 0;  // the limited radius the rounded fill uses
  // Top-left, top-right, bottom-right, bottom-left: each a move to the corner, 17 arc points, close.
  std::array<std::vector<float>, 4> wedges;
};

// None when the width or the height is not above 0 (nothing is drawn). The radius is limited to half of
// each side (a NaN half is ignored) and is at least 0.
[[nodiscard]] std::optional<CorneredPanel> cornered_panel_shape(float x, float y, float width, float height,
                                                                float requested_radius);

struct SwitchKnob {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float radius = 0;
  LinearColour colour{};
  int card_state = 0;  // the control card's state under the knob: 0 enabled, 8 disabled
};

// The knob of a switch in the rectangle at position t (0 off, 1 on); corner_style is the UI's global
// corner style index.
[[nodiscard]] SwitchKnob switch_knob_shape(float x, float y, float width, float height, bool on, bool enabled,
                                           float t, int corner_style);

// One sRGB channel (0..1) in linear light.
[[nodiscard]] float srgb_to_linear(float channel);

}  // namespace lt::app
