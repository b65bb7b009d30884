// Whole-target passes: fill, clear, blend, one effect step and one fx step. Each pass limits itself to
// the pixels its output can reach when the content bounds of its inputs are known: the rest of the
// destination is transparent and stays so.
#include <cmath>
#include <limits>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/gpu_profiler.hpp"
#include "render/mode_pipelines.hpp"
#include "render/pass_recipe.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {

constexpr size_t kBoundsLimit = 4096;
// A blur never reads more than this many taps a side (the fx module's own limit).
constexpr float kMaxBlurTaps = 256.0f;

bool same_size(const RenderTarget& a, const RenderTarget& b) { return a.width == b.width && a.height == b.height; }

bool axis_step(float x, float y) { return (std::fabs(x) == 1.0f && y == 0.0f) || (x == 0.0f && std::fabs(y) == 1.0f); }

ContentArea unknown_area() { return {}; }

ContentArea joined(const ContentArea& a, const ContentArea& b) {
  if (!a.known || !b.known) return unknown_area();
  return {true, union_rect(a.rect, b.rect)};
}

// A full-screen pass whose output is transparent outside `out` (when known): the pass clears and draws
// only there and what the destination held before, and the destination's bounds become `out`.
template <class DrawFn>
void limited_pass(Renderer& renderer, const RenderTarget& destination, const ContentArea& out, PassSpec spec,
                  DrawFn&& draw) {
  if (!out.known) {
    settle_target(renderer, destination, PixelRect{0, 0, destination.width, destination.height});
    mark_target_unbounded(renderer, destination);
    record_pass(renderer, spec, std::forward<DrawFn>(draw));
    return;
  }
  const ContentArea before = content_area(renderer, destination, 0);
  const std::optional<PixelRect> area =
      before.known ? union_rect(out.rect, before.rect) : PixelRect{0, 0, destination.width, destination.height};
  set_target_pixels(renderer, destination, out.rect);
  settle_target(renderer, destination, area);
  if (!area) return;  // nothing drawn before and nothing to draw now
  record_pass(renderer, spec, std::forward<DrawFn>(draw), area);
}

float blur_reach(float sigma, float step, bool box) {
  const float reach = box ? sigma + 1.0f : 3.0f * sigma;
  const float n = std::ceil(reach / step);
  return n > kMaxBlurTaps ? reach : n * step;
}

// Where an fx step's output can be non-zero, from its mode and the bounds of A and B.
ContentArea fx_output_area(const Renderer& renderer, int32_t variant, const RenderTarget& destination,
                           const RenderTarget& a, const RenderTarget& b, const FxUniforms& v) {
  if (!same_size(a, destination) || !same_size(b, destination)) return unknown_area();
  switch (variant) {
    case 1: {
      if (v.mode[1] < 0.3f) return content_area(renderer, a, 0);
      const float reach = blur_reach(std::max(v.mode[1], 0.0001f), std::max(v.mode[2], 0.5f), v.colour[0] > 0.5f);
      return content_area(renderer, a, reach * (std::fabs(v.dir[0]) + std::fabs(v.dir[1])) + 1.0f);
    }
    case 3:   // over
    case 12:  // accumulate
      return joined(content_area(renderer, a, 0), content_area(renderer, b, 0));
    case 4:   // glow scale
    case 11:  // hold
    case 13:  // fill
      return content_area(renderer, a, 0);
    default:
      return unknown_area();
  }
}

ContentArea effect_output_area(const Renderer& renderer, int32_t variant, const RenderTarget& destination,
                               const RenderTarget& source, const std::array<float, 4>& params,
                               const std::array<float, 2>& offset) {
  if (!same_size(source, destination)) return unknown_area();
  if (variant == 1) {
    const float taps = params[1] < 0.15f ? 0.0f : std::min(std::ceil(3.0f * params[1]), 64.0f);
    return content_area(renderer, source, taps * (std::fabs(params[2]) + std::fabs(params[3])) + 1.0f);
  }
  if (variant == 0) return content_area(renderer, source, std::fabs(offset[0]) + std::fabs(offset[1]) + 1.0f);
  return content_area(renderer, source, 0);
}

}  // namespace

