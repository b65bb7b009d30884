#pragma once
// The renderer's drawing operations. Drawing order is always call order: every pass first draws the
// shapes waiting in the batch, and read-back flushes all pending work.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// ---- pool ----
// A cleared target of exactly this size, reused from the pool when one is idle.
[[nodiscard]] RenderTarget take_pooled_target(Renderer& renderer, uint32_t width, uint32_t height);
// Hands a target back; the pool sweeps stale sizes and keeps its idle bytes within budget.
void recycle_target(Renderer& renderer, RenderTarget target);
void note_size_use(TargetPool& pool, uint32_t width, uint32_t height);
// Clears what a pooled target still holds from its last use, except inside `overwritten` (the pixels the
// caller's next pass replaces whole). Every pass calls it for the targets it reads and writes.
void settle_target(Renderer& renderer, const RenderTarget& target,
                   const std::optional<PixelRect>& overwritten = std::nullopt);
// The same for the target behind a view that a pass draws into without replacing its pixels.
void settle_drawn_view(Renderer& renderer, const gpu::TextureView& view);

// ---- shapes ----
// One tessellated shape in one straight colour; batched inside a scene render.
void draw_shapes(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                 std::span<const uint32_t> indices, const Rgba& colour, const Affine& affine);
void flush_shape_batch(Renderer& renderer);

// ---- quads and media ----
// The unit quad (u, v) lands at (a·W·u + c·H·v + e, b·W·u + d·H·v + f) of the W×H destination.
[[nodiscard]] std::array<float, 16> quad_clip_matrix(const Affine& affine, uint32_t width, uint32_t height);
void draw_quad(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source, float opacity,
               const Affine& affine, std::optional<PixelRect> scissor, float filter_mode);
void draw_media(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source, float opacity,
                const Affine& affine);
// The level of detail the media pass reads a picture at (0: no shrinking).
[[nodiscard]] float media_level_of_detail(const Affine& affine, uint32_t source_width, uint32_t source_height,
                                          uint32_t width, uint32_t height, uint32_t supersample, uint32_t mip_levels);
[[nodiscard]] std::optional<PixelRect> damage_scissor(const Renderer& renderer, uint32_t width, uint32_t height);
// The scissor rule of draw_quad: clamped into the target, nothing when empty.
[[nodiscard]] std::optional<PixelRect> clamp_scissor(PixelRect scissor, uint32_t width, uint32_t height);

// ---- whole-target passes ----
void fill_target(Renderer& renderer, const RenderTarget& target, const Rgba& colour);
void clear_target(Renderer& renderer, const RenderTarget& target);
// The destination must differ from backdrop and source.
void blend_into_target(Renderer& renderer, const RenderTarget& destination, const RenderTarget& backdrop,
                       const RenderTarget& source, int32_t mode);
void effect_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source,
                 const std::array<float, 4>& params, const std::array<float, 4>& extra, const std::array<float, 2>& offset);

struct FxUniforms {
  std::array<float, 4> mode{0, 0, 0, 0};
  std::array<float, 4> dir{0, 0, 0, 0};
  std::array<float, 4> colour{0, 0, 0, 0};
  std::array<float, 4> extra{0, 0, 0, 0};
  float t = 0;
};
// One step of the fx module from A and B into a third target.
void fx_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& a, const RenderTarget& b,
             const FxUniforms& values);

// ---- gradients ----
struct GradientStop {
  double r = 0, g = 0, b = 0, a = 1, offset = 0;
};
struct GradientRamp {
  gpu::Texture texture;
  gpu::TextureView view;
};
// 256 texels of sRGB-encoded colour and linear alpha, not premultiplied. Needs two stops or more.
[[nodiscard]] std::array<uint8_t, 1024> build_ramp_bytes(std::span<const GradientStop> stops);
[[nodiscard]] GradientRamp create_gradient_ramp_texture(Renderer& renderer, std::span<const GradientStop> stops);
void draw_gradient_shapes(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                          std::span<const uint32_t> indices, const Affine& affine, const std::array<float, 4>& box,
                          const std::array<float, 4>& geometry, bool radial, float opacity, const gpu::TextureView& ramp);
// The linear end point corrected so equal-colour lines run perpendicular to the axis in pixels.
[[nodiscard]] std::array<float, 4> corrected_linear_geometry(const std::array<float, 4>& geometry, const std::array<float, 4>& box);

}  // namespace lt::app::render
