#pragma once
// The one narrow door through which decoded media reaches the renderer. Media decoding lives
// elsewhere; the renderer only asks for pixels and never knows how they were made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::render {

struct DecodedPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  // Either 8-bit RGBA (straight, display-encoded) ...
  std::vector<uint8_t> rgba8;
  // ... or linear 32-bit floats with 3 or 4 channels (alpha straight).
  std::vector<float> linear_f32;
  uint32_t float_channels = 0;
};

struct AnimationFrame {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba8;
};

struct DecodedAnimation {
  std::vector<AnimationFrame> frames;
  std::vector<uint32_t> end_ms;  // cumulative; the last is the total duration
};

// A video frame ready for upload: premultiplied linear RGBA.
struct DecodedVideoFrame {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<float> rgba;
};

class MediaDecoder {
 public:
  virtual ~MediaDecoder() = default;
  [[nodiscard]] virtual Result<DecodedPicture> read_picture_file(const std::filesystem::path& path) = 0;
  [[nodiscard]] virtual Result<DecodedAnimation> decode_animated_gif(const std::filesystem::path& path) = 0;
  // Whether any video decoder is present at all.
  [[nodiscard]] virtual bool can_decode_video() const = 0;
  [[nodiscard]] virtual Result<DecodedVideoFrame> decode_video_frame(const std::filesystem::path& path, double seconds) = 0;
};

// A finished frame from a background decoder: half-float RGBA bytes, or none on failure.
struct FinishedVideoFrame {
  std::string path;
  std::string key;
  std::vector<uint8_t> half_rgba;
  bool failed = false;
  uint32_t width = 0;
  uint32_t height = 0;
};

// The background video decoder a window or canvas renderer holds; reached only through these two calls.
class VideoWorker {
 public:
  virtual ~VideoWorker() = default;
  virtual void request_video_frame(const std::string& path, double seconds, const std::string& key) = 0;
  [[nodiscard]] virtual std::vector<FinishedVideoFrame> drain_video_frames() = 0;
};

// Reads PNG stills; animations and video are left to the media subsystem.
[[nodiscard]] std::unique_ptr<MediaDecoder> make_still_picture_decoder();

}  // namespace lt::app::render
