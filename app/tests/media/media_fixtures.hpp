#pragma once
// Media files made at test time: H.264 clips through our own MP4 writer, WAV files by hand, pictures
// through the PNG and JPEG encoders, and other clips through the outside ffmpeg when it is present.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/support/test_support.hpp"
#include "lt/app/images/png.hpp"
#include "lt/app/media/encoders.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/platform/process_spawn.hpp"

namespace lt::app::testing {

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) { write_text(path, bytes); }

// A clip whose frame i is a flat grey of level 40 + 8 i (so frames tell each other apart).
inline void make_h264_clip(const std::filesystem::path& path, uint32_t width, uint32_t height, int frames, double fps) {
  auto sink = media::open_mp4_sink(path, width, height, fps, 2'000'000, false);
  ASSERT_TRUE(sink) << sink.error();
  for (int i = 0; i < frames; ++i) {
    std::vector<uint8_t> rgba(size_t{width} * height * 4, 255);
    const auto level = static_cast<uint8_t>(std::min(40 + 8 * i, 250));
    for (size_t p = 0; p < rgba.size(); p += 4) rgba[p] = rgba[p + 1] = rgba[p + 2] = level;
    auto nv12 = media::rgba_to_nv12(rgba, width, height);
    ASSERT_TRUE(nv12);
    const auto time = static_cast<int64_t>(std::llround(i * 1e7 / fps));
    const auto end = static_cast<int64_t>(std::llround((i + 1) * 1e7 / fps));
    ASSERT_TRUE(media::write_sink_sample(*sink, sink->video_stream, *nv12, time, end - time));
  }
  auto finished = media::finish_mp4_sink(std::move(*sink));
  ASSERT_TRUE(finished) << finished.error();
}

inline std::string le(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// 16-bit PCM; sample s of channel c is `value(s, c)` in -1..1.
template <class Value>
void make_wav(const std::filesystem::path& path, uint32_t rate, uint16_t channels, uint32_t frames, Value value) {
  std::string data;
  for (uint32_t s = 0; s < frames; ++s) {
    for (uint16_t c = 0; c < channels; ++c) {
      data += le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(value(s, c) * 32767.0))), 2);
    }
  }
  std::string file = "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) +
                     le(rate, 4) + le(uint64_t{rate} * channels * 2, 4) + le(channels * 2u, 2) + le(16, 2) + "data" +
                     le(data.size(), 4) + data;
  write_bytes(path, file);
}

inline void make_png(const std::filesystem::path& path, uint32_t width, uint32_t height,
                     const std::vector<uint8_t>& rgba) {
  auto png = images::encode_png(rgba, width, height);
  ASSERT_TRUE(png);
  write_bytes(path, std::string(png->begin(), png->end()));
}

// The outside ffmpeg, or none (tests that need it are skipped).
inline std::optional<std::filesystem::path> outside_ffmpeg() { return media::find_media_tools(); }

inline bool run_outside_ffmpeg(const std::vector<std::string>& args) {
  auto ffmpeg = outside_ffmpeg();
  if (!ffmpeg) return false;
  std::vector<std::string> argv{ffmpeg->string(), "-hide_banner", "-v", "error", "-y"};
  argv.insert(argv.end(), args.begin(), args.end());
  platform::SpawnOptions options;
  options.output = platform::StreamUse::pipe;
  options.error = platform::StreamUse::pipe;
  auto ran = platform::run_process_capturing(argv, "", options);
  return ran && ran->exit_code == 0;
}

// ffprobe's "codec_name=...,..." report of a file; none when ffprobe is absent or cannot read it.
inline std::optional<std::string> outside_ffprobe(const std::filesystem::path& file) {
  auto ffmpeg = outside_ffmpeg();
  if (!ffmpeg) return std::nullopt;
  const auto probe = ffmpeg->parent_path() / "ffprobe";
  platform::SpawnOptions options;
  options.output = platform::StreamUse::pipe;
  options.error = platform::StreamUse::pipe;
  auto ran = platform::run_process_capturing(
      {probe.string(), "-v", "error", "-show_entries", "stream=codec_name,width,height,sample_rate,channels", "-of",
       "default=noprint_wrappers=1", "file:" + file.string()},
      "", options);
  if (!ran || ran->exit_code != 0 || ran->output.empty()) return std::nullopt;
  return ran->output;
}

}  // namespace lt::app::testing
