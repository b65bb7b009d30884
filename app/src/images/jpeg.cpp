#include "lt/app/images/jpeg.hpp"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lt::app::images {
namespace {

// libjpeg reports fatal errors through a jump; the message is kept for the caller.
struct ErrorJump {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  std::string message;
};

void on_error(j_common_ptr info) {
  auto* self = reinterpret_cast<ErrorJump*>(info->err);
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  self->message = text;
  std::longjmp(self->jump, 1);
}

void on_warning(j_common_ptr, int) {}

}  // namespace

Result<std::vector<uint8_t>> encode_jpeg_rgb(std::span<const uint8_t> rgb, uint32_t width, uint32_t height,
                                             int quality) {
  if (width == 0 || height == 0 || rgb.size() < size_t{width} * height * 3) {
    return failure("the picture does not hold its pixels");
  }
  jpeg_compress_struct info{};
  ErrorJump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = on_error;
  error.manager.emit_message = on_warning;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return failure(error.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(rgb.data() + size_t{info.next_scanline} * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

Result<DecodedJpeg> decode_jpeg_rgb(std::span<const uint8_t> bytes, uint64_t max_bytes) {
  jpeg_decompress_struct info{};
  ErrorJump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = on_error;
  error.manager.emit_message = on_warning;
  DecodedJpeg out;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return failure(error.message);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const uint64_t total = uint64_t{info.output_width} * info.output_height * 3;
  if (total > max_bytes) {
    jpeg_destroy_decompress(&info);
    return failure("the picture is larger than the decoder's limit");
  }
  out.width = info.output_width;
  out.height = info.output_height;
  out.rgb.resize(total);
  while (info.output_scanline < info.output_height) {
    JSAMPLE* row = out.rgb.data() + size_t{info.output_scanline} * out.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

}  // namespace lt::app::images
