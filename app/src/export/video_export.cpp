#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "export_roads.hpp"
#include "lt/app/export/audio_export.hpp"
#include "lt/app/export/image_writers.hpp"
#include "lt/app/media/encoders.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::app {
namespace {

constexpr double kSoundRate = 48000;

std::uint64_t saturating_u64(double v) {
  if (!(v > 0)) return 0;
  return v >= 1.8446744073709552e19 ? UINT64_MAX : static_cast<std::uint64_t>(v);
}

std::int64_t saturating_i64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(v);
}

// Interleaved stereo floats from sample frame `first` into the sink's audio stream as 16-bit PCM.
Result<void> write_audio_chunk(media::Mp4Sink& sink, std::span<const float> samples, std::uint64_t first) {
  if (!sink.has_audio) return {};
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(float_to_pcm16(samples[i]));
    bytes[i * 2] = static_cast<std::uint8_t>(v);
    bytes[i * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  const double s0 = static_cast<double>(first);
  const std::int64_t t = saturating_i64(std::round(s0 * 10000000.0 / kSoundRate));
  const double end = s0 + static_cast<double>(samples.size() / 2);
  const std::int64_t duration = saturating_i64(std::round(end * 10000000.0 / kSoundRate)) - t;
  return media::write_sink_sample(sink, sink.audio_stream, bytes, t, duration);
}

std::filesystem::path video_temp_path(const std::filesystem::path& output) {
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return output.parent_path() / fmt::format(".lumatrope-{}-{}.mp4", platform::current_process_id(), nanos);
}

}  // namespace

Result<std::string> run_video_road(const RoadInputs& in) {
  const auto& output = in.plan.outputs.front();
  const std::filesystem::path temp = video_temp_path(output);
  const TempFileRemover remove_temp{temp};

  auto frames = open_frame_renderer(in.fonts);
  if (!frames) return failure("no GPU adapter for Windows video");
  const std::uint32_t width = in.plan.width, height = in.plan.height;
  const double fps = in.context.fps;
  const std::uint64_t n = in.plan.frames.size();
  auto sink = media::open_mp4_sink(temp, width, height, fps, video_bit_rate(in.settings.quality, width, height, fps),
                                   in.settings.sound);
  if (!sink) return failure(sink.error());

  std::vector<float> sound;
  std::uint64_t sound_frames = 0;
  if (in.settings.sound) {
    const double f0 = in.plan.frames.front();
    auto mix = mix_export_audio(in.scene, fps, f0, f0 + static_cast<double>(n), static_cast<std::uint32_t>(kSoundRate));
    if (!mix) return failure(mix.error());
    sound_frames = saturating_u64(std::round(static_cast<double>(n) / fps * kSoundRate));
    sound = std::move(*mix);
    sound.resize(sound_frames * 2, 0.0f);
  }

  std::uint64_t sound_written = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (!in.progress({output.string(), i, n})) return failure("stopped");
    auto pixels = render_plan_frame(*frames, in.scene, in.plan.frames[i], width, height, in.settings.supersampling);
    if (!pixels) return failure(pixels.error());
    auto nv12 = media::rgba_to_nv12(to_display_rgba8(*pixels, false), width, height);
    if (!nv12) return failure(nv12.error());
    const SampleTime time = video_sample_time(i, fps);
    if (auto put = media::write_sink_sample(*sink, sink->video_stream, *nv12, time.time, time.duration); !put) {
      return failure(put.error());
    }
    if (in.settings.sound) {
      const std::uint64_t target =
          std::min(sound_frames, saturating_u64(std::round(static_cast<double>(i + 1) / fps * kSoundRate)));
      while (sound_written < target) {
        const std::uint64_t end = std::min(sound_written + 1024, target);
        const std::span<const float> chunk(sound.data() + sound_written * 2, (end - sound_written) * 2);
        if (auto put = write_audio_chunk(*sink, chunk, sound_written); !put) return failure(put.error());
        sound_written = end;
      }
    }
  }
  if (auto finished = media::finish_mp4_sink(std::move(*sink)); !finished) return failure(finished.error());
  std::error_code error;
  std::filesystem::rename(temp, output, error);
  if (error) return failure("Publish finalized MP4: " + platform::system_error_text(error.value()));
  return fmt::format("wrote {} ({} frames, Windows Media Foundation {})", output.string(), n, in.settings.sound ? "H264/AAC" : "H264");
}

}  // namespace lt::app
