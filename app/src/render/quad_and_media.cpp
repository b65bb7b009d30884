// Pictures composited as affine quads; supersampled renders draw media through the area-averaging pass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "lt/app/render/draw.hpp"
#include "render/mode_pipelines.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {

bool old_edge_mode() {
  static const bool old = [] {
    const char* value = std::getenv("LUMATROPE_E103");
    return value != nullptr && std::strcmp(value, "old") == 0;
  }();
  return old;
}

int64_t saturating_i64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}

void propagate_bounds(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source,
                      const Affine& m) {
  auto dest = renderer.content_bounds.find(destination.identity());
  if (dest == renderer.content_bounds.end()) return;
  TargetBounds& d = dest->second;
  auto src = renderer.content_bounds.find(source.identity());
  if (src == renderer.content_bounds.end() || src->second.unbounded) {
    d.unbounded = true;
    return;
  }
  const TargetBounds s = src->second;
  if (s.min_x > s.max_x) return;
  const float sw = static_cast<float>(std::max(source.width, 1u));
  const float sh = static_cast<float>(std::max(source.height, 1u));
  const auto W = static_cast<float>(destination.width);
  const auto H = static_cast<float>(destination.height);
  const std::array<std::array<float, 2>, 4> corners{
      {{s.min_x, s.min_y}, {s.max_x, s.min_y}, {s.min_x, s.max_y}, {s.max_x, s.max_y}}};
  for (const auto& corner : corners) {
    const float u = corner[0] / sw;
    const float v = corner[1] / sh;
    const float x = m[0] * W * u + m[2] * H * v + m[4];
    const float y = m[1] * W * u + m[3] * H * v + m[5];
    if (!std::isfinite(x) || !std::isfinite(y)) {
      d.unbounded = true;
      return;
    }
    d.min_x = std::min(d.min_x, x - 3);
    d.min_y = std::min(d.min_y, y - 3);
    d.max_x = std::max(d.max_x, x + 3);
    d.max_y = std::max(d.max_y, y + 3);
  }
}

}  // namespace

std::array<float, 16> quad_clip_matrix(const Affine& m, uint32_t width, uint32_t height) {
  const auto W = static_cast<float>(width);
  const auto H = static_cast<float>(height);
  return {2 * m[0],         -2 * m[1] * W / H, 0, 0, 2 * m[2] * H / W, -2 * m[3], 0, 0, 0, 0, 1, 0,
          2 * m[4] / W - 1, 1 - 2 * m[5] / H,  0, 1};
}

std::optional<PixelRect> clamp_scissor(PixelRect s, uint32_t width, uint32_t height) {
  const uint32_t max_x = width == 0 ? 0 : width - 1;
  const uint32_t max_y = height == 0 ? 0 : height - 1;
  PixelRect r;
  r.x = std::min(s.x, max_x);
  r.y = std::min(s.y, max_y);
  r.width = std::min(width - r.x, s.width);
  r.height = std::min(height - r.y, s.height);
  if (r.width == 0 || r.height == 0) return std::nullopt;
  return r;
}

namespace {

// The destination pixels a source's known content lands on: its box's corners placed by the affine,
// widened by the filter's reach in destination pixels. Unknown when the source's content is.
ContentArea placed_content(const Renderer& renderer, const RenderTarget& destination, const RenderTarget& source,
                           const Affine& m) {
  const ContentArea src = content_area(renderer, source, 0);
  if (!src.known || !src.rect) return src;
  const double sw = std::max(source.width, 1u);
  const double sh = std::max(source.height, 1u);
  const double W = destination.width;
  const double H = destination.height;
  // One source pixel spans at most this many destination pixels; Catmull-Rom reads two either side.
  const double texel = std::max(std::fabs(m[0] * W / sw) + std::fabs(m[2] * H / sh),
                                std::fabs(m[1] * W / sw) + std::fabs(m[3] * H / sh));
  const double reach = 3 + 2 * texel;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const double cx : {static_cast<double>(src.rect->x), static_cast<double>(src.rect->x) + src.rect->width}) {
    for (const double cy : {static_cast<double>(src.rect->y), static_cast<double>(src.rect->y) + src.rect->height}) {
      const double x = m[0] * W * (cx / sw) + m[2] * H * (cy / sh) + m[4];
      const double y = m[1] * W * (cx / sw) + m[3] * H * (cy / sh) + m[5];
      if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach)) return {};
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  x0 = std::clamp(std::floor(x0 - reach), 0.0, W);
  y0 = std::clamp(std::floor(y0 - reach), 0.0, H);
  x1 = std::clamp(std::ceil(x1 + reach), 0.0, W);
  y1 = std::clamp(std::ceil(y1 + reach), 0.0, H);
  if (x1 <= x0 || y1 <= y0) return {true, std::nullopt};
  return {true, PixelRect{static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(x1 - x0),
                          static_cast<uint32_t>(y1 - y0)}};
}

}  // namespace

