#pragma once
// Writing MP3 files and H.264/AAC MP4 files through the FFmpeg encoders (LAME, x264, the native AAC
// encoder). The export hands over 16-bit PCM and NV12 pictures; times are in 100-nanosecond units.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::media {

// Interleaved signed 16-bit PCM to an MP3 file, in chunks of 4,096 frames.
[[nodiscard]] Result<void> encode_mp3_file(const std::filesystem::path& path, std::span<const int16_t> samples,
                                           uint32_t sample_rate, uint16_t channels, uint32_t bit_rate);
// The time and duration (100 ns) of each 4,096-frame chunk of `frames` frames at `rate`.
struct ChunkTime {
  int64_t time = 0;
  int64_t duration = 0;
  uint64_t frames = 0;
};
[[nodiscard]] std::vector<ChunkTime> mp3_chunk_times(uint64_t frames, uint32_t rate);

struct Mp4SinkState;
// An open MP4 writing session: H.264 video fed NV12, AAC audio (48 kHz stereo) fed 16-bit PCM.
struct Mp4Sink {
  Mp4Sink();
  ~Mp4Sink();
  Mp4Sink(Mp4Sink&&) noexcept;
  Mp4Sink& operator=(Mp4Sink&&) noexcept;
  std::unique_ptr<Mp4SinkState> writer;  // present until finished
  uint32_t video_stream = 0;
  bool has_audio = false;
  uint32_t audio_stream = 0;
};

[[nodiscard]] Result<Mp4Sink> open_mp4_sink(const std::filesystem::path& path, uint32_t width, uint32_t height,
                                            double fps, uint32_t video_bit_rate, bool with_audio);
[[nodiscard]] Result<void> write_sink_sample(Mp4Sink& sink, uint32_t stream, std::span<const uint8_t> bytes,
                                             int64_t time, int64_t duration);
[[nodiscard]] Result<void> finish_mp4_sink(Mp4Sink sink);
[[nodiscard]] Result<std::vector<uint8_t>> rgba_to_nv12(std::span<const uint8_t> rgba, uint32_t width, uint32_t height);

enum class EncoderQuery { H264Video, AacAudio };
[[nodiscard]] bool has_mf_encoder(EncoderQuery query);

}  // namespace lt::app::media
