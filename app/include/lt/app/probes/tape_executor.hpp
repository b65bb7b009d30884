#pragma once
// Runs a planned tape (the frame planner's flat program of slot instructions) on the renderer: slots
// hold 640 × 360 pooled targets that items are drawn into, composited, placed, blended, masked and
// run through effect chains, until one slot is presented as the finished frame.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/render/draw.hpp"
#include "lt/app/render/renderer.hpp"

namespace lt::app::probes {

inline constexpr uint32_t kTapeWidth = 640;
inline constexpr uint32_t kTapeHeight = 360;
inline constexpr uint64_t kTapeInstructionLimit = 200000;

// p0 is the kind (0 copy, 1 blur, 2 colour, 3 crop, 4 tint); p1..p9 its parameters.
using EffectStep = std::array<float, 10>;

struct DemoItem {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  std::vector<int32_t> mask_data;
  std::vector<EffectStep> effects;
  std::optional<std::vector<render::GradientStop>> gradient_stops;
  std::array<float, 4> gradient_geometry{0, 0, 1, 1};
  bool radial = false;
  std::optional<render::GradientRamp> ramp;
  std::string name;
  render::Rgba colour{0, 0, 0, 0};
  std::array<float, 4> matrix{1, 0, 0, 1};
  std::array<float, 2> translation{0, 0};
  float opacity = 1.0f;
  int32_t blend_mode = 0;
  int32_t parent = -1;
  uint32_t id = 0;
  uint32_t flags = 0;

  [[nodiscard]] render::Affine transform() const { return {matrix[0], matrix[1], matrix[2], matrix[3], translation[0], translation[1]}; }
};

struct TapeRun {
  render::RenderTarget presented;
  uint32_t drew = 0;
  uint32_t skipped = 0;
  std::vector<uint32_t> unsupported;  // opcodes met but not executed, once each, in order met
  uint64_t executed = 0;
};

// A failure is one of the executor's fatal texts ("draw into an empty slot", ...).
[[nodiscard]] Result<TapeRun> run_tape(render::Renderer& renderer, std::vector<DemoItem>& items, std::span<const uint32_t> tape,
                                       std::span<const uint32_t> mask_pairs, int32_t peak);

}  // namespace lt::app::probes
