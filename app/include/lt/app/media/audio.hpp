#pragma once
// Audio files read as interleaved 32-bit floats from any frame position, keeping only a small window of
// decoded samples; and the comp's audio mix: linear gains of a clip, which part of each clip sounds in
// a window of output frames, and one clip added into the stereo output with resampling and a gain ramp.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lt/engine/media_policy/media_backends.hpp"
#include "lt/engine/read_model/clip_model.hpp"

namespace lt::app::media {

struct AudioInfo {
  std::optional<uint64_t> frames;  // when the container declares the track's length
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
  engine::MediaCodec codec = engine::MediaCodec::Unknown;
};

struct AudioDecoderState;

class AudioReader {
 public:
  explicit AudioReader(std::unique_ptr<AudioDecoderState> state);
  ~AudioReader();
  AudioReader(AudioReader&&) noexcept;
  AudioReader& operator=(AudioReader&&) noexcept;
  [[nodiscard]] const AudioInfo& info() const;
  // Frames written to the front of `out` (its length over the channel count is what is wanted).
  [[nodiscard]] engine::MediaResult<uint64_t> read_audio_frames(uint64_t position, std::span<float> out);

 private:
  std::unique_ptr<AudioDecoderState> state_;
};

[[nodiscard]] engine::MediaResult<AudioReader> decode_audio_file(const std::filesystem::path& path);
[[nodiscard]] std::string_view audio_backend_name();
[[nodiscard]] bool handles_audio_extension(std::string_view extension);

// The same opening as an engine media backend, picked by extension under the codec policy.
[[nodiscard]] std::unique_ptr<engine::MediaBackend> make_audio_file_backend();

struct ClipGain {
  float gain = 1;
  std::vector<float> table;  // per clip frame from the clip's first; empty when not animated
};
[[nodiscard]] ClipGain collect_audio_clips(const engine::ClipModel& clip);
[[nodiscard]] float decibels_to_gain(double decibels);

struct AudioClipEntry {
  std::vector<float> table;
  size_t index = 0;
  double start = 0;
  double length = 0;
  uint64_t source_offset = 0;
  uint32_t source_rate = 0;
  float gain = 1;
  bool silent = false;
};

struct ScheduledSpan {
  size_t entry = 0;
  uint64_t output_start = 0;
  uint64_t output_count = 0;
  uint64_t source_start = 0;
  uint64_t source_count = 0;
  double ratio = 0;
};

[[nodiscard]] std::vector<ScheduledSpan> schedule_audio_clips(const std::vector<AudioClipEntry>& entries,
                                                              double window_start, double fps, uint32_t output_rate,
                                                              uint64_t output_frames);
void mix_resampled_into(std::span<float> output, std::span<const float> samples, uint16_t channels, float first_gain,
                        float end_gain, double ratio);
// The table's gain at a clip-relative frame, linear between neighbouring entries.
[[nodiscard]] float gain_at(const AudioClipEntry& entry, double clip_frame);

}  // namespace lt::app::media
