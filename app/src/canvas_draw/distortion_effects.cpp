// Effects that move or mask pixels by position: vignette, zoom and directional blur, lens,
// displacement, chromatic aberration and grain. Positions follow the object's turn and scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "canvas_draw/effect_chain.hpp"
#include "lt/app/render/displace.hpp"

namespace lt::app::canvas_draw {
namespace {

using render::FxUniforms;
using render::Renderer;
using render::RenderTarget;

double number(const engine::EffectStackEntry& e, std::string_view name, double fallback) {
  return engine::effect_param_number(e, name, fallback);
}
float clamped(const engine::EffectStackEntry& e, std::string_view name, double fallback, double lo, double hi) {
  return static_cast<float>(std::clamp(number(e, name, fallback), lo, hi));
}

void run(Renderer& r, RenderTarget& current, const FxUniforms& u) {
  RenderTarget out = render::take_pooled_target(r, current.width, current.height);
  render::fx_pass(r, out, current, current, u);
  render::recycle_target(r, std::move(current));
  current = std::move(out);
}

// C + M ((x − 0.5) W, −(y − 0.5) H), the fractions clamped, y upwards.
std::array<float, 2> effect_point(const EffectFrame& f, double x, double y) {
  const float dx = (static_cast<float>(std::clamp(x, 0.0, 1.0)) - 0.5f) * f.width;
  const float dy = -(static_cast<float>(std::clamp(y, 0.0, 1.0)) - 0.5f) * f.height;
  return {f.centre_x + f.m[0] * dx + f.m[2] * dy, f.centre_y + f.m[1] * dx + f.m[3] * dy};
}

bool identity(const EffectFrame& f) {
  return std::abs(f.m[0] - 1) < 1e-6f && std::abs(f.m[1]) < 1e-6f && std::abs(f.m[2]) < 1e-6f &&
         std::abs(f.m[3] - 1) < 1e-6f;
}

// Left, top, width and height of the picture's box in target pixels.
std::array<float, 4> picture_box(const EffectFrame& f) {
  if (identity(f)) return {f.origin_x, f.origin_y, f.width, f.height};
  const float w = std::hypot(f.m[0], f.m[1]) * f.width, h = std::hypot(f.m[2], f.m[3]) * f.height;
  return {f.origin_x + (f.width - w) / 2, f.origin_y + (f.height - h) / 2, w, h};
}

float line_cap(const Renderer& r) { return r.draft_quality ? 48.0f : 512.0f; }
float area_scale(const EffectFrame& f) { return std::sqrt(std::abs(f.m[0] * f.m[3] - f.m[1] * f.m[2])); }

std::uint32_t grain_seed(double frame, double seed, bool animated) {
  const auto word = [](double v) {
    if (std::isnan(v)) return std::uint32_t{0};
    const double limited = std::clamp(v, -9.2e18, 9.2e18);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(limited)));
  };
  std::uint32_t base = 0x27D4EB2Fu;
  if (animated) base += word(frame) * 0x85EBCA6Bu;
  std::uint32_t h = base ^ (word(seed) * 0x9E3779B1u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Blocks cut on the output pixel grid: averaged across into n columns, then down into n x m blocks,
// then spread back over the picture.
void pixelate(Renderer& r, RenderTarget& current, const engine::EffectStackEntry& e, const EffectFrame& f) {
  const float size = clamped(e, "size", 16, 1, 200);
  const float n = std::max(std::round(1920.0f / size), 1.0f);
  const float m = std::max(std::round(f.height * 1920.0f / (std::max(f.width, 1.0f) * size)), 1.0f);
  const float k = static_cast<float>(std::max(r.supersample, 1u));
  auto box = picture_box(f);
  for (float& v : box) v /= k;
  if (box[2] / n <= 1 && box[3] / m <= 1) return;
  FxUniforms u;
  u.mode = {20, box[2], box[3], 0};
  u.dir = {n, m, box[0], box[1]};
  const auto step = [&](std::uint32_t w, std::uint32_t h, const RenderTarget& a, const RenderTarget& b, float sub,
                        float scale) {
    RenderTarget out = render::take_pooled_target(r, std::max(w, 1u), std::max(h, 1u));
    u.extra = {sub, 0, 0, 0};
    u.t = scale;
    render::fx_pass(r, out, a, b, u);
    return out;
  };
  std::optional<RenderTarget> output_size;
  if (k > 1.5f) {
    output_size = step(static_cast<std::uint32_t>(static_cast<float>(current.width) / k),
                       static_cast<std::uint32_t>(static_cast<float>(current.height) / k), current, current, 3, k);
  }
  const RenderTarget& working = output_size ? *output_size : current;
  RenderTarget columns = step(static_cast<std::uint32_t>(n), working.height, working, working, 0, 1);
  RenderTarget blocks = step(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(m), columns, columns, 1, 1);
  render::recycle_target(r, std::move(columns));
  if (output_size) render::recycle_target(r, std::move(*output_size));
  RenderTarget out = step(current.width, current.height, blocks, current, 2, k);
  render::recycle_target(r, std::move(blocks));
  render::recycle_target(r, std::move(current));
  current = std::move(out);
}

}  // namespace

bool apply_distortion_effect(Renderer& r, RenderTarget& current, const engine::EffectStackEntry& e,
                             const EffectFrame& f) {
  FxUniforms u;
  if (e.kind == "vignette") {
    const float amount = clamped(e, "amount", 0.5, -1, 1);
    if (std::abs(amount) <= 1e-6f) return true;
    const auto box = picture_box(f);
    u.mode = {21, clamped(e, "size", 0.4, 0, 1.5), clamped(e, "softness", 0.8, 0, 1.5), amount};
    u.dir = {box[2], box[3], box[0], box[1]};
    u.extra = {clamped(e, "roundness", 0, 0, 1), 0, 0, 0};
  } else if (e.kind == "zoomblur") {
    const float amount = clamped(e, "amount", 0.2, 0, 1);
    if (amount == 0) return true;
    const auto point = effect_point(f, number(e, "x", 0.5), number(e, "y", 0.5));
    u.mode = {23, amount, 1, line_cap(r)};
    u.dir = {point[0], point[1], 0, 0};
  } else if (e.kind == "dirblur") {
    const float length = clamped(e, "length", 40, 0, 500);
    const float theta = static_cast<float>(number(e, "angle", 0)) * 0.017453292f;
    const float ax = std::cos(theta) * f.m[0] - std::sin(theta) * f.m[2];
    const float ay = std::cos(theta) * f.m[1] - std::sin(theta) * f.m[3];
    const float stretch = std::hypot(ax, ay);
    const float pixels = stretch < 1e-6f ? 0.0f : f.width / 1920.0f * length * stretch;
    if (pixels < 0.01f) return true;
    u.mode = {17, -pixels / 2, pixels / 2, line_cap(r)};
    u.dir = {ax / stretch, ay / stretch, 0, 0};
  } else if (e.kind == "lens") {
    const float strength = clamped(e, "strength", 0.5, -1, 0.9);
    if (std::abs(strength) <= 1e-6f) return true;
    const float radius = area_scale(f) * clamped(e, "radius", 300, 10, 2000) * f.width / 1920.0f;
    const auto point = effect_point(f, number(e, "x", 0.5), number(e, "y", 0.5));
    u.mode = {29, strength, radius, 1};
    u.dir = {point[0], point[1], 0, 0};
  } else if (e.kind == "displace") {
    const render::DisplaceParams d = render::displace_pass_params(e.params, f.width);
    if (d.amount < 0.01f) return true;
    u.mode = {27, d.amount, d.size, d.evolution};
    u.dir = {f.centre_x, f.centre_y, f.width / 2, f.height / 2};
    u.colour = {d.seed, 0, 0, 0};
    u.extra = {f.m[0], f.m[1], f.m[2], f.m[3]};
  } else if (e.kind == "chromatic") {
    const float amount = clamped(e, "amount", 4, -30, 30);
    const auto mode = e.params.find("mode");
    const bool linear = mode != e.params.end() && mode->is_string() && mode->get<std::string>() == "linear";
    const float unit = linear ? amount * f.width / 1920.0f
                              : amount / (960.0f * std::sqrt(1 + std::pow(f.height / std::max(f.width, 1.0f), 2.0f)));
    const float red = clamped(e, "red", 1, -2, 2) * unit, green = clamped(e, "green", 0, -2, 2) * unit;
    const float blue = clamped(e, "blue", -1, -2, 2) * unit;
    if (std::abs(red) < 1e-7f && std::abs(green) < 1e-7f && std::abs(blue) < 1e-7f) return true;
    const float theta = static_cast<float>(number(e, "angle", 0)) * 0.017453292f;
    const auto centre = effect_point(f, number(e, "x", 0.5), number(e, "y", 0.5));
    u.mode = {28, red, green, blue};
    u.dir = {centre[0], centre[1], std::cos(theta) * f.m[0] - std::sin(theta) * f.m[2],
             std::cos(theta) * f.m[1] - std::sin(theta) * f.m[3]};
    u.colour = {clamped(e, "falloff", 0, 0, 1), number(e, "invert", 0) > 0.5 ? 1.0f : 0.0f, linear ? 1.0f : 0.0f,
                area_scale(f) * 0.5f * std::hypot(f.width, f.height)};
  } else if (e.kind == "pixelate") {
    pixelate(r, current, e, f);
    return true;
  } else if (e.kind == "grain") {
    const float amount = clamped(e, "amount", 0.25, 0, 1);
    if (amount == 0) return true;
    double frame = 0;
    if (const auto it = e.params.find("_frame"); it != e.params.end() && it->is_number()) {
      frame = it->is_number_float() ? std::round(it->get<double>()) : it->get<double>();
    }
    const std::uint32_t h = grain_seed(frame, std::round(number(e, "seed", 1)), number(e, "animated", 1) > 0.5);
    u.mode = {16, std::max(static_cast<float>(number(e, "size", 1.5)) * f.scale, 0.25f), clamped(e, "softness", 0.3, 0, 1),
              amount};
    u.dir = {static_cast<float>(h & 0xFFFFu), static_cast<float>(h >> 16), 0, 0};
    u.colour = {clamped(e, "colour", 0.25, 0, 1), 0, 0, 0};
    u.t = static_cast<float>(std::max(r.supersample, 1u));
  } else {
    return false;
  }
  run(r, current, u);
  return true;
}

}  // namespace lt::app::canvas_draw
