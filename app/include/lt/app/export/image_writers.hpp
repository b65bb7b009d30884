#pragma once
// Rendered frames (premultiplied linear RGBA floats, rows from the top) into image files: the one 8-bit
// conversion every 8-bit output shares, the per-type writer, and publishing through a temporary sibling
// so an output never appears half-written. Stateless; called from several writer threads at once, each
// on its own output path.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app {

// Rec. 709 transfer curve; alpha kept, or the picture flattened over black with alpha 255.
[[nodiscard]] std::vector<std::uint8_t> to_display_rgba8(std::span<const float> pixels, bool keep_alpha);

// "jpeg", "tiff", "exr", "dpx" exactly; anything else writes PNG.
[[nodiscard]] Result<void> write_image_file(const std::filesystem::path& path, std::string_view type,
                                            std::span<const float> pixels, std::uint32_t width, std::uint32_t height,
                                            bool alpha, std::uint8_t jpeg_quality);
// The output's name + ".lumatrope-part" beside it.
[[nodiscard]] std::filesystem::path part_sibling(const std::filesystem::path& output);
// Writes the part sibling, then moves it over the output; the sibling never stays behind.
[[nodiscard]] Result<void> publish_image_file(const std::filesystem::path& output, std::string_view type,
                                              std::span<const float> pixels, std::uint32_t width,
                                              std::uint32_t height, bool alpha, std::uint8_t jpeg_quality);
// Moves a finished temporary file over the output; "{output}: {why}" and the temporary removed on failure.
[[nodiscard]] Result<void> move_into_place(const std::filesystem::path& temp, const std::filesystem::path& output);

// The GIF delay of frame i in hundredths of a second at a frame rate (0 counts as 1).
[[nodiscard]] std::uint32_t gif_delay_hundredths(std::uint64_t index, std::uint32_t gif_fps);

}  // namespace lt::app
