#pragma once
// How a single-sample or multisampled pipeline is built from a module text and its variant defines.
#include <string>
#include <vector>

#include "lt/app/gpu/device.hpp"
#include "render/shader_texts.hpp"
#include "render/uniform_blocks.hpp"

namespace lt::app::render {

struct PipelineSpec {
  const char* label;
  const char* module;
  bool position_buffer;
  gpu::BlendState blend;
  std::vector<gpu::SamplerPairing> samplers;
  uint32_t samples = 1;
};

inline Result<gpu::RenderPipeline> make_pipeline(gpu::Device& device, const PipelineSpec& spec,
                                                 std::string_view defines = {}) {
  gpu::RenderPipelineDesc desc;
  desc.label = spec.label;
  desc.vertex_source = module_source(spec.module, ShaderStage::Vertex, defines);
  desc.fragment_source = module_source(spec.module, ShaderStage::Fragment, defines);
  if (spec.position_buffer) desc.vertex_layout = gpu::VertexLayout{kShapeVertexStride, {{0, 2, 0}}};
  desc.blend = spec.blend;
  desc.samplers = spec.samplers;
  desc.samples = spec.samples;
  return device.create_render_pipeline(desc);
}

}  // namespace lt::app::render
