// Whole-target passes: fill, clear, blend, one effect step and one fx step.
#include <cmath>
#include <limits>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/gpu_profiler.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {
constexpr size_t kBoundsLimit = 4096;
}

void fill_target(Renderer& renderer, const RenderTarget& target, const Rgba& colour) {
  mark_target_unbounded(renderer, target);
  record_pass(renderer, {"fill", "fill", target.view, true, colour}, [](gpu::RenderPassEncoder&) {});
}

void clear_target(Renderer& renderer, const RenderTarget& target) {
  if (renderer.content_bounds.size() > kBoundsLimit) renderer.content_bounds.clear();
  renderer.content_bounds[target.identity()] = TargetBounds::empty_box(false);
  record_pass(renderer, {"clear", "clear", target.view, true, {0, 0, 0, 0}}, [](gpu::RenderPassEncoder&) {});
}

void blend_into_target(Renderer& renderer, const RenderTarget& destination, const RenderTarget& backdrop,
                       const RenderTarget& source, int32_t mode) {
  mark_target_unbounded(renderer, destination);
  const BlendBlock block{static_cast<float>(mode), 0, 0, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "blendU");
  gpu::BindGroup group{"blend", {{0, whole(uniforms)}, {1, backdrop.view}, {2, source.view}, {3, renderer.linear_sampler}}};
  record_pass(renderer, {"blend", "blend", destination.view, true, {0, 0, 0, 0}}, [&](gpu::RenderPassEncoder& pass) {
    pass.set_pipeline(renderer.blend_pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(3);
  });
}

void effect_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source,
                 const std::array<float, 4>& params, const std::array<float, 4>& extra, const std::array<float, 2>& offset) {
  mark_target_unbounded(renderer, destination);
  const auto w = static_cast<float>(source.width);
  const auto h = static_cast<float>(source.height);
  const EffectBlock block{params[0], params[1], params[2], params[3], extra[0], extra[1], extra[2], extra[3],
                                    1.0f / w,  1.0f / h,  w,         h,         offset[0], offset[1], 0, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "effectU");
  gpu::BindGroup group{"effect", {{0, whole(uniforms)}, {1, source.view}, {2, renderer.linear_sampler}}};
  record_pass(renderer, {"effect", "effect", destination.view, true, {0, 0, 0, 0}}, [&](gpu::RenderPassEncoder& pass) {
    pass.set_pipeline(renderer.effect_pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(3);
  });
}

void fx_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& a, const RenderTarget& b,
             const FxUniforms& v) {
  mark_target_unbounded(renderer, destination);
  const FxBlock block{
      v.mode[0],   v.mode[1],   v.mode[2],   v.mode[3],   v.dir[0],    v.dir[1],    v.dir[2],
      v.dir[3],    v.colour[0], v.colour[1], v.colour[2], v.colour[3], static_cast<float>(destination.width),
      static_cast<float>(destination.height), v.extra[0], v.extra[1], v.extra[2], v.extra[3], v.t, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "fxU");
  gpu::BindGroup group{"fx", {{0, whole(uniforms)}, {1, a.view}, {2, b.view}, {3, renderer.linear_sampler}}};
  const char* label = renderer.gpu_profiler ? effect_pass_label(v.mode[0]) : "fx";
  const auto scissor = damage_scissor(renderer, destination.width, destination.height);
  record_pass(renderer, {"fx", label, destination.view, true, {0, 0, 0, 0}}, [&](gpu::RenderPassEncoder& pass) {
    if (scissor) pass.set_scissor({scissor->x, scissor->y, scissor->width, scissor->height});
    pass.set_pipeline(renderer.fx_pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(3);
  });
}

}  // namespace lt::app::render
