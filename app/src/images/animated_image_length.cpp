#include "lt/app/images/animated_image_length.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace lt::app {
namespace {

// A frame's pixels are never decoded, only skipped; this bounds what one frame may claim to hold.
constexpr std::uint64_t kDecodeLimit = 50'000'000;

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

bool ends_with_gif(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return tail == ".gif";
}

std::uint32_t frame_delay_ms(int centiseconds) {
  if (centiseconds <= 0) return 100;
  const auto ms = static_cast<std::uint32_t>(centiseconds) * 10u;
  return ms <= 20 ? 20 : ms;
}

}  // namespace

std::optional<double> animated_image_length(std::string_view path) {
  if (!ends_with_gif(path)) return std::nullopt;
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(std::string(path).c_str(), &error));
  if (!gif) return std::nullopt;
  std::uint32_t end_ms = 0;
  std::uint32_t frames = 0;
  int pending_delay = 0;  // from the graphics control block before the next image
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return std::nullopt;
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return std::nullopt;
      const GifImageDesc& desc = gif->Image;
      if (static_cast<std::uint64_t>(std::max(desc.Width, 0)) * static_cast<std::uint64_t>(std::max(desc.Height, 0)) >
          kDecodeLimit) {
        return std::nullopt;
      }
      int code_size = 0;
      GifByteType* block = nullptr;
      if (DGifGetCode(gif.get(), &code_size, &block) == GIF_ERROR) return std::nullopt;
      while (block != nullptr) {
        if (DGifGetCodeNext(gif.get(), &block) == GIF_ERROR) return std::nullopt;
      }
      const std::uint32_t delay = frame_delay_ms(pending_delay);
      end_ms = end_ms > std::numeric_limits<std::uint32_t>::max() - delay ? std::numeric_limits<std::uint32_t>::max()
                                                                          : end_ms + delay;
      ++frames;
      pending_delay = 0;
    } else if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return std::nullopt;
      if (code == GRAPHICS_EXT_FUNC_CODE && ext != nullptr && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) pending_delay = gcb.DelayTime;
      }
      while (ext != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return std::nullopt;
      }
    }
  }
  if (frames < 2 || end_ms == 0) return std::nullopt;
  return static_cast<double>(end_ms) / 1000.0;
}

}  // namespace lt::app
