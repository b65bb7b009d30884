#pragma once
// Saturating conversions of table words: flat tables carry every number as a float.
#include <cmath>
#include <cstdint>
#include <limits>

namespace lt::engine::detail {

// To signed 32-bit, truncating, saturating at the ends; NaN gives 0.
[[nodiscard]] inline std::int32_t saturating_i32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// To unsigned 32-bit, truncating, saturating; negative and NaN give 0.
[[nodiscard]] inline std::uint32_t saturating_u32(double v) {
  if (std::isnan(v) || v <= 0.0) return 0;
  if (v >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

// To unsigned 64-bit, truncating, saturating; negative and NaN give 0.
[[nodiscard]] inline std::uint64_t saturating_u64(double v) {
  if (std::isnan(v) || v <= 0.0) return 0;
  if (v >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

}  // namespace lt::engine::detail
