#include "lt/app/render/renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "lt/app/media/renderer_media.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/hashing.hpp"
#include "lt/app/render/pass_recording.hpp"
#include "render/mode_pipelines.hpp"
#include "render/pass_recipe.hpp"
#include "render/pipeline_recipe.hpp"

namespace lt::app::render {
namespace {

std::atomic<uint64_t> g_renderer_serial{0};

constexpr float kF = std::numeric_limits<float>::max();

}  // namespace

uint64_t RenderTarget::identity() const {
  SipHasher13 hasher;
  hasher.write_u64_le(texture ? texture->id() : 0);
  return hasher.finish();
}

TargetBounds TargetBounds::empty_box(bool unbounded) { return TargetBounds{kF, kF, -kF, -kF, unbounded}; }

bool switch_enabled(const char* value) { return value == nullptr || std::strcmp(value, "off") != 0; }

Result<std::unique_ptr<Renderer>> create_render_pipelines(std::shared_ptr<gpu::Device> device) {
  auto renderer = std::make_unique<Renderer>();
  renderer->device = device;
  renderer->media_decoder = media::make_media_decoder();
  using gpu::BlendState;
  const std::vector<std::pair<gpu::RenderPipeline Renderer::*, PipelineSpec>> table = {
      {&Renderer::shape_pipeline, {"shape", "shape", true, BlendState::PremultipliedOver, {}}},
      {&Renderer::shape_msaa_pipeline, {"shape msaa", "shape", true, BlendState::PremultipliedOver, {}, 4}},
      {&Renderer::gradient_pipeline, {"gradient", "gradient", true, BlendState::PremultipliedOver, {{1, 2}}}},
  };
  for (const auto& [field, spec] : table) {
    auto pipeline = make_pipeline(*device, spec);
    if (!pipeline) return failure(pipeline.error());
    (*renderer).*field = *pipeline;
  }
  renderer->linear_sampler = device->create_sampler(gpu::SamplerDesc{"linear", true, 0.0f, 32.0f});
  renderer->border_sampler = device->create_sampler(gpu::SamplerDesc{"linear border", true, 0.0f, 0.0f, true});
  // The quad, blend, effect and fx modules are one pipeline per mode, built on first use (see mode_pipelines).
  const std::pair<ModeModule, int32_t> first_variants[] = {
      {ModeModule::Blend, 0}, {ModeModule::Effect, 0}, {ModeModule::Fx, 5}};
  // The bilinear quad also places resolved tiles and builds mip levels.
  auto quad = mode_pipeline(*renderer, ModeModule::Quad, ModeVariant{0});
  if (!quad) return failure(quad.error());
  renderer->quad_pipeline = *quad;
  for (const auto& [module, mode] : first_variants) {
    if (auto pipeline = mode_pipeline(*renderer, module, ModeVariant{mode}); !pipeline)
      return failure(pipeline.error());
  }
  {
    gpu::RenderPipelineDesc desc;
    desc.label = "ui";
    desc.vertex_source = module_source("ui", ShaderStage::Vertex);
    desc.fragment_source = module_source("ui", ShaderStage::Fragment);
    desc.vertex_layout = gpu::VertexLayout{kUiVertexStride, {{0, 2, 0}, {1, 2, 8}, {2, 4, 16}}};
    desc.samples = 4;
    desc.blend = BlendState::PremultipliedOver;
    desc.samplers = {{1, 2}, {3, 2}};
    auto pipeline = device->create_render_pipeline(desc);
    if (!pipeline) return failure(pipeline.error());
    renderer->ui_pipeline = *pipeline;
  }
  renderer->gpu_profiler = create_gpu_profiler(*device);
  renderer->serial = g_renderer_serial.fetch_add(1);
  renderer->scene_batch_enabled = switch_enabled(std::getenv("LUMATROPE_R148_SCENE_BATCH"));
  renderer->buffer_cache_enabled = switch_enabled(std::getenv("LUMATROPE_R148_BUFFER_CACHE"));
  if (auto error = device->take_error()) return failure(*error);
  return renderer;
}

void flush_pending_passes(Renderer& renderer) {
  flush_shape_batch(renderer);
  if (renderer.pending_encoder) {
    gpu::CommandEncoder encoder = std::move(*renderer.pending_encoder);
    renderer.pending_encoder.reset();
    renderer.device->submit(std::move(encoder).finish());
  }
  renderer.batched_pass_count = 0;
}

void set_target_bounds(Renderer& renderer, const RenderTarget& target, std::optional<TargetBounds> box) {
  TargetBounds entry = box ? *box : TargetBounds::empty_box(true);
  if (box) entry.unbounded = false;
  renderer.content_bounds[target.identity()] = entry;
}

void grow_target_bounds(Renderer& renderer, const RenderTarget& target, std::span<const float> vertices,
                        const Affine& m) {
  auto found = renderer.content_bounds.find(target.identity());
  if (found == renderer.content_bounds.end()) return;
  TargetBounds& b = found->second;
  for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
    const float x = vertices[i];
    const float y = vertices[i + 1];
    const float tx = m[0] * x + m[2] * y + m[4];
    const float ty = m[1] * x + m[3] * y + m[5];
    if (!std::isfinite(tx) || !std::isfinite(ty)) {
      b.unbounded = true;
      return;
    }
    b.min_x = std::min(b.min_x, tx);
    b.min_y = std::min(b.min_y, ty);
    b.max_x = std::max(b.max_x, tx);
    b.max_y = std::max(b.max_y, ty);
  }
}

