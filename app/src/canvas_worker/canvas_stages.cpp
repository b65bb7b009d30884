#include "lt/app/canvas_worker/canvas_stages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lt/app/render/draw.hpp"

namespace lt::app {
namespace {

bool old_supersampling() {
  static const bool old = [] {
    const char* value = std::getenv("LUMATROPE_E17");
    return value != nullptr && std::strcmp(value, "old") == 0;
  }();
  return old;
}

std::uint32_t rounded(double v) { return static_cast<std::uint32_t>(std::max(16.0, std::round(v))); }

render::RenderTarget redrawn(render::Renderer& r, render::RenderTarget picture, std::uint32_t w, std::uint32_t h,
                             float filter) {
  render::RenderTarget next = render::take_pooled_target(r, w, h);
  render::clear_target(r, next);
  render::draw_quad(r, next, picture, 1.0f, render::kIdentityAffine, std::nullopt, filter);
  render::recycle_target(r, std::move(picture));
  return next;
}

}  // namespace

double draft_divisor() {
  static const double divisor = [] {
    const char* value = std::getenv("LUMATROPE_R77_DRAFT_DIV");
    if (value == nullptr) return 2.0;
    char* end = nullptr;
    const double parsed = std::strtod(value, &end);
    return end != value && *end == '\0' && parsed >= 1 ? parsed : 2.0;
  }();
  return divisor;
}

RenderSize draft_render_size(const CanvasRenderParams& p) {
  const std::uint32_t k = std::max(p.supersample, 1u);
  if (!p.full_quality && p.render_width / k >= 64 && p.render_height / k >= 64) {
    const double d = draft_divisor();
    return {rounded(p.render_width / k / d), rounded(p.render_height / k / d), 1};
  }
  return {p.render_width, p.render_height, p.supersample};
}

std::pair<render::RenderTarget, DrawReport> canvas_render_stage(render::Renderer& renderer,
                                                                const engine::SceneModel& scene,
                                                                const CanvasRenderParams& p,
                                                                std::span<const std::uint8_t> fallback_font,
                                                                FontCatalogue* fonts) {
  const RenderSize size = draft_render_size(p);
  renderer.supersample = old_supersampling() ? 0 : size.factor;
  renderer.draft_quality = !p.full_quality;
  std::uint32_t tw = size.width, th = size.height;
  ScopeView view{static_cast<float>(size.width), static_cast<float>(size.height), 0, 0};
  const bool snap = p.viewport || p.second_view;
  if (snap) {
    const float s = static_cast<float>(size.width) / std::max(p.visible_width, 1.0f);
    view = {p.comp_width * p.zoom * s, p.comp_height * p.zoom * s, (p.comp_x * p.zoom - p.viewport_x) * s,
            (p.comp_y * p.zoom - p.viewport_y) * s};
  } else {
    const float m = std::max(p.pasteboard_scale, 1.0f);
    tw = std::max(16u, static_cast<std::uint32_t>(m * static_cast<float>(size.width)));
    th = std::max(16u, static_cast<std::uint32_t>(m * static_cast<float>(size.height)));
    view.x = (m - 1) / 2 * static_cast<float>(size.width);
    view.y = (m - 1) / 2 * static_cast<float>(size.height);
  }
  const double frame = p.playhead;
  auto drawn = render::render_scene_to_target(
      renderer,
      [&](render::Renderer& r, const render::RenderTarget& target, const render::ScenePlacement&, DrawReport& report) {
        const DrawScope scope{r, scene, fallback_font, fonts, report, snap};
        draw_composition(scope, target, scene, frame, view);
      },
      tw, th, render::ScenePlacement{view.width, view.height, view.x, view.y, snap});
  renderer.supersample = 0;
  renderer.draft_quality = false;
  return drawn;
}

std::uint32_t shrink_halvings(std::uint32_t ow, std::uint32_t oh, float dw, float dh) {
  if (!(dw > 0 && dh > 0) || ow < 32 || oh < 32) return 0;
  std::uint32_t n = 0, a = ow, b = oh;
  for (;;) {
    if (static_cast<float>(a) < 2 * dw || static_cast<float>(b) < 2 * dh) break;
    ++n;
    if (a < 64 || b < 64) break;
    a /= 2;
    b /= 2;
  }
  return n;
}

render::RenderTarget canvas_post_stages(render::Renderer& renderer, render::RenderTarget rendered,
                                        const CanvasRenderParams& p) {
  const RenderSize size = draft_render_size(p);
  const std::uint32_t k = std::max(size.factor, 1u);
  std::uint32_t ow = size.width / k, oh = size.height / k;
  render::RenderTarget picture = std::move(rendered);
  if (k != 1 && size.width > 16 * k && size.height > 16 * k) picture = redrawn(renderer, std::move(picture), ow, oh, 0);
  // The display curve: Rec.709 codes shown as an sRGB display would show them.
  const std::uint32_t pw = picture.width, ph = picture.height;
  picture = redrawn(renderer, std::move(picture), pw, ph, 2);
  for (std::uint32_t n = shrink_halvings(ow, oh, p.display_width, p.display_height); n > 0; --n) {
    ow /= 2;
    oh /= 2;
    picture = redrawn(renderer, std::move(picture), std::max(ow, 1u), std::max(oh, 1u), 0);
  }
  return picture;
}

}  // namespace lt::app
