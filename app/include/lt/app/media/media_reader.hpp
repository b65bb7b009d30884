#pragma once
// The one service through which the editor probes a video and decodes its picture at a time. Two back
// ends: the in-process decoder for the codecs the platform licenses (H.264, H.265 / HEVC), and the
// optional outside ffmpeg and ffprobe for everything else, chosen per file by `codec_policy_refuses`.
//
// Each thread that decodes owns its own reader: readers are never shared and take no locks. The reader
// keeps one open in-process source and one running ffmpeg, each bound to the file it last served, and
// caches keyed by path (paths compare component by component).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::media {

struct VideoInfo {
  std::string codec;
  double fps = 0;       // 0 when the file does not give it
  double duration = 0;  // seconds; 0 when the file does not give it
  uint32_t width = 0;
  uint32_t height = 0;
};

// 32-bit float linear RGBA, colour premultiplied by alpha, rows from the top.
struct VideoFrame {
  std::vector<float> pixels;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct FfmpegPipe;
struct PlatformVideoState;

class MediaReader {
 public:
  MediaReader();
  ~MediaReader();
  MediaReader(const MediaReader&) = delete;
  MediaReader& operator=(const MediaReader&) = delete;
  MediaReader(MediaReader&&) noexcept;
  MediaReader& operator=(MediaReader&&) noexcept;

  std::optional<std::filesystem::path> ffmpeg;  // located at creation
  std::unique_ptr<FfmpegPipe> pipe;
  std::map<std::filesystem::path, VideoInfo> probe_cache;
  std::unique_ptr<PlatformVideoState> platform;
  std::map<std::filesystem::path, bool> routing_cache;
};

// Locates ffmpeg now (the reader keeps that answer for its life).
[[nodiscard]] MediaReader new_media_reader();

// True routes the file to the in-process decoder (its first audiovisual codec is one the platform
// licenses), false to ffmpeg. Answered once per path and cached; an unreadable file answers false.
[[nodiscard]] bool codec_policy_refuses(MediaReader& reader, const std::string& path);
// Drops every cache entry, the open source and the ffmpeg process of a path, so the next request reads
// the file as it is now. The video worker calls it when a source file changed.
void forget_media_path(MediaReader& reader, const std::string& path);

// In-process back end (the platform decoder).
[[nodiscard]] Result<void> probe_video_mf(MediaReader& reader, const std::string& path);
[[nodiscard]] Result<VideoInfo> probe_video_info(MediaReader& reader, const std::string& path);
[[nodiscard]] Result<VideoFrame> read_video_frame_mf(MediaReader& reader, const std::string& path, double seconds);
// Whether a decoder exists for a video four-character code ("H264", "HEVC", ... as a little-endian word).
[[nodiscard]] bool has_mf_video_decoder(uint32_t fourcc);
[[nodiscard]] constexpr uint32_t fourcc_code(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
         (uint32_t(uint8_t(d)) << 24);
}

// Outside tools.
[[nodiscard]] std::optional<std::filesystem::path> find_media_tools();
[[nodiscard]] Result<VideoInfo> probe_video_with_ffprobe(MediaReader& reader, const std::string& path);
[[nodiscard]] Result<VideoFrame> decode_frames_with_ffmpeg(MediaReader& reader, const std::string& path,
                                                           double seconds);
// The trimmed text after "key=" on the first line that begins with it.
[[nodiscard]] std::optional<std::string> ffprobe_value(std::string_view output, std::string_view key);
// "file:" and the absolute path of an existing regular file: how the outside tools are given a media
// path, so that a project's path can never be read as an option or a URL. None for anything else.
[[nodiscard]] std::optional<std::string> tool_media_argument(const std::string& path);

// The routing rule in one place: probe or decode through the back end `codec_policy_refuses` picks.
[[nodiscard]] Result<VideoInfo> probe_video_routed(MediaReader& reader, const std::string& path);
[[nodiscard]] Result<VideoFrame> decode_video_routed(MediaReader& reader, const std::string& path, double seconds);

// The BT.709 display code of 8 bits back to linear light (32-bit float arithmetic).
[[nodiscard]] float display_to_linear(uint8_t code);

// (width, height) of a video through a fresh reader; none on any failure or a zero side.
[[nodiscard]] std::optional<std::pair<double, double>> probe_video_size(const std::string& path);
// The size a newly placed media clip gets, as fractions of the composition's frame width: never
// enlarged, shrunk to fit the frame; (0.8, 0.45) at most 80 % of the frame height when unknown.
[[nodiscard]] std::pair<double, double> placed_media_size(double frame_width, double frame_height,
                                                          const std::string& path);
[[nodiscard]] std::pair<double, double> fit_media_size(double frame_width, double frame_height,
                                                       std::optional<std::pair<double, double>> picture);

}  // namespace lt::app::media
