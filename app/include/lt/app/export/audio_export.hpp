#pragma once
// The comp's audio clips mixed into one stereo stream, and the audio writers of an export: RIFF WAVE,
// MP3 (checked by decoding it back) and Ogg Opus. Everything runs on the job's thread from one complete
// mix held in memory.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "lt/app/export/export_plan.hpp"

namespace lt::app {

// Interleaved stereo floats in -1 ... 1 from `start` to `end` (comp frames) at `rate`.
[[nodiscard]] Result<std::vector<float>> mix_export_audio(const engine::SceneModel& scene, double fps, double start,
                                                         double end, std::uint32_t rate);
[[nodiscard]] std::int16_t float_to_pcm16(float value);
[[nodiscard]] std::vector<float> downmix_to_mono(std::span<const float> stereo);

// The frames an audio export covers: the marks for range in-out, else the whole comp.
[[nodiscard]] Result<std::pair<double, double>> audio_export_span(const ExportSettings& settings,
                                                                 const ExportContext& context);
// The 44-byte header of a WAV of `data_bytes` bytes.
[[nodiscard]] std::vector<std::uint8_t> wav_header(std::uint32_t data_bytes, std::uint16_t format, std::uint16_t channels,
                                                   std::uint32_t rate, std::uint16_t bytes_per_sample);

[[nodiscard]] Result<void> write_wav_export(const std::filesystem::path& output, const ExportSettings& settings,
                                            const ExportContext& context, const engine::SceneModel& scene);
[[nodiscard]] Result<void> write_mp3_export(const std::filesystem::path& output, const ExportSettings& settings,
                                            const ExportContext& context, const engine::SceneModel& scene);
[[nodiscard]] Result<void> write_opus_export(const std::filesystem::path& output, const ExportSettings& settings,
                                             const ExportContext& context, const engine::SceneModel& scene);
// Opus packet layout for `samples` samples per channel and an encoder look-ahead: total granule T and
// packet count K = ceil(T / 960).
struct OpusLayout {
  std::uint64_t total = 0;
  std::uint64_t packets = 0;
};
[[nodiscard]] OpusLayout opus_layout(std::uint64_t samples, std::uint64_t pre_skip);

// The fixed 48 kHz stereo 24-bit WAV mixdown of a span that the Resolve send asks for.
[[nodiscard]] Result<void> export_resolve_mixdown(const std::filesystem::path& output, const engine::SceneModel& scene,
                                                  double start, double end);

}  // namespace lt::app
