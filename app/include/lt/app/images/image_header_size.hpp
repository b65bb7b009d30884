#pragma once
// The pixel size of an image file from its header, without decoding pixels: PNG, JPEG, GIF, BMP,
// WebP and DPX. Reads at most the first megabyte.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace lt::app::images {

[[nodiscard]] std::optional<std::pair<uint32_t, uint32_t>> image_header_size(std::string_view head);
[[nodiscard]] std::optional<std::pair<uint32_t, uint32_t>> read_image_header_size(const std::filesystem::path& path);

}  // namespace lt::app::images
