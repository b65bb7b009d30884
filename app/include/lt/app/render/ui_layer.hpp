#pragma once
// The UI painter's whole draw list in one 4x multisampled pass, resolved and composited over the target.
#include <cstdint>
#include <span>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

// first index, end index (exclusive), has clip, clip x, y, width, height.
struct UiDrawRange {
  uint32_t first_index = 0;
  uint32_t end_index = 0;
  bool has_clip = false;
  uint32_t clip_x = 0, clip_y = 0, clip_width = 0, clip_height = 0;
};

// The scissor a range draws with: none when it is skipped.
[[nodiscard]] std::optional<PixelRect> ui_range_scissor(const UiDrawRange& range, uint32_t width, uint32_t height);

// Vertices are 8 floats each: x, y, u, v, straight r, g, b, a. An empty range list draws every index.
void draw_ui_layer(Renderer& renderer, const RenderTarget& destination, std::span<const float> vertices,
                   std::span<const uint32_t> indices, const gpu::TextureView& glyph_atlas,
                   const gpu::TextureView& picture_atlas, std::span<const UiDrawRange> ranges);

}  // namespace lt::app::render
