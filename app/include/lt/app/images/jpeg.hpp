#pragma once
// Baseline JPEG in memory through libjpeg: 8-bit RGB in, 8-bit RGB out. Quality is the usual IJG scale.
#include <cstdint>
#include <span>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::images {

[[nodiscard]] Result<std::vector<uint8_t>> encode_jpeg_rgb(std::span<const uint8_t> rgb, uint32_t width,
                                                           uint32_t height, int quality);

struct DecodedJpeg {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
};
// Refuses pictures whose decoded data would pass `max_bytes`.
[[nodiscard]] Result<DecodedJpeg> decode_jpeg_rgb(std::span<const uint8_t> bytes,
                                                  uint64_t max_bytes = 512ull * 1024 * 1024);

}  // namespace lt::app::images
