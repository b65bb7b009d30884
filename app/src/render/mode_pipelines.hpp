#pragma once
// One pipeline per mode of the quad, media, blend, effect and fx modules. llvmpipe runs every branch a shader
// holds for every pixel, so a module holding all its modes costs each pass the sum of them; with the
// mode fixed at build time only its own branch is compiled. Each mode number maps to the branch the
// module's dispatch would take for it, so a variant draws what the whole module would have drawn.
#include <cstdint>

#include "lt/app/render/renderer.hpp"

namespace lt::app::render {

enum class ModeModule : uint8_t { Quad, Media, Blend, Effect, Fx };

struct ModeVariant {
  int32_t mode = 0;          // canonical: the value of one dispatch branch
  bool paired_taps = false;  // blurs on whole-pixel axis steps read two taps per linear sample
};

// Quad: flat paint (3) when the paint mode is above 0.5, else the filter mode's branch: 2 above 1.5
// (display curve), 1 above 0.5 (Catmull-Rom), else 0 (bilinear).
[[nodiscard]] int32_t quad_variant_mode(float paint_mode, float filter_mode);
// Media: 0 Catmull-Rom when the level of detail is not above 0, else shrinking: 1 when the texel
// mapping has no turn (both cross terms below 1e-6), 2 otherwise.
[[nodiscard]] int32_t media_variant_mode(float level_of_detail, float cross_x, float cross_y);
// Blend: modes 0..17 as they are; 18 and above are luminosity (15); anything else below 12 normal (0).
[[nodiscard]] int32_t blend_variant_mode(int32_t mode);
// Effect: the integer part of the mode; anything but 1..4 is the offset copy (0).
[[nodiscard]] int32_t effect_variant_mode(float mode);
// Fx: the branch the module's range dispatch takes (a transition keeps its kind, zoom for 5 and above).
[[nodiscard]] int32_t fx_variant_mode(float mode);

// Built on first use and kept for the renderer's life; the device's error text when it refuses one.
[[nodiscard]] Result<gpu::RenderPipeline> mode_pipeline(Renderer& renderer, ModeModule module, ModeVariant variant);

}  // namespace lt::app::render
