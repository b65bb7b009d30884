#pragma once
// The minimal OpenEXR writer of displacement atlases: single part, uncompressed scan lines, four float
// channels A, B, G, R (A always 1), one line a block. Written under a temporary name, renamed when whole.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::images {

[[nodiscard]] std::vector<uint8_t> encode_exr_attribute(std::string_view name, std::string_view type, std::span<const uint8_t> value);
// The whole header, magic to closing NUL (331 bytes).
[[nodiscard]] std::vector<uint8_t> exr_atlas_header(uint32_t width, uint32_t height);
// rgb: width × height × 3 floats, R G B, rows from the top.
[[nodiscard]] Result<void> write_exr_atlas(const std::filesystem::path& path, uint32_t width, uint32_t height, std::span<const float> rgb);

}  // namespace lt::app::images
