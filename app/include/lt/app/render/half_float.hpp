#pragma once
// IEEE 754 binary16 conversions, the CPU twins of what the GPU stores and reads back.
// Narrowing never produces half subnormals: magnitudes below 2^-14 become signed zero, NaN becomes
// infinity. Widening is exact, subnormals included.
#include <cstdint>
#include <span>
#include <vector>

namespace lt::app::render {

[[nodiscard]] uint16_t f32_to_f16(float value);
[[nodiscard]] float f16_to_f32(uint16_t half);
[[nodiscard]] std::vector<uint16_t> f32_to_f16_vec(std::span<const float> values);

}  // namespace lt::app::render

namespace lt::app::render {

// Two little-endian bytes per value, narrowed as f32_to_f16 does: what a half-float texture takes.
[[nodiscard]] std::vector<uint8_t> pack_half_floats(std::span<const float> values);

}  // namespace lt::app::render
