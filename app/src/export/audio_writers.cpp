#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "export_roads.hpp"
#include "lt/app/export/audio_export.hpp"
#include "lt/app/export/image_writers.hpp"
#include "lt/app/media/audio.hpp"
#include "lt/app/media/encoders.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void put_text(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void remove_quietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Writes the bytes to a new (or truncated) file and syncs it; the system's text on failure.
Result<void> write_whole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return failure(path.string() + ": " + platform::system_error_text(errno));
  auto written = platform::write_all(fd.get(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!written) return failure(written.error());
  if (::fsync(fd.get()) != 0) return failure(platform::system_error_text(errno));
  return {};
}

}  // namespace

std::vector<std::uint8_t> wav_header(std::uint32_t data_bytes, std::uint16_t format, std::uint16_t channels,
                                     std::uint32_t rate, std::uint16_t bytes_per_sample) {
  std::vector<std::uint8_t> h;
  h.reserve(44);
  put_text(h, "RIFF");
  put32(h, data_bytes + 36);
  put_text(h, "WAVEfmt ");
  put32(h, 16);
  put16(h, format);
  put16(h, channels);
  put32(h, rate);
  put32(h, std::uint32_t{bytes_per_sample} * rate * channels);
  put16(h, static_cast<std::uint32_t>(bytes_per_sample * channels));
  put16(h, bytes_per_sample * 8u);
  put_text(h, "data");
  put32(h, data_bytes);
  return h;
}

Result<void> write_wav_export(const std::filesystem::path& output, const ExportSettings& s, const ExportContext& context,
                              const engine::SceneModel& scene) {
  auto span = audio_export_span(s, context);
  if (!span) return failure(span.error());
  const std::uint16_t channels = s.stereo ? 2 : 1;
  const std::uint16_t bytes = s.depth == "16" ? 2 : s.depth == "32f" ? 4 : 3;
  auto mix = mix_export_audio(scene, context.fps, span->first, span->second, s.audioRate);
  if (!mix) return failure(mix.error());
  const std::uint64_t frames = mix->size() / 2;
  const std::uint64_t data = std::uint64_t{bytes} * frames * channels;
  if (data > 4294967259ull) return failure("WAV exceeds the RIFF size limit");
  std::vector<std::uint8_t> file = wav_header(static_cast<std::uint32_t>(data), s.depth == "32f" ? 3 : 1, channels,
                                              s.audioRate, bytes);
  file.reserve(44 + data);
  auto put_value = [&](float x) {
    if (bytes == 4) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &x, 4);
      put32(file, bits);
    } else if (bytes == 2) {
      put16(file, static_cast<std::uint16_t>(float_to_pcm16(x)));
    } else {
      const double scaled = std::round(static_cast<double>(x) * 8388607.0);
      const auto v = static_cast<std::int32_t>(std::clamp(std::isnan(scaled) ? 0.0 : scaled, -2147483648.0, 2147483647.0));
      const auto u = static_cast<std::uint32_t>(v);
      file.push_back(static_cast<std::uint8_t>(u));
      file.push_back(static_cast<std::uint8_t>(u >> 8));
      file.push_back(static_cast<std::uint8_t>(u >> 16));
    }
  };
  for (std::uint64_t i = 0; i < frames; ++i) {
    const float left = (*mix)[i * 2], right = (*mix)[i * 2 + 1];
    if (channels == 2) {
      put_value(left);
      put_value(right);
    } else {
      put_value((left + right) * 0.5f);
    }
  }
  // Through a temporary sibling like every other output: a failed write never leaves half a WAV.
  const std::filesystem::path temp = part_sibling(output);
  if (auto written = write_whole(temp, file); !written) {
    remove_quietly(temp);
    return failure(written.error());
  }
  return move_into_place(temp, output);
}

Result<void> write_mp3_export(const std::filesystem::path& output, const ExportSettings& s, const ExportContext& context,
                              const engine::SceneModel& scene) {
  auto span = audio_export_span(s, context);
  if (!span) return failure(span.error());
  auto mix = mix_export_audio(scene, context.fps, span->first, span->second, s.audioRate);
  if (!mix) return failure(mix.error());
  const std::uint16_t channels = s.stereo ? 2 : 1;
  const std::vector<float> source = s.stereo ? std::move(*mix) : downmix_to_mono(*mix);
  std::vector<std::int16_t> pcm(source.size());
  std::transform(source.begin(), source.end(), pcm.begin(), float_to_pcm16);
  std::string file_name = output.filename().string();
  if (file_name.empty() || !platform::is_valid_utf8(file_name)) file_name = "audio";
  const std::filesystem::path temp = output.parent_path() / ("." + file_name + ".lumatrope-tmp.mp3");
  remove_quietly(temp);
  auto fail = [&](std::string why) {
    remove_quietly(temp);
    return failure(std::move(why));
  };
  if (auto encoded = media::encode_mp3_file(temp, pcm, s.audioRate, channels, s.mp3Bitrate * 1000); !encoded) {
    return fail(encoded.error());
  }
  auto check = media::decode_audio_file(temp);
  if (!check) return fail("MP3 verification decode: " + engine::media_error_text(check.error()));
  if (check->info().sample_rate != s.audioRate || check->info().channels != channels) {
    return fail("MP3 verification found different channels or sample rate");
  }
  std::error_code error;
  std::filesystem::rename(temp, output, error);
  if (error) return fail("publish MP3: " + platform::system_error_text(error.value()));
  return {};
}

Result<void> export_resolve_mixdown(const std::filesystem::path& output, const engine::SceneModel& scene, double start,
                                    double end) {
  ExportSettings settings = default_export_settings();
  settings.format = ExportFormat::audio;
  settings.range = ExportRange::in_out;
  settings.audioCodec = "wav";
  settings.audioRate = 48000;
  settings.stereo = true;
  settings.depth = "24";
  ExportContext context = export_context_from_scene(scene, "Resolve mixdown", start);
  context.marks = std::pair{start, end};
  return write_wav_export(output, settings, context, scene);
}

Result<std::string> run_audio_road(const RoadInputs& in) {
  const auto& output = in.plan.outputs.front();
  if (!in.progress({output.string(), 0, 1})) return failure("stopped");
  Result<void> written;
  if (in.settings.audioCodec == "mp3") {
    written = write_mp3_export(output, in.settings, in.context, in.scene);
  } else if (in.settings.audioCodec == "opus") {
    written = write_opus_export(output, in.settings, in.context, in.scene);
  } else {
    written = write_wav_export(output, in.settings, in.context, in.scene);
  }
  if (!written) return failure(written.error());
  return "wrote " + output.string();
}

}  // namespace lt::app
