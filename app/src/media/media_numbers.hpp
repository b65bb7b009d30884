#pragma once
// Small conversions the media code shares.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace lt::app::media {

// Negative and not-a-number give 0; 2^64 and beyond give the largest value.
[[nodiscard]] inline uint64_t saturating_u64(double value) {
  if (!(value > 0)) return 0;
  if (value >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(value);
}

[[nodiscard]] inline std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace lt::app::media