void fill_target(Renderer& renderer, const RenderTarget& target, const Rgba& colour) {
  settle_target(renderer, target, PixelRect{0, 0, target.width, target.height});
  mark_target_unbounded(renderer, target);
  record_pass(renderer, {"fill", "fill", target.view, true, colour}, [](gpu::RenderPassEncoder&) {});
}

void clear_target(Renderer& renderer, const RenderTarget& target) {
  // Only what was drawn since the last clear needs clearing; a target known to be empty needs nothing.
  settle_target(renderer, target);
  const ContentArea before = content_area(renderer, target, 0);
  if (renderer.content_bounds.size() > kBoundsLimit) renderer.content_bounds.clear();
  renderer.content_bounds[target.identity()] = TargetBounds::empty_box(false);
  if (before.known && !before.rect) return;
  // A clear of most of the target is cheaper whole: a partial clear is drawn, a whole one is filled.
  const bool mostly =
      before.rect && uint64_t{before.rect->width} * before.rect->height * 2 > uint64_t{target.width} * target.height;
  record_pass(
      renderer, {"clear", "clear", target.view, true, {0, 0, 0, 0}}, [](gpu::RenderPassEncoder&) {},
      mostly ? std::nullopt : before.rect);
}

void blend_into_target(Renderer& renderer, const RenderTarget& destination, const RenderTarget& backdrop,
                       const RenderTarget& source, int32_t mode) {
  const int32_t variant = blend_variant_mode(mode);
  settle_target(renderer, backdrop);
  settle_target(renderer, source);
  auto pipeline = mode_pipeline(renderer, ModeModule::Blend, {variant});
  const BlendBlock block{static_cast<float>(mode), 0, 0, 0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "blendU");
  gpu::BindGroup group{"blend",
                       {{0, whole(uniforms)}, {1, backdrop.view}, {2, source.view}, {3, renderer.linear_sampler}}};
  const auto draw = [&](gpu::RenderPassEncoder& pass) {
    if (!pipeline) return;
    pass.set_pipeline(*pipeline);
    pass.set_bind_group(std::move(group));
    pass.draw(3);
  };
  const PassSpec spec{"blend", "blend", destination.view, true, {0, 0, 0, 0}};
  const bool aligned = same_size(source, destination) && same_size(backdrop, destination);
  const ContentArea src = aligned ? content_area(renderer, source, 0) : unknown_area();
  // Source in and source out are transparent wherever the source is.
  if (variant == 16 || variant == 17) return limited_pass(renderer, destination, src, spec, draw);
  if (!src.known) return limited_pass(renderer, destination, src, spec, draw);
  // Wherever the source is transparent the result is the backdrop itself: the backdrop is copied (a
  // copy costs far less than the blend) and only the source's pixels are blended over it.
  const ContentArea back = content_area(renderer, backdrop, 0);
  const PixelRect whole_target{0, 0, destination.width, destination.height};
  const std::optional<PixelRect> copied = back.known ? back.rect : whole_target;
  settle_target(renderer, destination, copied);
  if (back.known) {
    const ContentArea before = content_area(renderer, destination, 0);
    if (!before.known || before.rect) {
      record_pass(
          renderer, {"clear", "clear", destination.view, true, {0, 0, 0, 0}}, [](gpu::RenderPassEncoder&) {},
          before.rect);
    }
    set_target_pixels(renderer, destination, union_rect(back.rect, src.rect));
  } else {
    mark_target_unbounded(renderer, destination);
  }
  if (copied) {
    flush_shape_batch(renderer);
    gpu::CommandEncoder encoder = take_encoder(renderer);
    encoder.copy_texture_to_texture(
        {backdrop.texture, destination.texture, {copied->x, copied->y, copied->width, copied->height}});
    submit_or_batch(renderer, std::move(encoder));
  }
  if (src.rect) record_pass(renderer, {"blend", "blend", destination.view, false, {0, 0, 0, 0}}, draw, src.rect);
}

