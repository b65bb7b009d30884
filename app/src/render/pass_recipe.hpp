#pragma once
// The pass recipe as one helper: flush waiting shapes, take the encoder, open the pass with its
// timing scope, let the caller draw, close and submit or batch.
#include "lt/app/render/draw.hpp"
#include "lt/app/render/pass_recording.hpp"

namespace lt::app::render {

struct PassSpec {
  const char* label = "";
  const char* timing_label = "";
  gpu::TextureView view;
  bool clear = false;
  Rgba clear_colour{0, 0, 0, 0};
};

// What a pass may limit itself to: the pixels of a target that can hold content, widened by a reach.
struct ContentArea {
  bool known = false;             // false: anything may be anywhere in the target
  std::optional<PixelRect> rect;  // when known: the pixels that may be non-zero, none when empty
};
[[nodiscard]] ContentArea content_area(const Renderer& renderer, const RenderTarget& target, float reach);
// The smallest rectangle holding both (either may be none).
[[nodiscard]] std::optional<PixelRect> union_rect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b);
// The pixels both hold, none when they do not meet.
[[nodiscard]] std::optional<PixelRect> overlap(const PixelRect& a, const PixelRect& b);
// Records a pass's output: a box of whole pixels, none for known empty.
void set_target_pixels(Renderer& renderer, const RenderTarget& target, const std::optional<PixelRect>& rect);

// With an area the pass touches only those pixels, its clear included.
template <class DrawFn>
void record_pass(Renderer& renderer, const PassSpec& spec, DrawFn&& draw,
                 const std::optional<PixelRect>& area = std::nullopt) {
  settle_drawn_view(renderer, spec.view);
  flush_shape_batch(renderer);
  gpu::CommandEncoder encoder = take_encoder(renderer);
  gpu::RenderPassDesc desc;
  desc.label = spec.label;
  desc.colour.view = spec.view;
  desc.colour.clear = spec.clear;
  desc.colour.clear_colour = spec.clear_colour;
  desc.timestamps = timing_scope(renderer, spec.timing_label);
  if (area) desc.area = gpu::ScissorRect{area->x, area->y, area->width, area->height};
  gpu::RenderPassEncoder pass = encoder.begin_render_pass(std::move(desc));
  draw(pass);
  pass.end();
  submit_or_batch(renderer, std::move(encoder));
}

template <size_t N>
std::span<const std::byte> block_bytes(const std::array<float, N>& block) {
  return std::as_bytes(std::span<const float>(block));
}

inline gpu::BufferBinding whole(const gpu::Buffer& buffer) { return gpu::BufferBinding{buffer, 0, 0}; }

}  // namespace lt::app::render
