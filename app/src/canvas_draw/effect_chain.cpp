// The effect chain: every entry reads the picture the previous one left and leaves a new one. Passes
// are the renderer's fx modes; lengths are pixels of a 1920-wide frame times the effect scale.
#include "canvas_draw/effect_chain.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace lt::app::canvas_draw {
namespace {

using render::FxUniforms;
using render::Renderer;
using render::RenderTarget;

RenderTarget pass(Renderer& r, std::uint32_t w, std::uint32_t h, const RenderTarget& a, const RenderTarget& b,
                  const FxUniforms& u) {
  RenderTarget out = render::take_pooled_target(r, w, h);
  render::fx_pass(r, out, a, b, u);
  return out;
}
RenderTarget pass(Renderer& r, const RenderTarget& like, const RenderTarget& a, const RenderTarget& b,
                  const FxUniforms& u) {
  return pass(r, like.width, like.height, a, b, u);
}

double number(const engine::EffectStackEntry& e, std::string_view name, double fallback) {
  return engine::effect_param_number(e, name, fallback);
}

std::string text(const engine::EffectStackEntry& e, std::string_view name, std::string fallback) {
  const auto it = e.params.find(std::string(name));
  return it != e.params.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A switch: a number above 0.5 or true.
bool switch_on(const engine::EffectStackEntry& e, std::string_view name) {
  const auto it = e.params.find(std::string(name));
  if (it == e.params.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number() && it->get<double>() > 0.5;
}

// The second blur size: size unless `lock` is a number or boolean that is off.
double locked_size_y(const engine::EffectStackEntry& e, double size) {
  const auto it = e.params.find("lock");
  bool lock = true;
  if (it != e.params.end()) {
    if (it->is_boolean()) lock = it->get<bool>();
    if (it->is_number()) lock = it->get<double>() > 0.5;
  }
  return lock ? size : number(e, "sizeY", size);
}

std::array<float, 4> colour_param(const engine::EffectStackEntry& e, std::string_view name,
                                  std::array<float, 4> fallback) {
  const auto it = e.params.find(std::string(name));
  if (it == e.params.end() || !it->is_array() || it->size() < 3) return fallback;
  std::array<float, 4> c = fallback;
  for (std::size_t i = 0; i < std::min<std::size_t>(it->size(), 4); ++i) {
    if ((*it)[i].is_number()) c[i] = (*it)[i].get<float>();
  }
  return c;
}

FxUniforms mix_uniforms(const std::array<float, 4>& mask, float t) {
  FxUniforms u;
  u.mode = {5, 0, 1, 1};
  u.extra = {mask[0], mask[1], mask[2], mask[3]};
  u.t = t;
  return u;
}

struct Chain {
  Renderer& r;
  const EffectFrame& frame;
  RenderTarget current;
  const RenderTarget* media_copy = nullptr;

  void replace(RenderTarget next) {
    render::recycle_target(r, std::move(current));
    current = std::move(next);
  }

  void blur(const engine::EffectStackEntry& e) {
    const double size = number(e, "size", 10);
    const double size_y = locked_size_y(e, size);
    const auto filter = e.params.find("filter");
    const BlurKernel kernel = blur_kernel(filter != e.params.end() ? *filter : Json("fastgaussian"));
    const bool coverage = frame.media && text(e, "clipping", "") == "domain";
    RenderTarget blurred = blur_picture(r, current, static_cast<float>(size) * frame.scale * kernel.factor,
                                        static_cast<float>(size_y) * frame.scale * kernel.factor, kernel.box,
                                        coverage ? media_copy : nullptr);
    const std::array<float, 4> mask{static_cast<float>(number(e, "red", 1)), static_cast<float>(number(e, "green", 1)),
                                    static_cast<float>(number(e, "blue", 1)), static_cast<float>(number(e, "alpha", 1))};
    const float blend = static_cast<float>(number(e, "blend", 1));
    const bool whole = blend >= 0.99989995f && std::all_of(mask.begin(), mask.end(), [](float v) { return v >= 0.99989995f; });
    if (whole) {
      replace(std::move(blurred));
      return;
    }
    RenderTarget mixed = pass(r, current, current, blurred, mix_uniforms(mask, blend));
    render::recycle_target(r, std::move(blurred));
    replace(std::move(mixed));
  }

  void sharpen(const engine::EffectStackEntry& e) {
    const float amount = static_cast<float>(std::clamp(number(e, "amount", 1), 0.0, 5.0));
    const float sigma = static_cast<float>(std::clamp(number(e, "radius", 1.5), 0.0, 20.0)) * frame.scale;
    if (amount == 0 || sigma <= 0.02f) return;
    RenderTarget blurred = blur_picture(r, current, sigma, sigma, false);
    FxUniforms u;
    u.mode = {24, amount, 1, 1};
    RenderTarget out = pass(r, current, current, blurred, u);
    render::recycle_target(r, std::move(blurred));
    replace(std::move(out));
  }

  void shadow(const engine::EffectStackEntry& e) {
    const auto& m = frame.m;
    const float x = static_cast<float>(number(e, "x", 0.012)), y = static_cast<float>(number(e, "y", -0.012));
    FxUniforms u;
    u.mode = {2, 0, 1, 1};
    u.dir = {0, 0, m[0] * x * frame.width - m[2] * y * frame.height, m[1] * x * frame.width - m[3] * y * frame.height};
    u.colour = {static_cast<float>(number(e, "red", 0)), static_cast<float>(number(e, "green", 0)),
                static_cast<float>(number(e, "blue", 0)), static_cast<float>(number(e, "opacity", 0.5))};
    RenderTarget cast = pass(r, current, current, current, u);
    const float softness = static_cast<float>(number(e, "softness", 0.01));
    const float sigma = softness * frame.width * (frame.scale * 1920.0f / std::max(frame.width, 1.0f)) * 0.433f;
    RenderTarget soft = blur_picture(r, cast, sigma, sigma, false, frame.media ? media_copy : nullptr);
    render::recycle_target(r, std::move(cast));
    RenderTarget composite;
    if (text(e, "output", "") == "shadow") {
      composite = pass(r, current, soft, soft, mix_uniforms({0, 0, 0, 0}, 0));
    } else {
      FxUniforms over;
      over.mode = {3, 0, 1, 1};
      composite = pass(r, current, current, soft, over);
    }
    render::recycle_target(r, std::move(soft));
    RenderTarget out = pass(r, current, current, composite,
                            mix_uniforms({1, 1, 1, 1}, static_cast<float>(number(e, "blend", 1))));
    render::recycle_target(r, std::move(composite));
    replace(std::move(out));
  }

  struct Glow {
    std::string mode = "normal";
    Json filter = "fastgaussian";
    std::array<float, 4> scales{1, 1, 1, 1};
    float amount = 0.8f, size_x = 10, size_y = 10, blend = 0.2f, low = 0, high = 1;
  };

  // Consumes the source.
  RenderTarget glow_picture(RenderTarget source, const Glow& g) {
    const BlurKernel kernel = blur_kernel(g.filter);
    std::optional<RenderTarget> threshold;
    if (g.mode == "threshold") {
      FxUniforms u;
      u.mode = {7, 0, 1, 1};
      u.dir = {0, 0, g.low, g.high};
      threshold = pass(r, source, source, source, u);
    }
    RenderTarget blurred = blur_picture(r, threshold ? *threshold : source, g.size_x * frame.scale * kernel.factor,
                                        g.size_y * frame.scale * kernel.factor, kernel.box);
    if (threshold) render::recycle_target(r, std::move(*threshold));
    FxUniforms gain;
    gain.mode = {4, 0, 1, 1.0f / (1.0f - std::min(std::max(g.amount, 0.0f), 0.995f))};
    gain.colour = g.scales;
    RenderTarget glow = pass(r, source, blurred, blurred, gain);
    render::recycle_target(r, std::move(blurred));
    const int filter = g.mode == "blend" ? 1 : g.mode == "hilight" ? 2 : g.mode == "solarize" ? 3 : 0;
    if (filter != 0 || g.mode == "threshold" || g.mode == "mergeunder") {
      FxUniforms u;
      u.mode = {filter != 0 ? 9.0f : 3.0f, static_cast<float>(filter), 1, 1};
      RenderTarget next = pass(r, source, source, glow, u);
      render::recycle_target(r, std::move(glow));
      glow = std::move(next);
    }
    RenderTarget mixed = pass(r, source, source, glow, mix_uniforms({1, 1, 1, 1}, g.blend));
    render::recycle_target(r, std::move(glow));
    render::recycle_target(r, std::move(source));
    FxUniforms clamp;
    clamp.mode = {8, 0, 1, 1};
    RenderTarget out = pass(r, mixed, mixed, mixed, clamp);
    render::recycle_target(r, std::move(mixed));
    return out;
  }

  void glow(const engine::EffectStackEntry& e) {
    Glow g;
    g.size_x = static_cast<float>(number(e, "size", 10));
    g.size_y = static_cast<float>(locked_size_y(e, g.size_x));
    if (switch_on(e, "colorScale")) {
      g.scales = {static_cast<float>(number(e, "redScale", 1)), static_cast<float>(number(e, "greenScale", 1)),
                  static_cast<float>(number(e, "blueScale", 1)), static_cast<float>(number(e, "alphaScale", 1))};
    }
    g.amount = static_cast<float>(number(e, "amount", 0.8));
    g.blend = static_cast<float>(number(e, "blend", 0.2));
    g.mode = text(e, "mode", "normal");
    if (const auto f = e.params.find("filter"); f != e.params.end()) g.filter = *f;
    g.low = static_cast<float>(number(e, "low", 0));
    g.high = static_cast<float>(number(e, "high", 1));
    current = glow_picture(std::move(current), g);
    if (switch_on(e, "secondary")) {
      Glow second;
      second.size_x = second.size_y = static_cast<float>(number(e, "secondarySize", 40));
      second.amount = static_cast<float>(number(e, "secondaryAmount", 0.5));
      second.blend = static_cast<float>(number(e, "secondaryBlend", 0.2));
      second.scales = {static_cast<float>(number(e, "secondaryRed", 1)),
                       static_cast<float>(number(e, "secondaryGreen", 1)),
                       static_cast<float>(number(e, "secondaryBlue", 1)), 1};
      current = glow_picture(std::move(current), second);
    }
  }

  void stroke(const engine::EffectStackEntry& e) {
    const float width = std::max(static_cast<float>(number(e, "width", 0.01)) * static_cast<float>(current.width), 0.0f);
    if (width <= 0.01f) return;
    FxUniforms grow;
    grow.mode = {14, width, 1, 1};
    grow.dir = {1, 0, 0, 0};
    RenderTarget across = pass(r, current, current, current, grow);
    grow.dir = {0, 1, 0, 0};
    RenderTarget matte = pass(r, current, across, across, grow);
    render::recycle_target(r, std::move(across));
    std::array<float, 4> colour = colour_param(e, "color", {1.0f, 0.75f, 0.2f, 1.0f});
    colour[3] *= static_cast<float>(number(e, "opacity", 1));
    FxUniforms paint;
    paint.mode = {13, 0, 0, 0};
    paint.colour = colour;
    RenderTarget outline = pass(r, current, matte, matte, paint);
    render::recycle_target(r, std::move(matte));
    FxUniforms over;
    over.mode = {3, 0, 1, 1};
    RenderTarget out = pass(r, current, current, outline, over);
    render::recycle_target(r, std::move(outline));
    replace(std::move(out));
  }

  void fill(const engine::EffectStackEntry& e) {
    FxUniforms paint;
    paint.mode = {13, 0, 0, 0};
    paint.colour = colour_param(e, "color", {1.0f, 0.75f, 0.2f, 1.0f});
    replace(pass(r, current, current, current, paint));
  }
};

}  // namespace

BlurKernel blur_kernel(const Json& filter) {
  const std::string name = filter.is_string() ? filter.get<std::string>() : "fastgaussian";
  if (name == "box") return {true, 2.725f};
  if (name == "bartlett" || name == "multibox") return {false, 1.175f};
  return {false, 1.15f};
}

RenderTarget blur_picture(Renderer& r, const RenderTarget& source, float sigma_x, float sigma_y, bool box_kernel,
                          const RenderTarget* coverage) {
  float fx = 1, fy = 1;
  std::optional<RenderTarget> reduced;
  const auto working = [&]() -> const RenderTarget& { return reduced ? *reduced : source; };
  // Halve each axis whose sigma is still 8 or more, so the Gaussian pass stays short.
  for (int guard = 0; guard < 32; ++guard) {
    const float hx = sigma_x / fx, hy = sigma_y / fy;
    const std::uint32_t step_x = hx >= 8 && working().width >= 9 ? 2 : 1;
    const std::uint32_t step_y = hy >= 8 && working().height >= 9 ? 2 : 1;
    if (step_x == 1 && step_y == 1) break;
    FxUniforms u;
    u.mode = {6, 0, 1, 1};
    u.dir = {0, 0, static_cast<float>(step_x), static_cast<float>(step_y)};
    RenderTarget half = pass(r, (working().width + step_x - 1) / step_x, (working().height + step_y - 1) / step_y,
                             working(), working(), u);
    if (reduced) render::recycle_target(r, std::move(*reduced));
    reduced = std::move(half);
    fx *= static_cast<float>(step_x);
    fy *= static_cast<float>(step_y);
  }
  FxUniforms along;
  along.mode = {1, sigma_x / fx, 1, 1};
  along.dir = {1, 0, 0, 0};
  along.colour = {box_kernel ? 1.0f : 0.0f, 0, 0, 0};
  RenderTarget horizontal = pass(r, working(), working(), working(), along);
  along.mode[1] = sigma_y / fy;
  along.dir = {0, 1, 0, 0};
  RenderTarget vertical = pass(r, horizontal, horizontal, horizontal, along);
  render::recycle_target(r, std::move(horizontal));
  if (reduced) render::recycle_target(r, std::move(*reduced));
  RenderTarget blurred = std::move(vertical);
  if (fx > 1 || fy > 1) {
    FxUniforms up;
    up.mode = {6, 0, 1, 1};
    up.dir = {0, 0, 1 / fx, 1 / fy};
    RenderTarget full = pass(r, source, blurred, blurred, up);
    render::recycle_target(r, std::move(blurred));
    blurred = std::move(full);
  }
  if (coverage != nullptr) {
    FxUniforms held;
    held.mode = {10, 0, 1, 1};
    RenderTarget out = pass(r, source, blurred, *coverage, held);
    render::recycle_target(r, std::move(blurred));
    blurred = std::move(out);
  }
  return blurred;
}

RenderTarget apply_effect_stack(Renderer& r, RenderTarget picture, const std::vector<engine::EffectStackEntry>& stack,
                                const EffectFrame& frame) {
  Chain chain{r, frame, std::move(picture)};
  std::optional<RenderTarget> media_copy;
  bool hold = false;
  if (frame.media) {
    media_copy = pass(r, chain.current, chain.current, chain.current, mix_uniforms({1, 1, 1, 1}, 0));
    chain.media_copy = &*media_copy;
    hold = std::all_of(stack.begin(), stack.end(), [](const engine::EffectStackEntry& e) {
      return e.kind != "blur" || text(e, "clipping", "") == "domain";
    });
  }
  for (const engine::EffectStackEntry& e : stack) {
    if (e.kind == "blur") chain.blur(e);
    else if (e.kind == "sharpen") chain.sharpen(e);
    else if (e.kind == "shadow") chain.shadow(e);
    else if (e.kind == "glow") chain.glow(e);
    else if (e.kind == "stroke") chain.stroke(e);
    else if (e.kind == "fill") chain.fill(e);
    else apply_colour_effect(r, chain.current, e, frame);
  }
  if (media_copy) {
    if (hold) {
      FxUniforms held;
      held.mode = {11, 0, 1, 1};
      chain.replace(pass(r, chain.current, chain.current, *media_copy, held));
    }
    render::recycle_target(r, std::move(*media_copy));
  }
  return std::move(chain.current);
}

}  // namespace lt::app::canvas_draw
