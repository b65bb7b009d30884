#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "lt/app/export/image_writers.hpp"
#include "lt/app/images/jpeg.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/media/dpx.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {
namespace {

std::string path_failure(const std::filesystem::path& path, const std::string& why) { return path.string() + ": " + why; }

// Creates (or truncates) the file and writes every byte, then syncs it.
Result<void> write_bytes_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return failure(platform::system_error_text(errno));
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto written = platform::write_all(fd.get(), view); !written) return failure(written.error());
  if (::fsync(fd.get()) != 0) return failure(platform::system_error_text(errno));
  return {};
}

std::vector<std::uint8_t> rgb_of(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
  for (std::size_t p = 0; p < rgba.size() / 4; ++p) std::copy_n(&rgba[p * 4], 3, &rgb[p * 3]);
  return rgb;
}

bool size_fits(std::uint32_t width, std::uint32_t height, std::size_t available) {
  const std::uint64_t floats = std::uint64_t{width} * 4 * height;  // cannot overflow 64 bits from two u32
  return floats <= available;
}

Result<void> write_tiff(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, std::uint32_t width,
                        std::uint32_t height) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (tiff == nullptr) return failure(path_failure(path, "the TIFF file could not be created"));
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  bool ok = true;
  for (std::uint32_t y = 0; y < height && ok; ++y) {
    auto* row = const_cast<std::uint8_t*>(&rgba[std::size_t{y} * width * 4]);
    ok = TIFFWriteScanline(tiff, row, y, 0) >= 0;
  }
  TIFFClose(tiff);
  if (!ok) return failure(path_failure(path, "the TIFF encoder failed"));
  return {};
}

Result<void> write_exr(const std::filesystem::path& path, std::span<const float> pixels, std::uint32_t width,
                       std::uint32_t height, bool alpha) {
  if (!size_fits(width, height, pixels.size())) return failure("an EXR buffer of the wrong size");
  std::vector<float> out(std::size_t{width} * height * 4);
  for (std::size_t p = 0; p < out.size() / 4; ++p) {
    const float a = std::clamp(std::isnan(pixels[p * 4 + 3]) ? 0.0f : pixels[p * 4 + 3], 0.0f, 1.0f);
    for (std::size_t c = 0; c < 3; ++c) {
      out[p * 4 + c] = alpha ? (a > 0.0001f ? pixels[p * 4 + c] / a : 0.0f) : pixels[p * 4 + c];
    }
    out[p * 4 + 3] = alpha ? a : 1.0f;
  }
  try {
    Imf::Header header(static_cast<int>(width), static_cast<int>(height));
    Imf::FrameBuffer buffer;
    const char* names[] = {"R", "G", "B", "A"};
    for (std::size_t c = 0; c < 4; ++c) {
      header.channels().insert(names[c], Imf::Channel(Imf::FLOAT));
      buffer.insert(names[c], Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(out.data() + c), sizeof(float) * 4,
                                         sizeof(float) * 4 * width));
    }
    Imf::OutputFile file(path.c_str(), header);
    file.setFrameBuffer(buffer);
    file.writePixels(static_cast<int>(height));
  } catch (const std::exception& error) {
    return failure(path_failure(path, error.what()));
  }
  return {};
}

Result<void> write_dpx(const std::filesystem::path& path, std::span<const float> pixels, std::uint32_t width,
                       std::uint32_t height) {
  std::vector<std::uint16_t> rgb(pixels.size() / 4 * 3);
  for (std::size_t p = 0; p < pixels.size() / 4; ++p) {
    const float a = std::clamp(std::isnan(pixels[p * 4 + 3]) ? 0.0f : pixels[p * 4 + 3], 0.0f, 1.0f);
    for (std::size_t c = 0; c < 3; ++c) {
      float v = a > 0.0001f ? pixels[p * 4 + c] / a : 0.0f;
      v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
      const float e = v < 0.018f ? 4.5f * v : 1.099f * std::pow(v, 0.45f) - 0.099f;
      rgb[p * 3 + c] = static_cast<std::uint16_t>(std::clamp(std::round(e * a * 1023.0f), 0.0f, 1023.0f));
    }
  }
  auto bytes = media::write_dpx_rgb10(width, height, rgb);
  if (!bytes) return failure(bytes.error());
  if (auto written = write_bytes_file(path, *bytes); !written) return failure(path_failure(path, written.error()));
  return {};
}

}  // namespace

Result<void> write_image_file(const std::filesystem::path& path, std::string_view type, std::span<const float> pixels,
                              std::uint32_t width, std::uint32_t height, bool alpha, std::uint8_t jpeg_quality) {
  if (type == "exr") return write_exr(path, pixels, width, height, alpha);
  if (type == "dpx") return write_dpx(path, pixels, width, height);
  if (!size_fits(width, height, pixels.size())) return failure("an image buffer of the wrong size");
  if (type == "jpeg") {
    auto jpeg = images::encode_jpeg_rgb(rgb_of(to_display_rgba8(pixels, false)), width, height, jpeg_quality);
    if (!jpeg) return failure(path_failure(path, jpeg.error()));
    if (auto written = write_bytes_file(path, *jpeg); !written) return failure(path_failure(path, written.error()));
    return {};
  }
  if (type == "tiff") return write_tiff(path, to_display_rgba8(pixels, alpha), width, height);
  auto png = images::encode_png(to_display_rgba8(pixels, alpha), width, height);
  if (!png) return failure(png.error());
  if (auto written = write_bytes_file(path, *png); !written) return failure(written.error());
  return {};
}

std::filesystem::path part_sibling(const std::filesystem::path& output) {
  return output.parent_path() / (output.filename().string() + ".lumatrope-part");
}

Result<void> move_into_place(const std::filesystem::path& temp, const std::filesystem::path& output) {
  std::error_code error;
  std::filesystem::rename(temp, output, error);
  if (error) {
    std::filesystem::remove(temp, error);
    return failure(path_failure(output, platform::system_error_text(error.value())));
  }
  (void)platform::sync_folder(platform::folder_of(output));
  return {};
}

Result<void> publish_image_file(const std::filesystem::path& output, std::string_view type,
                                std::span<const float> pixels, std::uint32_t width, std::uint32_t height, bool alpha,
                                std::uint8_t jpeg_quality) {
  const std::filesystem::path temp = part_sibling(output);
  if (auto written = write_image_file(temp, type, pixels, width, height, alpha, jpeg_quality); !written) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return failure(written.error());
  }
  return move_into_place(temp, output);
}

std::uint32_t gif_delay_hundredths(std::uint64_t index, std::uint32_t gif_fps) {
  const double f = std::max<std::uint32_t>(gif_fps, 1);
  auto at = [&](double i) { return std::clamp(std::round(i * 100.0 / f), 0.0, 4294967295.0); };
  const double d = at(static_cast<double>(index + 1)) - at(static_cast<double>(index));
  return d < 3 ? 2 : static_cast<std::uint32_t>(d);
}

}  // namespace lt::app
