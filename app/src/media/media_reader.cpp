#include "lt/app/media/media_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "lt/app/media/dpx.hpp"
#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/still_images.hpp"
#include "lt/engine/media_policy/codec_policy.hpp"
#include "platform_video.hpp"

namespace lt::app::media {

MediaReader::MediaReader() : platform(std::make_unique<PlatformVideoState>()) {}
MediaReader::~MediaReader() = default;
MediaReader::MediaReader(MediaReader&&) noexcept = default;
MediaReader& MediaReader::operator=(MediaReader&&) noexcept = default;

MediaReader new_media_reader() {
  quiet_libav_logging();
  MediaReader reader;
  reader.ffmpeg = find_media_tools();
  return reader;
}

bool codec_policy_refuses(MediaReader& reader, const std::string& path) {
  const std::filesystem::path key(path);
  if (auto it = reader.routing_cache.find(key); it != reader.routing_cache.end()) return it->second;
  bool platform = false;
  if (auto sniff = sniff_media_file(key)) {
    if (auto tag = primary_codec_tag(sniff->codecs)) {
      const auto row = engine::lookup_codec_tag(*tag);
      platform = row && row->decoding == engine::CodecDecoding::Platform;
    }
  }
  reader.routing_cache[key] = platform;
  return platform;
}

void forget_media_path(MediaReader& reader, const std::string& path) {
  const std::filesystem::path key(path);
  reader.routing_cache.erase(key);
  reader.probe_cache.erase(key);
  if (reader.pipe && reader.pipe->path == key) reader.pipe.reset();
  if (reader.platform->source && reader.platform->source->path == key) reader.platform->source.reset();
}

Result<VideoInfo> probe_video_routed(MediaReader& reader, const std::string& path) {
  return codec_policy_refuses(reader, path) ? probe_video_info(reader, path) : probe_video_with_ffprobe(reader, path);
}

Result<VideoFrame> decode_video_routed(MediaReader& reader, const std::string& path, double seconds) {
  return codec_policy_refuses(reader, path) ? read_video_frame_mf(reader, path, seconds)
                                            : decode_frames_with_ffmpeg(reader, path, seconds);
}

float display_to_linear(uint8_t code) {
  const float v = std::min(static_cast<float>(code) / 255.0f, 1.0f);
  if (v < 0.081f) return v / 4.5f;
  return std::pow((v + 0.099f) / 1.099f, 1.0f / 0.45f);
}

const std::array<float, 256>& display_to_linear_table() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = display_to_linear(static_cast<uint8_t>(i));
    return t;
  }();
  return table;
}

std::optional<std::pair<double, double>> probe_video_size(const std::string& path) {
  MediaReader reader = new_media_reader();
  auto info = probe_video_routed(reader, path);
  if (!info || info->width == 0 || info->height == 0) return std::nullopt;
  return std::pair<double, double>(info->width, info->height);
}

std::pair<double, double> fit_media_size(double frame_width, double frame_height,
                                         std::optional<std::pair<double, double>> picture) {
  const double cw = std::max(frame_width, 1.0);
  const double ch = std::max(frame_height, 1.0);
  const double aspect = ch / cw;
  if (picture && picture->first > 0 && picture->second > 0) {
    double w = picture->first / cw;
    double h = picture->second / cw;
    if (w > 1.000000001 || h > aspect + 0.000000001) {
      const double s = std::min(1.0 / w, aspect / h);
      w *= s;
      h *= s;
    }
    return {w, h};
  }
  double w = 0.8;
  double h = 0.45;
  if (0.8 * aspect < 0.45) {
    const double s = 0.8 * aspect / 0.45;
    w *= s;
    h *= s;
  }
  return {w, h};
}

std::pair<double, double> placed_media_size(double frame_width, double frame_height, const std::string& path) {
  std::optional<std::pair<double, double>> picture;
  if (auto bounds = image_alpha_bounds(path)) {
    picture = std::pair<double, double>(bounds->width, bounds->height);
  } else if (auto size = image_file_size(path)) {
    picture = std::pair<double, double>(size->first, size->second);
  } else {
    picture = probe_video_size(path);
  }
  return fit_media_size(frame_width, frame_height, picture);
}

}  // namespace lt::app::media
