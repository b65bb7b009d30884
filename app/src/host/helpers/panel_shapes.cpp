#include "lt/app/host/helpers/panel_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace lt::app {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr int kArcSteps = 16;

std::vector<float> wedge(float corner_x, float corner_y, float centre_x, float centre_y, float radius, float start) {
  std::vector<float> words = {0.0f, corner_x, corner_y};
  for (int k = 0; k <= kArcSteps; ++k) {
    const float angle = start + static_cast<float>(k) * kHalfPi / static_cast<float>(kArcSteps);
    words.insert(words.end(), {1.0f, centre_x + radius * std::cos(angle), centre_y + radius * std::sin(angle)});
  }
  words.push_back(4.0f);
  return words;
}

LinearColour linear_from_hex(unsigned rgb) {
  return {srgb_to_linear(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f),
          srgb_to_linear(static_cast<float>((rgb >> 8) & 0xFF) / 255.0f),
          srgb_to_linear(static_cast<float>(rgb & 0xFF) / 255.0f), 1.0f};
}

}  // namespace

float srgb_to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

std::optional<CorneredPanel> cornered_panel_shape(float x, float y, float width, float height, float requested) {
  if (!(width > 0) || !(height > 0)) return std::nullopt;
  float radius = requested;
  for (float half : {width / 2.0f, height / 2.0f}) {
    if (!std::isnan(half)) radius = std::min(radius, half);
  }
  radius = std::max(radius, 0.0f);
  CorneredPanel panel;
  panel.radius = radius;
  panel.wedges[0] = wedge(x, y, x + radius, y + radius, radius, kPi);
  panel.wedges[1] = wedge(x + width, y, x + width - radius, y + radius, radius, 4.712389f);
  panel.wedges[2] = wedge(x + width, y + height, x + width - radius, y + height - radius, radius, 0.0f);
  panel.wedges[3] = wedge(x, y + height, x + radius, y + height - radius, radius, kHalfPi);
  return panel;
}

SwitchKnob switch_knob_shape(float x, float y, float width, float height, bool on, bool enabled, float t,
                             int corner_style) {
  static constexpr float kStyleRadius[] = {2.0f, 3.0f, 4.0f, 0.0f};
  const float style_radius = corner_style >= 0 && corner_style < 4 ? kStyleRadius[corner_style] : 3.0f;
  SwitchKnob knob;
  knob.card_state = enabled ? 0 : 8;
  knob.x = x + 3.0f + std::clamp(t, 0.0f, 1.0f) * (width - 18.0f);
  knob.y = y + 3.0f;
  knob.width = 12.0f;
  knob.height = height - 6.0f;
  knob.radius = std::min(style_radius, (height - 6.0f) / 2.0f);
  knob.colour = linear_from_hex(!enabled ? 0x4E4D4A : on ? 0xE9B93B : 0xA3A195);
  return knob;
}

}  // namespace lt::app
