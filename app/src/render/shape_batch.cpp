// Tessellated shapes: drawn at once outside a scene render, batched per target inside one. A batch
// draws in order single-sampled at supersample 0, else 4x multisampled in 1024-pixel tiles that are
// resolved and placed over the target.
#include <algorithm>
#include <cmath>
#include <limits>

#include "lt/app/render/draw.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {

constexpr size_t kBatchItems = 256;
constexpr uint32_t kTile = 1024;

ShapeBlock shape_block(const RenderTarget& target, const Rgba& colour, const Affine& m) {
  return {static_cast<float>(target.width),
          static_cast<float>(target.height),
          0,
          0,
          colour[0],
          colour[1],
          colour[2],
          colour[3],
          m[0],
          m[1],
          m[2],
          m[3],
          m[4],
          m[5],
          0,
          0};
}

void transformed_box(std::span<const float> vertices, const Affine& m, ShapeBatchItem& item) {
  constexpr float kF = std::numeric_limits<float>::max();
  item.min_x = item.min_y = kF;
  item.max_x = item.max_y = -kF;
  for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
    const float x = m[0] * vertices[i] + m[2] * vertices[i + 1] + m[4];
    const float y = m[1] * vertices[i] + m[3] * vertices[i + 1] + m[5];
    if (!std::isnan(x)) {
      item.min_x = std::min(item.min_x, x);
      item.max_x = std::max(item.max_x, x);
    }
    if (!std::isnan(y)) {
      item.min_y = std::min(item.min_y, y);
      item.max_y = std::max(item.max_y, y);
    }
  }
}

uint32_t to_u32(double v) {
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(v);
}

void draw_items_ordered(Renderer& renderer, ShapeBatch& batch) {
  record_pass(renderer, {"ordered shapes", "shape", batch.view, false, {}}, [&](gpu::RenderPassEncoder& pass) {
    pass.set_pipeline(renderer.shape_pipeline);
    for (ShapeBatchItem& item : batch.items) {
      pass.set_bind_group(item.bind_group);
      pass.set_vertex_buffer(item.vertices);
      pass.set_index_buffer(item.indices);
      pass.draw_indexed(item.index_count);
    }
  });
}

