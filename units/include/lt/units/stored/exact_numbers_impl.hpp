#pragma once
// The template half of exact_numbers.hpp.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace lt::units {

namespace exact_detail {
inline constexpr int kNeighbourSteps = 48;
inline bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
// The double whose pattern, as a two's-complement integer, lies `steps` away from that of x.
inline double step_pattern(double x, std::int64_t steps) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(steps));
}
}  // namespace exact_detail

template <class Forward, class Reverse>
std::optional<double> exact_convert(bool exact, double x, Forward forward, Reverse reverse) {
  using namespace exact_detail;
  const double s = forward(x);
  if (!std::isfinite(s)) return std::nullopt;
  if (!exact || same_bits(reverse(s), x)) return s;
  for (std::int64_t k = 1; k <= kNeighbourSteps; ++k) {
    // A larger pattern is farther from zero for either sign, so it wins a tie.
    for (const std::int64_t step : {k, -k}) {
      const double candidate = step_pattern(s, step);
      if (std::isfinite(candidate) && same_bits(reverse(candidate), x)) return candidate;
    }
  }
  if (s == 0.0) {
    if (same_bits(reverse(0.0), x)) return 0.0;
    if (same_bits(reverse(-0.0), x)) return -0.0;
  }
  return std::nullopt;
}

}  // namespace lt::units
