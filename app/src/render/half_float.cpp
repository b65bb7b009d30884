#include "lt/app/render/half_float.hpp"

#include <bit>
#include <cstring>

namespace lt::app::render {

uint16_t f32_to_f16(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const auto sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
  const uint32_t exponent = (bits >> 23) & 0xFFu;
  const uint32_t mantissa = bits & 0x7FFFFFu;
  if (exponent == 0xFFu) return static_cast<uint16_t>(sign | 0x7C00u);  // infinity and NaN alike
  if (exponent < 113) return sign;                                      // below 2^-14, zeros too
  if (exponent > 142) return static_cast<uint16_t>(sign | 0x7C00u);
  uint32_t half_exponent = exponent - 112;
  uint32_t half_mantissa = mantissa >> 13;
  const uint32_t dropped = mantissa & 0x1FFFu;
  if (dropped > 0x1000u || (dropped == 0x1000u && (half_mantissa & 1u) != 0)) {
    ++half_mantissa;
    if (half_mantissa > 0x3FFu) {
      half_mantissa = 0;
      ++half_exponent;
      if (half_exponent > 30) return static_cast<uint16_t>(sign | 0x7C00u);
    }
  }
  return static_cast<uint16_t>(sign | (half_exponent << 10) | half_mantissa);
}

float f16_to_f32(uint16_t half) {
  const uint32_t sign = (uint32_t{half} & 0x8000u) << 16;
  uint32_t exponent = (half >> 10) & 0x1Fu;
  uint32_t mantissa = half & 0x3FFu;
  uint32_t bits = 0;
  if (exponent == 0) {
    if (mantissa == 0) {
      bits = sign;
    } else {
      int shift = 0;
      while ((mantissa & 0x400u) == 0) {
        mantissa <<= 1;
        ++shift;
      }
      mantissa &= 0x3FFu;
      bits = sign | (static_cast<uint32_t>(127 - 15 + 1 - shift) << 23) | (mantissa << 13);
    }
  } else if (exponent == 31) {
    bits = sign | 0x7F800000u | (mantissa << 13);
  } else {
    bits = sign | ((exponent - 15 + 127) << 23) | (mantissa << 13);
  }
  return std::bit_cast<float>(bits);
}

std::vector<uint16_t> f32_to_f16_vec(std::span<const float> values) {
  std::vector<uint16_t> out;
  out.reserve(values.size());
  for (float v : values) out.push_back(f32_to_f16(v));
  return out;
}

}  // namespace lt::app::render

namespace lt::app::render {

std::vector<uint8_t> pack_half_floats(std::span<const float> values) {
  std::vector<uint8_t> bytes(values.size() * 2);
  for (size_t i = 0; i < values.size(); ++i) {
    const uint16_t half = f32_to_f16(values[i]);
    bytes[i * 2] = static_cast<uint8_t>(half & 0xFFu);
    bytes[i * 2 + 1] = static_cast<uint8_t>(half >> 8);
  }
  return bytes;
}

}  // namespace lt::app::render
