// Colour corrections of the effect chain: one fx pass each, skipped when the setting is at rest.
#include <algorithm>
#include <cmath>

#include "canvas_draw/effect_chain.hpp"

namespace lt::app::canvas_draw {
namespace {

using render::FxUniforms;
using render::Renderer;
using render::RenderTarget;

float number(const engine::EffectStackEntry& e, std::string_view name, double fallback, double lo, double hi) {
  return static_cast<float>(std::clamp(engine::effect_param_number(e, name, fallback), lo, hi));
}

std::array<float, 4> colour(const engine::EffectStackEntry& e, std::string_view name, std::array<float, 4> fallback) {
  const auto it = e.params.find(std::string(name));
  if (it == e.params.end() || !it->is_array() || it->size() < 3) return fallback;
  for (std::size_t i = 0; i < std::min<std::size_t>(it->size(), 4); ++i) {
    if ((*it)[i].is_number()) fallback[i] = (*it)[i].get<float>();
  }
  return fallback;
}

void run(Renderer& r, RenderTarget& current, const FxUniforms& u) {
  RenderTarget out = render::take_pooled_target(r, current.width, current.height);
  render::fx_pass(r, out, current, current, u);
  render::recycle_target(r, std::move(current));
  current = std::move(out);
}

void hue_pass(Renderer& r, RenderTarget& current, float turn, float saturation) {
  FxUniforms u;
  u.mode = {19, turn, saturation, 0};
  u.extra = {0, 1, 0, 0};
  run(r, current, u);
}

}  // namespace

void apply_colour_effect(Renderer& r, RenderTarget& current, const engine::EffectStackEntry& e,
                         const EffectFrame& frame) {
  if (e.kind == "tint") {
    const float amount = number(e, "amount", 1, 0, 1);
    if (amount == 0) return;
    const auto dark = colour(e, "dark", {0, 0, 0, 1});
    const auto light = colour(e, "light", {1, 1, 1, 1});
    FxUniforms u;
    u.mode = {22, amount, 1, 1};
    u.colour = {dark[0], dark[1], dark[2], 1};
    u.dir = {light[0], light[1], light[2], 0};
    run(r, current, u);
  } else if (e.kind == "huesat") {
    const float hue = number(e, "hue", 0, -180, 180);
    if (std::abs(hue) >= 1e-4f) hue_pass(r, current, hue, 1);
    const float lightness = number(e, "lightness", 0, -1, 1);
    if (std::abs(lightness) >= 1e-6f) {
      const float d = 1 - std::abs(lightness), o = lightness > 0 ? lightness : 0;
      FxUniforms u;
      u.mode = {18, d, 0, 0};
      u.dir = {0, d, 0, 0};
      u.colour = {0, d, o, o};
      u.extra = {o, 1, 0, 0};
      run(r, current, u);
    }
    const float saturation = number(e, "saturation", 1, 0, 2);
    if (std::abs(saturation - 1) >= 1e-6f) hue_pass(r, current, 0, saturation);
  } else if (e.kind == "colour") {
    const float gain = static_cast<float>(engine::effect_param_number(e, "gain", 1));
    const float contrast = static_cast<float>(engine::effect_param_number(e, "contrast", 0));
    if (!(std::abs(gain - 1) > 1e-6f || std::abs(contrast) > 1e-6f)) return;
    FxUniforms u;
    u.mode = {15, contrast + 1, 1, gain};
    run(r, current, u);
  } else if (e.kind == "levels") {
    const float in_black = number(e, "inblack", 0, 0, 1), in_white = number(e, "inwhite", 1, 0, 1);
    const float out_black = number(e, "outblack", 0, 0, 1), out_white = number(e, "outwhite", 1, 0, 1);
    const float gamma = number(e, "gamma", 1, 0.1, 10);
    if (in_black == 0 && in_white == 1 && gamma == 1 && out_black == 0 && out_white == 1) return;
    FxUniforms u;
    u.mode = {25, out_white, 1, 1};
    u.colour = {in_black, in_white, gamma, out_black};
    run(r, current, u);
  } else if (e.kind == "posterize") {
    const float levels = std::clamp(std::round(static_cast<float>(engine::effect_param_number(e, "levels", 6))), 2.0f, 32.0f);
    FxUniforms u;
    u.mode = {26, levels, 1, 1};
    run(r, current, u);
  } else {
    static_cast<void>(apply_distortion_effect(r, current, e, frame));
  }
}

}  // namespace lt::app::canvas_draw
