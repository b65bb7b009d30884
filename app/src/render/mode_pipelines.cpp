#include "render/mode_pipelines.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "render/pipeline_recipe.hpp"

namespace lt::app::render {
namespace {

const PipelineSpec& module_spec(ModeModule module) {
  using gpu::BlendState;
  static const PipelineSpec quad{"quad", "quad", false, BlendState::PremultipliedOver, {{1, 2}}};
  static const PipelineSpec media{"media", "media", false, BlendState::PremultipliedOver, {}};
  static const PipelineSpec blend{"blend", "blend", false, BlendState::Replace, {{1, 3}, {2, 3}}};
  static const PipelineSpec effect{"effect", "effect", false, BlendState::Replace, {{1, 2}}};
  static const PipelineSpec fx{"fx", "fx", false, BlendState::Replace, {{1, 3}, {2, 3}}};
  switch (module) {
    case ModeModule::Quad:
      return quad;
    case ModeModule::Media:
      return media;
    case ModeModule::Blend:
      return blend;
    case ModeModule::Effect:
      return effect;
    case ModeModule::Fx:
      break;
  }
  return fx;
}

struct FxRange {
  float low, high;
  int32_t mode;
};

// The fx dispatch after the box mask, transitions and modes 1 to 4, in the module's order.
constexpr FxRange kFxRanges[] = {{6.5f, 7.5f, 7},    {9.5f, 10.5f, 10},  {12.5f, 13.5f, 13}, {13.5f, 14.5f, 14},
                                 {21.5f, 22.5f, 22}, {22.5f, 23.5f, 23}, {23.5f, 24.5f, 24}, {24.5f, 25.5f, 25},
                                 {25.5f, 26.5f, 26}, {26.5f, 27.5f, 27}, {27.5f, 28.5f, 28}, {28.5f, 29.5f, 29},
                                 {16.5f, 17.5f, 17}, {20.5f, 21.5f, 21}, {19.5f, 20.5f, 20}, {18.5f, 19.5f, 19},
                                 {17.5f, 18.5f, 18}, {15.5f, 16.5f, 16}, {89.5f, 90.5f, 90}, {14.5f, 15.5f, 15},
                                 {11.5f, 12.5f, 12}};

}  // namespace

int32_t quad_variant_mode(float paint_mode, float filter_mode) {
  if (paint_mode > 0.5f) return 3;
  if (filter_mode > 1.5f) return 2;
  return filter_mode > 0.5f ? 1 : 0;
}

int32_t media_variant_mode(float level_of_detail, float cross_x, float cross_y) {
  if (!(level_of_detail > 0.0f)) return 0;
  return std::fabs(cross_x) < 1e-6f && std::fabs(cross_y) < 1e-6f ? 1 : 2;
}

int32_t blend_variant_mode(int32_t mode) {
  if (mode >= 18) return 15;
  if (mode < 0) return 0;
  return mode;
}

int32_t effect_variant_mode(float mode) {
  if (!(mode >= 1.0f && mode < 5.0f)) return 0;
  return static_cast<int32_t>(mode);
}

int32_t fx_variant_mode(float m) {
  if (m > 49.5f && m < 50.5f) return 50;
  if (m > 99.5f && m < 199.5f) return 100 + std::min(static_cast<int32_t>(std::round(m)) - 100, 5);
  if (m < 1.5f) return 1;
  if (m < 2.5f) return 2;
  if (m < 3.5f) return 3;
  if (m < 4.5f) return 4;
  for (const FxRange& range : kFxRanges) {
    if (m > range.low && m < range.high) return range.mode;
  }
  if (m > 10.5f) return 11;
  if (m > 8.5f && m < 9.5f) return 9;
  if (m > 7.5f && m < 8.5f) return 8;
  if (m > 5.5f && m < 6.5f) return 6;
  return 5;
}

Result<gpu::RenderPipeline> mode_pipeline(Renderer& renderer, ModeModule module, ModeVariant variant) {
  const uint64_t key = (uint64_t{static_cast<uint8_t>(module)} << 40) | (uint64_t{variant.paired_taps} << 32) |
                       static_cast<uint32_t>(variant.mode);
  auto found = renderer.mode_pipelines.find(key);
  if (found != renderer.mode_pipelines.end()) return found->second;
  // The fx module compares its mode as a float.
  std::string defines = module == ModeModule::Fx ? fmt::format("#define MODE {}.0\n", variant.mode)
                                                 : fmt::format("#define MODE {}\n", variant.mode);
  if (variant.paired_taps) defines += "#define PAIRED_TAPS\n";
  auto pipeline = make_pipeline(*renderer.device, module_spec(module), defines);
  if (!pipeline) return pipeline;
  renderer.mode_pipelines.emplace(key, *pipeline);
  return pipeline;
}

}  // namespace lt::app::render
