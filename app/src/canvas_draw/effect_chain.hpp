#pragma once
// An object's effect stack run as fx passes over its picture, entry after entry, and the shared
// separable blur that several effects, soft edges and text parts use.
#include <array>
#include <vector>

#include "lt/app/render/draw.hpp"
#include "lt/engine/read_model/model_values.hpp"

namespace lt::app::canvas_draw {

struct EffectFrame {
  float scale = 1;                // target pixels per effect pixel
  float width = 0, height = 0;    // the composition frame in target pixels
  float origin_x = 0, origin_y = 0;
  std::array<float, 4> m{1, 0, 0, 1};  // the object's turn and scale, columns, y down
  float centre_x = 0, centre_y = 0;
  bool media = false;
};

// Consumes the picture; the result is the caller's.
[[nodiscard]] render::RenderTarget apply_effect_stack(render::Renderer& renderer, render::RenderTarget picture,
                                                      const std::vector<engine::EffectStackEntry>& stack,
                                                      const EffectFrame& frame);

// The source is not consumed. Sigmas in target pixels; the result has the source's size.
[[nodiscard]] render::RenderTarget blur_picture(render::Renderer& renderer, const render::RenderTarget& source,
                                                float sigma_x, float sigma_y, bool box_kernel,
                                                const render::RenderTarget* coverage = nullptr);

// A colour or distortion entry: replaces the current picture when it changes anything; an unknown
// cap draws nothing.
void apply_colour_effect(render::Renderer& renderer, render::RenderTarget& current,
                         const engine::EffectStackEntry& entry, const EffectFrame& frame);

// The same for the effects placed by position; false for a cap it does not know.
bool apply_distortion_effect(render::Renderer& renderer, render::RenderTarget& current,
                             const engine::EffectStackEntry& entry, const EffectFrame& frame);

// The kernel a "filter" text names: the box kernel flag and the factor from size to sigma.
struct BlurKernel {
  bool box = false;
  float factor = 1.15f;
};
[[nodiscard]] BlurKernel blur_kernel(const Json& filter);

}  // namespace lt::app::canvas_draw
