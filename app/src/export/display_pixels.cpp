#include <algorithm>
#include <cmath>

#include "lt/app/export/image_writers.hpp"

namespace lt::app {

std::vector<std::uint8_t> to_display_rgba8(std::span<const float> pixels, bool keep_alpha) {
  const std::size_t count = pixels.size() / 4;
  std::vector<std::uint8_t> out(count * 4);
  for (std::size_t p = 0; p < count; ++p) {
    const float* in = &pixels[p * 4];
    const float a = std::clamp(std::isnan(in[3]) ? 0.0f : in[3], 0.0f, 1.0f);
    for (std::size_t c = 0; c < 3; ++c) {
      float v = a > 0.0001f ? in[c] / a : 0.0f;
      v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
      const float e = v < 0.018f ? 4.5f * v : 1.099f * std::pow(v, 0.45f) - 0.099f;
      const float scaled = std::round((keep_alpha ? e : e * a) * 255.0f);
      out[p * 4 + c] = static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
    }
    out[p * 4 + 3] = keep_alpha ? static_cast<std::uint8_t>(std::clamp(std::round(a * 255.0f), 0.0f, 255.0f)) : 255;
  }
  return out;
}

}  // namespace lt::app
