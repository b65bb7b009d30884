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

template <class DrawFn>
void record_pass(Renderer& renderer, const PassSpec& spec, DrawFn&& draw) {
  flush_shape_batch(renderer);
  gpu::CommandEncoder encoder = take_encoder(renderer);
  gpu::RenderPassDesc desc;
  desc.label = spec.label;
  desc.colour.view = spec.view;
  desc.colour.clear = spec.clear;
  desc.colour.clear_colour = spec.clear_colour;
  desc.timestamps = timing_scope(renderer, spec.timing_label);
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
