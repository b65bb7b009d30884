#include "lt/app/images/png.hpp"

#include <png.h>

#include <cstring>
#include <string>
#include <string_view>

#include "lt/platform/file_io.hpp"

namespace lt::app::images {
namespace {

struct PngWriteState {
  std::vector<uint8_t>* out = nullptr;
  std::string error;
};

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), data, data + length);
}
void flush_nothing(png_structp) {}
void on_error(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
  state->error = message != nullptr ? message : "PNG encoding failed";
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

// Encodes rows already in file order (big-endian samples for 16-bit).
Result<std::vector<uint8_t>> encode_rows(const uint8_t* data, size_t row_bytes, uint32_t width, uint32_t height,
                                         int colour_type, int bit_depth) {
  std::vector<uint8_t> out;
  PngWriteState state;
  state.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, on_error, on_warning);
  if (png == nullptr) return failure("could not start the PNG encoder");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return failure("could not start the PNG encoder");
  }
  // libpng reports errors by long-jumping here; nothing with a destructor is created below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return failure(state.error);
  }
  png_set_write_fn(png, &state, write_bytes, flush_nothing);
  png_set_IHDR(png, info, width, height, bit_depth, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(data + size_t{y} * row_bytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

Result<std::vector<uint8_t>> encode_png(std::span<const uint8_t> rgba, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return failure("Invalid image dimensions");
  if (rgba.size() != size_t{width} * height * 4) {
    return failure("Image buffer does not match the image dimensions (" + std::to_string(rgba.size()) + " bytes for " +
                   std::to_string(width) + "x" + std::to_string(height) + ")");
  }
  return encode_rows(rgba.data(), size_t{width} * 4, width, height, PNG_COLOR_TYPE_RGBA, 8);
}

Result<std::vector<uint8_t>> encode_png_rgb16(std::span<const uint16_t> rgb, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return failure("Invalid image dimensions");
  if (rgb.size() != size_t{width} * height * 3) return failure("Image buffer does not match the image dimensions");
  std::vector<uint8_t> big_endian(rgb.size() * 2);
  for (size_t i = 0; i < rgb.size(); ++i) {
    big_endian[2 * i] = static_cast<uint8_t>(rgb[i] >> 8);
    big_endian[2 * i + 1] = static_cast<uint8_t>(rgb[i] & 0xFF);
  }
  return encode_rows(big_endian.data(), size_t{width} * 6, width, height, PNG_COLOR_TYPE_RGB, 16);
}

Result<DecodedPng> decode_png(std::span<const uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return failure(image.message);
  const bool sixteen = (image.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  DecodedPng out;
  out.width = image.width;
  out.height = image.height;
  out.channels = alpha ? 4 : 3;
  out.bit_depth = sixteen ? 16 : 8;
  if (static_cast<uint64_t>(image.width) * image.height > (uint64_t{1} << 28)) {
    png_image_free(&image);
    return failure("the picture is too large");
  }
  if (sixteen) {
    // The simplified reader's 16-bit path converts to linear; read raw samples instead.
    png_image_free(&image);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Source {
      std::span<const uint8_t> data;
      size_t at = 0;
    } source{bytes, 0};
    std::vector<uint8_t> raw;
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, &info, nullptr);
      return failure("PNG decoding failed");
    }
    png_set_read_fn(png, &source, [](png_structp p, png_bytep data, png_size_t length) {
      auto* s = static_cast<Source*>(png_get_io_ptr(p));
      if (s->at + length > s->data.size()) png_error(p, "truncated");
      std::memcpy(data, s->data.data() + s->at, length);
      s->at += length;
    });
    png_read_info(png, info);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    out.channels = png_get_channels(png, info);
    raw.resize(row_bytes * out.height);
    for (uint32_t y = 0; y < out.height; ++y) png_read_row(png, raw.data() + y * row_bytes, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.samples.resize(raw.size() / 2);
    for (size_t i = 0; i < out.samples.size(); ++i)
      out.samples[i] = static_cast<uint16_t>((raw[2 * i] << 8) | raw[2 * i + 1]);
    return out;
  }
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> raw(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return failure(message);
  }
  out.samples.assign(raw.begin(), raw.end());
  return out;
}

Result<void> write_file_atomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  return platform::replace_file_contents(path,
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace lt::app::images
