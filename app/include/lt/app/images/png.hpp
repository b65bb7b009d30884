#pragma once
// PNG files in memory: 8-bit RGBA (renders, shots) and 16-bit RGB (displacement maps), and reading back.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::images {

// RGBA, 8 bits a channel, not interlaced; the encoder's own message on failure.
[[nodiscard]] Result<std::vector<uint8_t>> encode_png(std::span<const uint8_t> rgba, uint32_t width, uint32_t height);
// RGB, 16 bits a sample (host order in, big-endian in the file).
[[nodiscard]] Result<std::vector<uint8_t>> encode_png_rgb16(std::span<const uint16_t> rgb, uint32_t width,
                                                            uint32_t height);

struct DecodedPng {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t channels = 0;  // after expansion: 3 or 4 (grey is expanded to RGB)
  uint32_t bit_depth = 8;
  std::vector<uint16_t> samples;  // row after row from the top
};
[[nodiscard]] Result<DecodedPng> decode_png(std::span<const uint8_t> bytes);

// Writes bytes under a temporary name in the same folder, syncs, then renames into place; a replaced
// file keeps its permission bits.
[[nodiscard]] Result<void> write_file_atomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace lt::app::images