void mark_target_unbounded(Renderer& renderer, const RenderTarget& target) {
  auto [it, inserted] = renderer.content_bounds.try_emplace(target.identity(), TargetBounds::empty_box(true));
  it->second.unbounded = true;
}

std::optional<TargetBounds> content_bounds_of(const Renderer& renderer, const RenderTarget& target) {
  auto found = renderer.content_bounds.find(target.identity());
  if (found == renderer.content_bounds.end() || found->second.unbounded || found->second.max_x < found->second.min_x) {
    return std::nullopt;
  }
  return found->second;
}

ContentArea content_area(const Renderer& renderer, const RenderTarget& target, float reach) {
  auto found = renderer.content_bounds.find(target.identity());
  if (found == renderer.content_bounds.end() || found->second.unbounded || !std::isfinite(reach)) return {};
  const TargetBounds& b = found->second;
  if (b.max_x < b.min_x) return {true, std::nullopt};
  // Two pixels more on every side cover edge coverage and the bilinear footprint of a pass.
  const double grow = std::max(double{reach}, 0.0) + 2.0;
  const double x0 = std::clamp(std::floor(double{b.min_x} - grow), 0.0, static_cast<double>(target.width));
  const double y0 = std::clamp(std::floor(double{b.min_y} - grow), 0.0, static_cast<double>(target.height));
  const double x1 = std::clamp(std::ceil(double{b.max_x} + grow), 0.0, static_cast<double>(target.width));
  const double y1 = std::clamp(std::ceil(double{b.max_y} + grow), 0.0, static_cast<double>(target.height));
  if (x1 <= x0 || y1 <= y0) return {true, std::nullopt};
  return {true, PixelRect{static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), static_cast<uint32_t>(x1 - x0),
                          static_cast<uint32_t>(y1 - y0)}};
}

std::optional<PixelRect> union_rect(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (!a) return b;
  if (!b) return a;
  const uint32_t x0 = std::min(a->x, b->x);
  const uint32_t y0 = std::min(a->y, b->y);
  const uint32_t x1 = std::max(a->x + a->width, b->x + b->width);
  const uint32_t y1 = std::max(a->y + a->height, b->y + b->height);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelRect> overlap(const PixelRect& a, const PixelRect& b) {
  const uint32_t x0 = std::max(a.x, b.x);
  const uint32_t y0 = std::max(a.y, b.y);
  const uint32_t x1 = std::min(a.x + a.width, b.x + b.width);
  const uint32_t y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void set_target_pixels(Renderer& renderer, const RenderTarget& target, const std::optional<PixelRect>& rect) {
  if (!rect) {
    renderer.content_bounds[target.identity()] = TargetBounds::empty_box(false);
    return;
  }
  set_target_bounds(
      renderer, target,
      TargetBounds{static_cast<float>(rect->x), static_cast<float>(rect->y), static_cast<float>(rect->x + rect->width),
                   static_cast<float>(rect->y + rect->height), false});
}

}  // namespace lt::app::render
