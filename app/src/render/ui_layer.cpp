#include "lt/app/render/ui_layer.hpp"

#include <algorithm>

#include "lt/app/render/draw.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {

std::optional<PixelRect> ui_range_scissor(const UiDrawRange& range, uint32_t width, uint32_t height) {
  if (!range.has_clip) return PixelRect{0, 0, width, height};
  PixelRect r;
  r.x = std::min(range.clip_x, width);
  r.y = std::min(range.clip_y, height);
  r.width = std::min(range.clip_width, width - r.x);
  r.height = std::min(range.clip_height, height - r.y);
  if (r.width == 0 || r.height == 0) return std::nullopt;
  return r;
}

void draw_ui_layer(Renderer& renderer, const RenderTarget& destination, std::span<const float> vertices,
                   std::span<const uint32_t> indices, const gpu::TextureView& glyph_atlas,
                   const gpu::TextureView& picture_atlas, std::span<const UiDrawRange> ranges) {
  if (vertices.empty() || indices.empty()) return;
  const uint32_t w = destination.width;
  const uint32_t h = destination.height;
  gpu::Buffer verts = upload_values(renderer, vertices, gpu::buffer_usage::vertex, "uiVerts");
  gpu::Buffer idx = upload_values(renderer, indices, gpu::buffer_usage::index, "uiIdx");
  const UiBlock size{static_cast<float>(w), static_cast<float>(h), 0, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(size), gpu::buffer_usage::uniform, "uiU");
  gpu::BindGroup group{"ui", {{0, whole(uniforms)}, {1, glyph_atlas}, {2, renderer.linear_sampler}, {3, picture_atlas}}};
  if (!renderer.ui_msaa_targets || renderer.ui_msaa_targets->width != w || renderer.ui_msaa_targets->height != h) {
    using namespace gpu::texture_usage;
    UiMsaaTargets targets;
    targets.msaa = renderer.device->create_texture({"ui msaa", w, h, 1, 4, gpu::TextureFormat::Rgba16Float, render_attachment});
    targets.resolve.texture = renderer.device->create_texture(
        {"ui msaa resolve", w, h, 1, 1, gpu::TextureFormat::Rgba16Float, copy_src | copy_dst | texture_binding | render_attachment});
    targets.resolve.view = gpu::level_view(targets.resolve.texture, 0);
    targets.resolve.width = w;
    targets.resolve.height = h;
    targets.width = w;
    targets.height = h;
    renderer.ui_msaa_targets = std::move(targets);
  }
  const UiMsaaTargets& targets = *renderer.ui_msaa_targets;
  const auto n = static_cast<uint32_t>(indices.size());
  std::vector<UiDrawRange> all;
  if (ranges.empty()) {
    all.push_back(UiDrawRange{0, n, false});
    ranges = all;
  }
  gpu::CommandEncoder encoder;
  {
    gpu::RenderPassDesc desc;
    desc.label = "ui";
    desc.colour = gpu::ColourAttachment{gpu::level_view(targets.msaa, 0), targets.resolve.view, true, {0, 0, 0, 0}, false};
    gpu::RenderPassEncoder pass = encoder.begin_render_pass(std::move(desc));
    pass.set_pipeline(renderer.ui_pipeline);
    pass.set_bind_group(std::move(group));
    pass.set_vertex_buffer(verts);
    pass.set_index_buffer(idx);
    for (const UiDrawRange& range : ranges) {
      const uint32_t start = std::min(range.first_index, n);
      const uint32_t end = std::min(range.end_index, n);
      if (range.first_index >= end) continue;
      const auto scissor = ui_range_scissor(range, w, h);
      if (!scissor) continue;
      pass.set_scissor({scissor->x, scissor->y, scissor->width, scissor->height});
      pass.draw_indexed(end - start, start);
    }
    pass.end();
  }
  renderer.device->submit(std::move(encoder).finish());
  draw_quad(renderer, destination, targets.resolve, 1.0f, kIdentityAffine, std::nullopt, 0.0f);
}

}  // namespace lt::app::render
