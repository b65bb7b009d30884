#pragma once
// The displacement field shared by the renderer's displace pass and the host bakes: both compute the
// same lattice values and the same blend, so a host shows the displacement the canvas shows.
#include <cstdint>

#include "lt/units/json.hpp"

namespace lt::app::render {

// PCG hash with the RXS-M-XS output step, wrapping 32-bit arithmetic.
[[nodiscard]] constexpr uint32_t pcg(uint32_t v) {
  const uint32_t state = v * 747796405u + 2891336453u;
  const uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
  return (word >> 22u) ^ word;
}

// 3-D value noise in (−1, 1), single precision as the GPU computes it.
[[nodiscard]] float dsp_noise(float x, float y, float z, uint32_t salt);

// Seed to the unsigned noise seed: fraction dropped, negatives 0, saturating.
[[nodiscard]] uint32_t noise_seed(double seed);
[[nodiscard]] inline uint32_t horizontal_salt(uint32_t s) { return pcg(s ^ 0x51ED270Bu); }
[[nodiscard]] inline uint32_t vertical_salt(uint32_t s) { return pcg(s ^ 0xA2C4F6E1u); }

// Authored in pixels of a 1920-wide frame, scaled to the render width.
struct DisplaceParams {
  float amount = 20;
  float size = 120;
  float evolution = 0;
  float seed = 1;
};
[[nodiscard]] DisplaceParams displace_pass_params(const Json& params, float render_width);
// Callers skip the pass below this many pixels of shift.
inline constexpr float kMinDisplaceAmount = 0.01f;

// The BT.709 transfer curve (the renderer's enc709).
[[nodiscard]] double enc709(double linear);

}  // namespace lt::app::render
