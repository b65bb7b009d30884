#include <gif_lib.h>

#include <fmt/format.h>

#include "export_roads.hpp"
#include "lt/app/export/image_writers.hpp"

namespace lt::app {
namespace {

constexpr int kTransparentIndex = 255;

std::string gif_error_text(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : fmt::format("GIF error {}", code);
}

// An open animated GIF; closing writes the trailer.
class GifWriter {
 public:
  GifWriter(GifFileType* file, std::uint32_t width, std::uint32_t height) : file_(file), width_(width), height_(height) {}
  ~GifWriter() {
    if (file_ != nullptr) {
      int ignored = 0;
      EGifCloseFile(file_, &ignored);
    }
  }
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  Result<void> start(bool loop) {
    EGifSetGifVersion(file_, true);  // frame delays and looping need GIF89a
    if (EGifPutScreenDesc(file_, static_cast<int>(width_), static_cast<int>(height_), 8, 0, nullptr) == GIF_ERROR) {
      return failure(gif_error_text(file_->Error));
    }
    if (loop) {
      // NETSCAPE2.0 with repetition 0: endless.
      const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
      const GifByteType count[] = {1, 0, 0};
      if (EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
          EGifPutExtensionBlock(file_, sizeof app, app) == GIF_ERROR ||
          EGifPutExtensionBlock(file_, sizeof count, count) == GIF_ERROR || EGifPutExtensionTrailer(file_) == GIF_ERROR) {
        return failure(gif_error_text(file_->Error));
      }
    }
    return {};
  }

  Result<void> frame(const std::vector<std::uint8_t>& rgba, std::uint32_t delay_hundredths) {
    const std::size_t n = std::size_t{width_} * height_;
    std::vector<GifByteType> r(n), g(n), b(n), indices(n);
    bool any_clear = false;
    for (std::size_t p = 0; p < n; ++p) {
      r[p] = rgba[p * 4];
      g[p] = rgba[p * 4 + 1];
      b[p] = rgba[p * 4 + 2];
      any_clear = any_clear || rgba[p * 4 + 3] < 128;
    }
    int colours = 255;  // one index kept for transparency
    GifColorType map[256] = {};
    if (GifQuantizeBuffer(width_, height_, &colours, r.data(), g.data(), b.data(), indices.data(), map) == GIF_ERROR) {
      return failure("the GIF palette could not be made");
    }
    for (std::size_t p = 0; p < n; ++p) {
      if (rgba[p * 4 + 3] < 128) indices[p] = kTransparentIndex;
    }
    ColorMapObject* palette = GifMakeMapObject(256, map);
    if (palette == nullptr) return failure("the GIF palette could not be made");
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.DelayTime = static_cast<int>(delay_hundredths);
    control.TransparentColor = any_clear ? kTransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4] = {};
    EGifGCBToExtension(&control, extension);
    bool ok = EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR &&
              EGifPutImageDesc(file_, 0, 0, static_cast<int>(width_), static_cast<int>(height_), false, palette) !=
                  GIF_ERROR;
    for (std::uint32_t y = 0; ok && y < height_; ++y) {
      ok = EGifPutLine(file_, &indices[std::size_t{y} * width_], static_cast<int>(width_)) != GIF_ERROR;
    }
    GifFreeMapObject(palette);
    if (!ok) return failure(gif_error_text(file_->Error));
    return {};
  }

  Result<void> close() {
    int code = 0;
    GifFileType* file = std::exchange(file_, nullptr);
    if (EGifCloseFile(file, &code) == GIF_ERROR) return failure(gif_error_text(code));
    return {};
  }

 private:
  GifFileType* file_;
  std::uint32_t width_, height_;
};

}  // namespace

Result<std::string> run_gif_road(const RoadInputs& in) {
  auto frames = open_frame_renderer(in.fonts);
  if (!frames) return failure("no GPU adapter to render with");
  const auto& output = in.plan.outputs.front();
  const std::filesystem::path temp = part_sibling(output);
  const std::uint32_t width = in.plan.width, height = in.plan.height;
  const std::uint64_t n = in.plan.frames.size();
  const TempFileRemover remove_temp{temp};

  Result<std::string> outcome = [&]() -> Result<std::string> {
    int code = 0;
    GifFileType* file = EGifOpenFileName(temp.c_str(), false, &code);
    if (file == nullptr) return failure(temp.string() + ": " + gif_error_text(code));
    GifWriter writer(file, width, height);
    if (auto started = writer.start(in.settings.gifLoop); !started) return failure(started.error());
    for (std::uint64_t i = 0; i < n; ++i) {
      if (!in.progress({output.string(), i, n})) return failure(fmt::format("stopped after {} of {} frames", i, n));
      auto pixels = render_plan_frame(*frames, in.scene, in.plan.frames[i], width, height, in.settings.supersampling);
      if (!pixels) return failure(pixels.error());
      const auto rgba = to_display_rgba8(*pixels, in.settings.alpha);
      if (std::uint64_t{width} * 4 * height > rgba.size()) return failure("a GIF frame of the wrong size");
      if (auto put = writer.frame(rgba, gif_delay_hundredths(i, in.settings.gifFps)); !put) return failure(put.error());
    }
    if (auto closed = writer.close(); !closed) return failure(closed.error());
    if (auto moved = move_into_place(temp, output); !moved) return failure(moved.error());
    return fmt::format("wrote {} ({} frames)", output.string(), n);
  }();
  return outcome;
}

}  // namespace lt::app
