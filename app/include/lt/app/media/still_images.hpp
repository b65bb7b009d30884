#pragma once
// Still pictures: DPX through our own reader, every other format (PNG, JPEG, WebP, GIF, BMP, TIFF,
// OpenEXR ...) through the FFmpeg image decoders with the format guessed from the content.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/media_policy/media_backends.hpp"
#include "lt/units/result.hpp"

namespace lt::app::media {

struct AlphaBounds {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct ImageInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  bool translucent = false;
};

// A decoded picture: 8-bit RGBA, straight alpha, rows from the top.
struct Rgba8Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;
};

// A still opened as a one-picture media source.
struct StillImage {
  engine::MediaInfo info;  // length 0: a still
  Rgba8Picture picture;
};

// The engine's frame layouts: 0 RGBA 8-bit, 1 BGRA 8-bit, 2 RGBA 16-bit with colour linearised.
enum class FrameLayout : uint8_t { Rgba8 = 0, Bgra8 = 1, Rgba16Linear = 2 };

[[nodiscard]] Result<Rgba8Picture> decode_picture_bytes(std::span<const uint8_t> bytes);
// Every picture the program reads, DPX included; none on any failure.
[[nodiscard]] std::optional<Rgba8Picture> load_image_file(const std::filesystem::path& path);
[[nodiscard]] std::optional<std::pair<uint32_t, uint32_t>> image_file_size(const std::filesystem::path& path);

// The total frame time of an animated picture (a GIF, an animated WebP ...); none for a still.
[[nodiscard]] std::optional<double> animated_picture_seconds(const std::filesystem::path& path);
[[nodiscard]] std::optional<AlphaBounds> image_alpha_bounds(const std::filesystem::path& path);
[[nodiscard]] std::optional<ImageInfo> image_info(const std::filesystem::path& path);
[[nodiscard]] std::optional<engine::MediaCodec> still_codec_for_extension(std::string_view extension);
[[nodiscard]] engine::MediaResult<StillImage> open_still_image(const std::filesystem::path& path);
[[nodiscard]] engine::MediaResult<void> read_still_frame(const StillImage& still, uint64_t frame, FrameLayout layout,
                                                         std::span<uint8_t> out);

enum class SequenceFormat { Png, Jpeg };
// Writes "<stem>.<frame:06>.<png|jpg>" into the folder (made when missing); the written path.
[[nodiscard]] Result<std::filesystem::path> write_sequence_frame(const std::filesystem::path& folder,
                                                                 std::string_view stem, uint64_t frame,
                                                                 SequenceFormat format, uint32_t width, uint32_t height,
                                                                 std::span<const uint8_t> rgba, int jpeg_quality);

}  // namespace lt::app::media
