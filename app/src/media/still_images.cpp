#include "lt/app/media/still_images.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "lt/app/images/jpeg.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/media/dpx.hpp"
#include "lt/app/media/media_reader.hpp"
#include "media_numbers.hpp"
#include "picture_files.hpp"

namespace lt::app::media {
namespace {

std::string extension_of(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return ext.empty() ? std::string() : ext.substr(1);
}

std::span<const uint8_t> as_bytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Decoded through the image library only (DPX is not tried).
std::optional<Rgba8Picture> library_picture(const std::filesystem::path& path) {
  auto bytes = read_picture_file(path);
  if (!bytes) return std::nullopt;
  auto picture = decode_picture_bytes(as_bytes(*bytes));
  if (!picture) return std::nullopt;
  return std::move(*picture);
}

uint16_t linear16(uint8_t value) {
  return static_cast<uint16_t>(std::clamp(std::round(display_to_linear(value) * 65535.0f), 0.0f, 65535.0f));
}

}  // namespace

std::optional<AlphaBounds> image_alpha_bounds(const std::filesystem::path& path) {
  const std::string ext = lower_ascii(extension_of(path));
  if (ext == "gif" || ext == "dpx" || ext == "jpg" || ext == "jpeg") return std::nullopt;
  auto picture = library_picture(path);
  if (!picture) return std::nullopt;
  uint32_t x0 = UINT32_MAX, y0 = UINT32_MAX, x1 = 0, y1 = 0;
  bool any = false;
  for (uint32_t y = 0; y < picture->height; ++y) {
    for (uint32_t x = 0; x < picture->width; ++x) {
      if (picture->rgba[(size_t{y} * picture->width + x) * 4 + 3] == 0) continue;
      any = true;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (!any) return std::nullopt;
  AlphaBounds b{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  if (b.x == 0 && b.y == 0 && b.width == picture->width && b.height == picture->height) return std::nullopt;
  return b;
}

std::optional<ImageInfo> image_info(const std::filesystem::path& path) {
  auto picture = library_picture(path);
  if (!picture) return std::nullopt;
  ImageInfo info{picture->width, picture->height, false};
  for (size_t i = 3; i < picture->rgba.size(); i += 4) {
    if (picture->rgba[i] != 255) {
      info.translucent = true;
      break;
    }
  }
  return info;
}

std::optional<engine::MediaCodec> still_codec_for_extension(std::string_view extension) {
  const std::string ext = lower_ascii(extension);
  if (ext == "png" || ext == "gif" || ext == "bmp" || ext == "dpx") return engine::MediaCodec::Png;
  if (ext == "jpg" || ext == "jpeg") return engine::MediaCodec::Jpeg;
  if (ext == "webp") return engine::MediaCodec::Webp;
  return std::nullopt;
}

engine::MediaResult<StillImage> open_still_image(const std::filesystem::path& path) {
  const auto codec = still_codec_for_extension(extension_of(path));
  if (!codec) return tl::unexpected(engine::MediaError::unsupported(engine::MediaCodec::Png));
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return tl::unexpected(engine::MediaError::not_found());
  auto picture = load_image_file(path);
  if (!picture || picture->width == 0 || picture->height == 0) {
    return tl::unexpected(engine::MediaError::decode(0));
  }
  StillImage still;
  still.info.codec = *codec;
  still.info.length = 0;
  still.info.width = picture->width;
  still.info.height = picture->height;
  still.picture = std::move(*picture);
  return still;
}

engine::MediaResult<void> read_still_frame(const StillImage& still, uint64_t frame, FrameLayout layout,
                                           std::span<uint8_t> out) {
  const size_t pixels = size_t{still.picture.width} * still.picture.height;
  const size_t per_pixel = layout == FrameLayout::Rgba16Linear ? 8 : 4;
  if (out.size() < pixels * per_pixel) return tl::unexpected(engine::MediaError::decode(frame));
  const auto& in = still.picture.rgba;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = in.data() + i * 4;
    switch (layout) {
      case FrameLayout::Rgba8:
        std::copy(p, p + 4, out.data() + i * 4);
        break;
      case FrameLayout::Bgra8:
        out[i * 4] = p[2], out[i * 4 + 1] = p[1], out[i * 4 + 2] = p[0], out[i * 4 + 3] = p[3];
        break;
      case FrameLayout::Rgba16Linear: {
        const uint16_t values[4] = {linear16(p[0]), linear16(p[1]), linear16(p[2]), static_cast<uint16_t>(p[3] * 257u)};
        std::memcpy(out.data() + i * 8, values, 8);
        break;
      }
    }
  }
  return {};
}

Result<std::filesystem::path> write_sequence_frame(const std::filesystem::path& folder, std::string_view stem,
                                                   uint64_t frame, SequenceFormat format, uint32_t width,
                                                   uint32_t height, std::span<const uint8_t> rgba, int jpeg_quality) {
  if (rgba.size() < size_t{width} * height * 4) return failure("frame buffer is smaller than the frame");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failure(error.message());
  const bool jpeg = format == SequenceFormat::Jpeg;
  const std::filesystem::path path = folder / fmt::format("{}.{:06}.{}", stem, frame, jpeg ? "jpg" : "png");
  Result<std::vector<uint8_t>> encoded;
  if (jpeg) {
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
    encoded = images::encode_jpeg_rgb(rgb, width, height, std::clamp(jpeg_quality, 1, 100));
  } else {
    encoded = images::encode_png(rgba.first(size_t{width} * height * 4), width, height);
  }
  if (!encoded) return failure(encoded.error());
  if (auto written = images::write_file_atomically(path, *encoded); !written) return failure(written.error());
  return path;
}

}  // namespace lt::app::media