void draw_items_multisampled(Renderer& renderer, ShapeBatch& batch) {
  const float W = batch.items.front().block[0];
  const float H = batch.items.front().block[1];
  constexpr float kF = std::numeric_limits<float>::max();
  float min_x = kF, min_y = kF, max_x = -kF, max_y = -kF;
  for (const ShapeBatchItem& item : batch.items) {
    min_x = std::fmin(min_x, item.min_x);
    min_y = std::fmin(min_y, item.min_y);
    max_x = std::fmax(max_x, item.max_x);
    max_y = std::fmax(max_y, item.max_y);
  }
  const uint32_t x0 = to_u32(std::min(std::max(std::floor(double{min_x}) - 1, 0.0), double{W}));
  const uint32_t x1 = to_u32(std::min(std::max(std::ceil(double{max_x}) + 1, 0.0), double{W}));
  const uint32_t y0 = to_u32(std::min(std::max(std::floor(double{min_y}) - 1, 0.0), double{H}));
  const uint32_t y1 = to_u32(std::min(std::max(std::ceil(double{max_y}) + 1, 0.0), double{H}));
  if (x0 >= x1 || y0 >= y1) return;
  if (!renderer.shape_msaa_scratch) {
    using namespace gpu::texture_usage;
    ShapeMsaaScratch scratch;
    scratch.msaa = renderer.device->create_texture(
        {"shape msaa", kTile, kTile, 1, 4, gpu::TextureFormat::Rgba16Float, render_attachment});
    scratch.resolve = renderer.device->create_texture(
        {"shape msaa", kTile, kTile, 1, 1, gpu::TextureFormat::Rgba16Float, texture_binding | render_attachment});
    renderer.shape_msaa_scratch = std::move(scratch);
  }
  const gpu::TextureView msaa_view = gpu::level_view(renderer.shape_msaa_scratch->msaa, 0);
  const gpu::TextureView resolve_view = gpu::level_view(renderer.shape_msaa_scratch->resolve, 0);
  for (uint32_t ty = y0; ty < y1; ty += kTile) {
    for (uint32_t tx = x0; tx < x1; tx += kTile) {
      const uint32_t tw = std::min(kTile, x1 - tx);
      const uint32_t th = std::min(kTile, y1 - ty);
      gpu::CommandEncoder encoder = take_encoder(renderer);
      {
        gpu::RenderPassDesc desc;
        desc.label = "shapes msaa";
        desc.colour = gpu::ColourAttachment{msaa_view, resolve_view, true, {0, 0, 0, 0}, false};
        desc.timestamps = timing_scope(renderer, "shape.msaa");
        desc.area = gpu::ScissorRect{0, 0, tw, th};  // clear and resolve only the part of the tile in use
        gpu::RenderPassEncoder pass = encoder.begin_render_pass(std::move(desc));
        pass.set_scissor({0, 0, tw, th});
        pass.set_pipeline(renderer.shape_msaa_pipeline);
        for (const ShapeBatchItem& item : batch.items) {
          const auto ftx = static_cast<float>(tx);
          const auto fty = static_cast<float>(ty);
          if (ftx > item.max_x || ftx + static_cast<float>(tw) < item.min_x || fty > item.max_y ||
              fty + static_cast<float>(th) < item.min_y) {
            continue;
          }
          std::array<float, 16> block = item.block;
          block[0] = static_cast<float>(kTile);
          block[1] = static_cast<float>(kTile);
          block[12] -= ftx;
          block[13] -= fty;
          gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "shapeU");
          pass.set_bind_group(gpu::BindGroup{"shape msaa", {{0, whole(uniforms)}}});
          pass.set_vertex_buffer(item.vertices);
          pass.set_index_buffer(item.indices);
          pass.draw_indexed(item.index_count);
        }
        pass.end();
      }
      const float k = static_cast<float>(kTile);
      const QuadBlock quad{k * 2 / W,
                           0,
                           0,
                           0,
                           0,
                           -k * 2 / H,
                           0,
                           0,
                           0,
                           0,
                           1,
                           0,
                           static_cast<float>(tx) * 2 / W - 1,
                           1 - static_cast<float>(ty) * 2 / H,
                           0,
                           1,
                           1,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0};
      gpu::Buffer place = upload_buffer(renderer, block_bytes(quad), gpu::buffer_usage::uniform, "quadU");
      {
        gpu::RenderPassDesc desc;
        desc.label = "shape msaa place";
        desc.colour.view = batch.view;
        desc.timestamps = timing_scope(renderer, "shape.msaa-place");
        gpu::RenderPassEncoder pass = encoder.begin_render_pass(std::move(desc));
        pass.set_scissor({tx, ty, tw, th});
        pass.set_pipeline(renderer.quad_pipeline);
        pass.set_bind_group(
            gpu::BindGroup{"shape msaa place", {{0, whole(place)}, {1, resolve_view}, {2, renderer.linear_sampler}}});
        pass.draw(6);
        pass.end();
      }
      submit_or_batch(renderer, std::move(encoder));
    }
  }
}

}  // namespace

void draw_shapes(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                 std::span<const uint32_t> indices, const Rgba& colour, const Affine& affine) {
  if (vertices.empty() || indices.empty()) return;
  settle_target(renderer, target);
  grow_target_bounds(renderer, target, vertices, affine);
  ShapeBatchItem item;
  item.vertices = upload_values(renderer, vertices, gpu::buffer_usage::vertex, "verts");
  item.indices = upload_values(renderer, indices, gpu::buffer_usage::index, "idx");
  item.block = shape_block(target, colour, affine);
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(item.block), gpu::buffer_usage::uniform, "shapeU");
  item.bind_group = gpu::BindGroup{"shape", {{0, whole(uniforms)}}};
  item.index_count = static_cast<uint32_t>(indices.size());
  if (renderer.batch_depth == 0) {
    record_pass(renderer, {"shape", "shape", target.view, false, {}}, [&](gpu::RenderPassEncoder& pass) {
      pass.set_pipeline(renderer.shape_pipeline);
      pass.set_bind_group(item.bind_group);
      pass.set_vertex_buffer(item.vertices);
      pass.set_index_buffer(item.indices);
      pass.draw_indexed(item.index_count);
    });
    return;
  }
  transformed_box(vertices, affine, item);
  if (renderer.shape_batch &&
      (!(renderer.shape_batch->view == target.view) || renderer.shape_batch->items.size() > kBatchItems - 1)) {
    flush_shape_batch(renderer);
  }
  if (!renderer.shape_batch) renderer.shape_batch = ShapeBatch{target.view, {}};
  renderer.shape_batch->items.push_back(std::move(item));
}

void flush_shape_batch(Renderer& renderer) {
  if (!renderer.shape_batch) return;
  ShapeBatch batch = std::move(*renderer.shape_batch);
  renderer.shape_batch.reset();
  if (batch.items.empty()) return;
  if (renderer.supersample == 0) {
    draw_items_ordered(renderer, batch);
  } else {
    draw_items_multisampled(renderer, batch);
  }
}

}  // namespace lt::app::render