void effect_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& source,
                 const std::array<float, 4>& params, const std::array<float, 4>& extra,
                 const std::array<float, 2>& offset) {
  const int32_t variant = effect_variant_mode(params[0]);
  settle_target(renderer, source);
  const bool paired = variant == 1 && same_size(source, destination) && axis_step(params[2], params[3]);
  auto pipeline = mode_pipeline(renderer, ModeModule::Effect, {variant, paired});
  const auto w = static_cast<float>(source.width);
  const auto h = static_cast<float>(source.height);
  const EffectBlock block{params[0], params[1], params[2], params[3], extra[0],  extra[1],  extra[2], extra[3],
                          1.0f / w,  1.0f / h,  w,         h,         offset[0], offset[1], 0,        0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "effectU");
  gpu::BindGroup group{"effect", {{0, whole(uniforms)}, {1, source.view}, {2, renderer.linear_sampler}}};
  const ContentArea out = effect_output_area(renderer, variant, destination, source, params, offset);
  limited_pass(renderer, destination, out, {"effect", "effect", destination.view, true, {0, 0, 0, 0}},
               [&](gpu::RenderPassEncoder& pass) {
                 if (!pipeline) return;
                 pass.set_pipeline(*pipeline);
                 pass.set_bind_group(std::move(group));
                 pass.draw(3);
               });
}

void fx_pass(Renderer& renderer, const RenderTarget& destination, const RenderTarget& a, const RenderTarget& b,
             const FxUniforms& v) {
  const int32_t variant = fx_variant_mode(v.mode[0]);
  settle_target(renderer, a);
  settle_target(renderer, b);
  const bool paired = variant == 1 && v.mode[2] == 1.0f && same_size(a, destination) && axis_step(v.dir[0], v.dir[1]);
  auto pipeline = mode_pipeline(renderer, ModeModule::Fx, {variant, paired});
  const FxBlock block{v.mode[0],
                      v.mode[1],
                      v.mode[2],
                      v.mode[3],
                      v.dir[0],
                      v.dir[1],
                      v.dir[2],
                      v.dir[3],
                      v.colour[0],
                      v.colour[1],
                      v.colour[2],
                      v.colour[3],
                      static_cast<float>(destination.width),
                      static_cast<float>(destination.height),
                      v.extra[0],
                      v.extra[1],
                      v.extra[2],
                      v.extra[3],
                      v.t,
                      0};
  gpu::Buffer uniforms = upload_buffer(renderer, block_bytes(block), gpu::buffer_usage::uniform, "fxU");
  const gpu::Sampler& sampler = paired ? renderer.border_sampler : renderer.linear_sampler;
  gpu::BindGroup group{"fx", {{0, whole(uniforms)}, {1, a.view}, {2, b.view}, {3, sampler}}};
  const char* label = renderer.gpu_profiler ? effect_pass_label(v.mode[0]) : "fx";
  const auto scissor = damage_scissor(renderer, destination.width, destination.height);
  const ContentArea out = fx_output_area(renderer, variant, destination, a, b, v);
  limited_pass(renderer, destination, out, {"fx", label, destination.view, true, {0, 0, 0, 0}},
               [&](gpu::RenderPassEncoder& pass) {
                 if (!pipeline) return;
                 if (scissor) pass.set_scissor({scissor->x, scissor->y, scissor->width, scissor->height});
                 pass.set_pipeline(*pipeline);
                 pass.set_bind_group(std::move(group));
                 pass.draw(3);
               });
}

}  // namespace lt::app::render
