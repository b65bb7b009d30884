#pragma once
// DPX (SMPTE 268M) pictures, read and written by our own code: the 10-bit RGB writer of image-sequence
// export, the header reader and the picture decoder. Nothing here touches the disk.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::media {

struct DpxHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t data_offset = 0;
  uint16_t orientation = 0;
  uint16_t packing = 0;    // 0 packed, 1 filled method A, 2 filled method B
  uint8_t descriptor = 0;  // 6 luma, 50 RGB, 51 RGBA, 52 ABGR
  uint8_t bit_depth = 0;   // 8, 10, 12 or 16
  bool little_endian = false;
};

struct Rgba16Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint16_t> samples;  // R, G, B, A per pixel, rows from the top
};

// The whole big-endian file: 2,048-byte header, then one word per pixel (samples clamped to 1023).
[[nodiscard]] Result<std::vector<uint8_t>> write_dpx_rgb10(uint32_t width, uint32_t height,
                                                           std::span<const uint16_t> rgb);
[[nodiscard]] Result<DpxHeader> read_dpx_header(std::span<const uint8_t> bytes);
[[nodiscard]] Result<Rgba16Picture> decode_dpx(std::span<const uint8_t> bytes);
[[nodiscard]] bool has_dpx_magic(std::span<const uint8_t> bytes);

}  // namespace lt::app::media
