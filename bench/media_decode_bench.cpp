// Media decoding speed: a 1080p H.264 clip decoded in order and by seeking, through the in-process
// decoder and through the outside ffmpeg; proxy frame reads; an 8-track audio mix. Frames per second
// are reported as items per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "lt/app/media/audio.hpp"
#include "lt/app/media/encoders.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/app/media/proxy_pack.hpp"

namespace {

using namespace lt::app::media;

constexpr uint32_t kWidth = 1920;
constexpr uint32_t kHeight = 1080;
constexpr int kFrames = 120;
constexpr double kFps = 30;

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / ("lt-media-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    ::setenv("LUMATROPE_CACHE_DIR", (p / "cache").c_str(), 1);
    return p;
  }();
  return path;
}

// Four seconds of moving gradient, written once per run.
const std::string& clip_1080p() {
  static const std::string path = [] {
    const std::string file = (folder() / "clip1080.mp4").string();
    auto sink = open_mp4_sink(file, kWidth, kHeight, kFps, 8'000'000, false);
    if (!sink) std::abort();
    std::vector<uint8_t> rgba(size_t{kWidth} * kHeight * 4, 255);
    for (int i = 0; i < kFrames; ++i) {
      for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
          uint8_t* p = &rgba[(size_t{y} * kWidth + x) * 4];
          p[0] = static_cast<uint8_t>(x + i * 4);
          p[1] = static_cast<uint8_t>(y + i * 2);
          p[2] = static_cast<uint8_t>((x ^ y) + i);
        }
      }
      auto nv12 = rgba_to_nv12(rgba, kWidth, kHeight);
      const auto t = static_cast<int64_t>(std::llround(i * 1e7 / kFps));
      const auto e = static_cast<int64_t>(std::llround((i + 1) * 1e7 / kFps));
      if (!write_sink_sample(*sink, sink->video_stream, *nv12, t, e - t)) std::abort();
    }
    if (!finish_mp4_sink(std::move(*sink))) std::abort();
    return file;
  }();
  return path;
}

template <bool Outside>
lt::Result<VideoFrame> decode(MediaReader& reader, const std::string& file, double seconds) {
  if constexpr (Outside) {
    return decode_frames_with_ffmpeg(reader, file, seconds);
  } else {
    return read_video_frame_mf(reader, file, seconds);
  }
}

template <bool Outside>
void BM_SequentialDecode1080p(benchmark::State& state) {
  const std::string& file = clip_1080p();
  MediaReader reader = new_media_reader();
  if (Outside && !reader.ffmpeg) return state.SkipWithError("no outside ffmpeg");
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      if (!decode<Outside>(reader, file, i / kFps)) return state.SkipWithError("decode failed");
    }
    frames += kFrames;
    // Back to the start: the next pass begins with one seek (or one new process).
  }
  state.SetItemsProcessed(frames);
}

template <bool Outside>
void BM_SeekingDecode1080p(benchmark::State& state) {
  const std::string& file = clip_1080p();
  MediaReader reader = new_media_reader();
  if (Outside && !reader.ffmpeg) return state.SkipWithError("no outside ffmpeg");
  const double times[] = {3.5, 0.2, 2.0, 0.9, 3.0, 1.5};
  int64_t frames = 0;
  for (auto _ : state) {
    for (double t : times) {
      if (!decode<Outside>(reader, file, t)) return state.SkipWithError("decode failed");
    }
    frames += std::size(times);
  }
  state.SetItemsProcessed(frames);
}

void BM_ProxyFrameReads(benchmark::State& state) {
  const std::string& file = clip_1080p();
  MediaReader reader = new_media_reader();
  if (!open_media_proxy(file) && !write_media_proxy(reader, file, std::nullopt)) return state.SkipWithError("no proxy");
  auto pack = open_media_proxy(file);
  if (!pack) return state.SkipWithError("proxy does not open");
  uint64_t i = 0;
  for (auto _ : state) {
    auto frame = read_proxy_frame(*pack, i++ % pack->manifest.frames);
    benchmark::DoNotOptimize(frame);
  }
  state.SetItemsProcessed(static_cast<int64_t>(i));
}

// Eight clips of 44.1 kHz stereo mixed into 48 kHz stereo blocks of 4,096 frames.
void BM_EightTrackMix(benchmark::State& state) {
  constexpr uint64_t kBlock = 4096;
  std::vector<AudioClipEntry> entries(8);
  for (size_t k = 0; k < entries.size(); ++k) {
    entries[k].start = static_cast<double>(k);
    entries[k].length = 30 * 60;
    entries[k].source_rate = 44100;
    entries[k].gain = 0.5f;
  }
  std::vector<float> source(2 * 4000);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.01));
  std::vector<float> output(kBlock * 2);
  double window = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    std::fill(output.begin(), output.end(), 0.0f);
    for (const ScheduledSpan& span : schedule_audio_clips(entries, window, 30, 48000, kBlock)) {
      const size_t count = std::min<uint64_t>(span.source_count, 4000);
      mix_resampled_into(std::span(output).subspan(span.output_start * 2, span.output_count * 2),
                         std::span<const float>(source).first(count * 2), 2, 0.5f, 0.5f, span.ratio);
    }
    for (float& v : output) v = std::clamp(v, -1.0f, 1.0f);
    // The window walks through the first 1,000 frames again and again, where all eight clips sound.
    window = std::fmod(window + kBlock * 30.0 / 48000, 1000.0);
    frames += kBlock;
  }
  state.SetItemsProcessed(frames);
}

BENCHMARK(BM_SequentialDecode1080p<false>)
    ->Name("sequential_1080p_h264/in_process")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequentialDecode1080p<true>)
    ->Name("sequential_1080p_h264/outside_ffmpeg")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekingDecode1080p<false>)
    ->Name("seeking_1080p_h264/in_process")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekingDecode1080p<true>)
    ->Name("seeking_1080p_h264/outside_ffmpeg")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyFrameReads)->Name("proxy_frame_reads")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightTrackMix)->Name("mix_8_tracks_4096_frames")->Unit(benchmark::kMicrosecond);

}  // namespace
