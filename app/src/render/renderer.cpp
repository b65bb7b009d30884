#include "lt/app/render/renderer.hpp"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "lt/app/media/renderer_media.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/hashing.hpp"
#include "lt/app/render/pass_recording.hpp"
#include "render/shader_texts.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {
namespace {

std::atomic<uint64_t> g_renderer_serial{0};

constexpr float kF = std::numeric_limits<float>::max();

struct PipelineSpec {
  const char* label;
  const char* module;
  bool position_buffer;
  gpu::BlendState blend;
  std::vector<gpu::SamplerPairing> samplers;
  uint32_t samples = 1;
};

Result<gpu::RenderPipeline> make_pipeline(gpu::Device& device, const PipelineSpec& spec) {
  gpu::RenderPipelineDesc desc;
  desc.label = spec.label;
  desc.vertex_source = module_source(spec.module, ShaderStage::Vertex);
  desc.fragment_source = module_source(spec.module, ShaderStage::Fragment);
  if (spec.position_buffer) desc.vertex_layout = gpu::VertexLayout{kShapeVertexStride, {{0, 2, 0}}};
  desc.blend = spec.blend;
  desc.samplers = spec.samplers;
  desc.samples = spec.samples;
  return device.create_render_pipeline(desc);
}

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
      {&Renderer::quad_pipeline, {"quad", "quad", false, BlendState::PremultipliedOver, {{1, 2}}}},
      {&Renderer::media_pipeline, {"media", "media", false, BlendState::PremultipliedOver, {}}},
      {&Renderer::blend_pipeline, {"blend", "blend", false, BlendState::Replace, {{1, 3}, {2, 3}}}},
      {&Renderer::shape_pipeline, {"shape", "shape", true, BlendState::PremultipliedOver, {}}},
      {&Renderer::shape_msaa_pipeline, {"shape msaa", "shape", true, BlendState::PremultipliedOver, {}, 4}},
      {&Renderer::effect_pipeline, {"effect", "effect", false, BlendState::Replace, {{1, 2}}}},
      {&Renderer::fx_pipeline, {"fx", "fx", false, BlendState::Replace, {{1, 3}, {2, 3}}}},
      {&Renderer::gradient_pipeline, {"gradient", "gradient", true, BlendState::PremultipliedOver, {{1, 2}}}},
  };
  for (const auto& [field, spec] : table) {
    auto pipeline = make_pipeline(*device, spec);
    if (!pipeline) return failure(pipeline.error());
    (*renderer).*field = *pipeline;
  }
  renderer->linear_sampler = device->create_sampler(gpu::SamplerDesc{"linear", true, 0.0f, 32.0f});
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

}  // namespace lt::app::render
