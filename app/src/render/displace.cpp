#include "lt/app/render/displace.hpp"

#include <algorithm>
#include <cmath>

namespace lt::app::render {
namespace {

int32_t cell_index(float q) {
  const float f = std::floor(q);
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(f);
}

float corner(int32_t x, int32_t y, int32_t z, uint32_t salt) {
  const uint32_t h = pcg(static_cast<uint32_t>(x) + pcg(static_cast<uint32_t>(y) + pcg(static_cast<uint32_t>(z) + pcg(salt))));
  return (static_cast<float>(h >> 8u) + 0.5f) / 16777216.0f * 2.0f - 1.0f;
}

float fade(float f) { return f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f); }
float mix(float a, float b, float w) { return a * (1.0f - w) + b * w; }

double number_or(const Json& params, const char* name, double fallback) {
  if (!params.is_object()) return fallback;
  auto found = params.find(name);
  if (found == params.end()) return fallback;
  if (found->is_number()) return found->get<double>();
  if (found->is_boolean()) return found->get<bool>() ? 1.0 : 0.0;
  return fallback;
}

}  // namespace

float dsp_noise(float x, float y, float z, uint32_t salt) {
  const int32_t ix = cell_index(x), iy = cell_index(y), iz = cell_index(z);
  const float wx = fade(x - std::floor(x));
  const float wy = fade(y - std::floor(y));
  const float wz = fade(z - std::floor(z));
  const float x00 = mix(corner(ix, iy, iz, salt), corner(ix + 1, iy, iz, salt), wx);
  const float x10 = mix(corner(ix, iy + 1, iz, salt), corner(ix + 1, iy + 1, iz, salt), wx);
  const float x01 = mix(corner(ix, iy, iz + 1, salt), corner(ix + 1, iy, iz + 1, salt), wx);
  const float x11 = mix(corner(ix, iy + 1, iz + 1, salt), corner(ix + 1, iy + 1, iz + 1, salt), wx);
  return mix(mix(x00, x10, wy), mix(x01, x11, wy), wz);
}

uint32_t noise_seed(double seed) {
  if (!(seed > 0)) return 0;
  if (seed >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(seed);
}

DisplaceParams displace_pass_params(const Json& params, float render_width) {
  const double amount = std::clamp(number_or(params, "amount", 20), 0.0, 200.0);
  const double size = std::clamp(number_or(params, "size", 120), 4.0, 1000.0);
  const double evolution = std::clamp(number_or(params, "evolution", 0), -1000.0, 1000.0);
  const double seed = std::clamp(std::round(number_or(params, "seed", 1)), 0.0, 999.0);
  const float scale = render_width / 1920.0f;
  return DisplaceParams{static_cast<float>(amount) * scale, static_cast<float>(size) * scale, static_cast<float>(evolution),
                        static_cast<float>(seed)};
}

double enc709(double linear) { return linear < 0.018 ? 4.5 * linear : 1.099 * std::pow(linear, 0.45) - 0.099; }

}  // namespace lt::app::render
