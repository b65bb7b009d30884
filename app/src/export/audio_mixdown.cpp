#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "lt/app/export/audio_export.hpp"
#include "lt/app/media/audio.hpp"

namespace lt::app {
namespace {

constexpr std::uint64_t kChunkFrames = 4096;

std::uint64_t saturating_frames(double v) {
  if (!(v > 0)) return 0;
  return v >= 1.8446744073709552e19 ? UINT64_MAX : static_cast<std::uint64_t>(v);
}

struct MixClip {
  media::AudioReader reader;
  media::AudioClipEntry entry;
  std::uint16_t channels = 0;
};

}  // namespace

std::int16_t float_to_pcm16(float value) {
  const float v = std::clamp(std::isnan(value) ? 0.0f : value, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::clamp(std::round(v * 32767.0f), -32768.0f, 32767.0f));
}

std::vector<float> downmix_to_mono(std::span<const float> stereo) {
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = (stereo[i * 2] + stereo[i * 2 + 1]) * 0.5f;
  return mono;
}

Result<std::vector<float>> mix_export_audio(const engine::SceneModel& scene, double fps, double start, double end,
                                           std::uint32_t rate) {
  const std::uint64_t length = saturating_frames(std::ceil(std::max(0.0, end - start) / fps * rate));
  // A mix beyond a day of 192 kHz stereo would only exhaust memory.
  if (length > 192000ull * 86400) return failure("the audio span is too long to mix");
  std::vector<MixClip> clips;
  for (const engine::TrackModel& track : scene.audio_tracks) {
    for (const engine::ClipModel& clip : track.clips) {
      if (!clip.mediaPath || clip.mediaPath->empty()) continue;
      auto reader = media::decode_audio_file(*clip.mediaPath);
      if (!reader) continue;  // a clip that cannot be decoded is left out of the mix
      const auto& info = reader->info();
      if (info.sample_rate == 0 || info.channels == 0) continue;
      media::ClipGain gain = media::collect_audio_clips(clip);
      media::AudioClipEntry entry;
      entry.table = std::move(gain.table);
      entry.gain = gain.gain;
      entry.index = clips.size();
      entry.start = clip.left / std::max(scene.ppf, 0.000001);
      entry.length = clip.duration;
      entry.source_offset = saturating_frames(std::max(clip.sourceIn, 0.0) / fps * info.sample_rate);
      entry.source_rate = info.sample_rate;
      clips.push_back(MixClip{std::move(*reader), std::move(entry), info.channels});
    }
  }
  std::vector<media::AudioClipEntry> entries;
  for (const auto& clip : clips) entries.push_back(clip.entry);

  std::vector<float> mix;
  mix.reserve(length * 2);
  std::vector<float> chunk, samples;
  for (std::uint64_t h = 0; h < length; h += kChunkFrames) {
    const std::uint64_t count = std::min(kChunkFrames, length - h);
    chunk.assign(count * 2, 0.0f);
    const double window = start + static_cast<double>(h) * fps / rate;
    for (const media::ScheduledSpan& span : media::schedule_audio_clips(entries, window, fps, rate, count)) {
      MixClip& clip = clips[span.entry];
      samples.assign(span.source_count * clip.channels, 0.0f);
      auto read = clip.reader.read_audio_frames(span.source_start, samples);
      if (!read) {
        return failure(fmt::format("audio decode at {}: {}", span.source_start, engine::media_error_text(read.error())));
      }
      samples.resize(*read * clip.channels);
      const double first = window + static_cast<double>(span.output_start) * fps / rate - clip.entry.start;
      const double last = first + static_cast<double>(span.output_count) * fps / rate;
      const float g0 = media::gain_at(clip.entry, first), g1 = media::gain_at(clip.entry, last);
      media::mix_resampled_into(std::span<float>(chunk).subspan(span.output_start * 2, span.output_count * 2), samples,
                                clip.channels, g0, g1, span.ratio);
    }
    for (float& v : chunk) v = std::clamp(v, -1.0f, 1.0f);
    mix.insert(mix.end(), chunk.begin(), chunk.end());
  }
  return mix;
}

Result<std::pair<double, double>> audio_export_span(const ExportSettings& settings, const ExportContext& context) {
  if (settings.range == ExportRange::in_out) {
    if (!context.marks) return failure("no in and out marks are set");
    return *context.marks;
  }
  return std::pair{0.0, context.length};
}

OpusLayout opus_layout(std::uint64_t samples, std::uint64_t pre_skip) {
  const std::uint64_t total = samples + pre_skip;
  return {total, (total + 959) / 960};
}

}  // namespace lt::app