void draw_quad(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source, float opacity,
               const Affine& affine, std::optional<PixelRect> scissor, float filter_mode) {
  propagate_bounds(renderer, destination, source, affine);
  std::optional<PixelRect> clipped;
  if (scissor) {
    clipped = clamp_scissor(*scissor, destination.width, destination.height);
    if (!clipped) return;
  }
  // Only the pixels the source's content can reach are drawn; a transparent source draws nothing.
  if (const ContentArea placed = placed_content(renderer, destination, source, affine); placed.known) {
    if (!placed.rect) return;
    clipped = clipped ? overlap(*clipped, *placed.rect) : placed.rect;
    if (!clipped) return;
  }
  const std::array<float, 16> m = quad_clip_matrix(affine, destination.width, destination.height);
  QuadBlock block{};
  std::copy(m.begin(), m.end(), block.begin());
  block[16] = opacity;
  block[18] = filter_mode;
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "quadU");
  settle_target(renderer, source);
  gpu::BindGroup group{"quad", {{0, whole(uniforms)}, {1, source.view}, {2, renderer.linear_sampler}}};
  auto pipeline = mode_pipeline(renderer, ModeModule::Quad, {quad_variant_mode(block[17], filter_mode)});
  if (!pipeline) return;
  record_pass(renderer, {"quad", "quad", destination.view, false, {}}, [&](gpu::RenderPassEncoder& pass) {
    if (clipped) pass.set_scissor({clipped->x, clipped->y, clipped->width, clipped->height});
    pass.set_pipeline(*pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(6);
  });
}

float media_level_of_detail(const Affine& m, uint32_t sw, uint32_t sh, uint32_t W, uint32_t H, uint32_t supersample,
                            uint32_t mip_levels) {
  const float det = m[0] * m[3] - m[1] * m[2];
  const float fw = static_cast<float>(W);
  const float fh = static_cast<float>(H);
  const float ix = m[3] * static_cast<float>(sw) / (fw * det);
  const float iy = -m[1] * static_cast<float>(sh) / (fh * det);
  const float iz = -m[2] * static_cast<float>(sw) / (fw * det);
  const float iw = m[0] * static_cast<float>(sh) / (fh * det);
  const float footprint = std::max(std::hypot(ix, iy), std::hypot(iz, iw)) * static_cast<float>(supersample);
  if (!(footprint > 1.0001f)) return 0.0f;
  const float limit = static_cast<float>(std::max(mip_levels, 1u) - 1);
  return std::max(std::min(std::log2(footprint), limit), 0.001f);
}

void draw_media(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source, float opacity,
                const Affine& m) {
  mark_target_unbounded(renderer, destination);
  if (renderer.supersample == 0) {
    draw_quad(renderer, destination, source, opacity, m, std::nullopt, 0.0f);
    return;
  }
  const float det = m[0] * m[3] - m[1] * m[2];
  if (std::fabs(det) < 1e-12f) return;
  const auto sw = static_cast<float>(source.width);
  const auto sh = static_cast<float>(source.height);
  const auto W = static_cast<float>(destination.width);
  const auto H = static_cast<float>(destination.height);
  const float ix = m[3] * sw / (W * det);
  const float iy = -m[1] * sh / (H * det);
  const float iz = -m[2] * sw / (W * det);
  const float iw = m[0] * sh / (H * det);
  const float ox = -(ix * m[4] + iz * m[5]);
  const float oy = -(iy * m[4] + iw * m[5]);
  const uint32_t levels = source.texture->desc().mip_levels;
  const float lod = media_level_of_detail(m, source.width, source.height, destination.width, destination.height,
                                          renderer.supersample, levels);
  float edge = 0.0f;
  float pad_u = 0.0f;
  float pad_v = 0.0f;
  if (old_edge_mode()) {
    edge = 1.0f;
  } else {
    pad_u = 1.0f / std::max(std::hypot(m[0], m[1]) * W, 1e-6f);
    pad_v = 1.0f / std::max(std::hypot(m[2], m[3]) * H, 1e-6f);
  }
  const std::array<float, 16> clip = quad_clip_matrix(m, destination.width, destination.height);
  MediaBlock block{};
  std::copy(clip.begin(), clip.end(), block.begin());
  const std::array<float, 12> rest{ix,  iy,      iz,    iw,    ox,  oy, static_cast<float>(renderer.supersample),
                                   lod, opacity, pad_u, pad_v, edge};
  std::copy(rest.begin(), rest.end(), block.begin() + 16);
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "mediaU");
  settle_target(renderer, source);
  gpu::BindGroup group{"media", {{0, whole(uniforms)}, {1, source.sample_view ? *source.sample_view : source.view}}};
  auto pipeline = mode_pipeline(renderer, ModeModule::Media, {media_variant_mode(lod, iy, iz)});
  if (!pipeline) return;
  record_pass(renderer, {"media", "media", destination.view, false, {}}, [&](gpu::RenderPassEncoder& pass) {
    pass.set_pipeline(*pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(6);
  });
}

std::optional<PixelRect> damage_scissor(const Renderer& renderer, uint32_t width, uint32_t height) {
  if (!renderer.damage_rect) return std::nullopt;
  const DamageRect& d = *renderer.damage_rect;
  const double sx = static_cast<double>(width) / std::max(d.base_width, 1u);
  const double sy = static_cast<double>(height) / std::max(d.base_height, 1u);
  const int64_t x = std::clamp<int64_t>(saturating_i64(std::floor(d.x0 * sx) - 2), 0, int64_t{width} - 1);
  const int64_t y = std::clamp<int64_t>(saturating_i64(std::floor(d.y0 * sy) - 2), 0, int64_t{height} - 1);
  const int64_t xe = saturating_i64(std::ceil(d.x1 * sx) + 2);
  const int64_t ye = saturating_i64(std::ceil(d.y1 * sy) + 2);
  PixelRect r;
  r.x = static_cast<uint32_t>(x);
  r.y = static_cast<uint32_t>(y);
  r.width = x < xe ? static_cast<uint32_t>(std::min<int64_t>(xe, width) - x) : 1;
  r.height = y < ye ? static_cast<uint32_t>(std::min<int64_t>(ye, height) - y) : 1;
  if (r.width == 0) r.width = 1;
  if (r.height == 0) r.height = 1;
  return r;
}

}  // namespace lt::app::render
