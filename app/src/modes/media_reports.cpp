// --media, --os-codecs, --video-bench and --audio-probe: plain-text reports on media files and on the
// decoders this machine has.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "lt/app/media/audio.hpp"
#include "lt/app/media/media_import.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/app/media/media_sniff.hpp"
#include "lt/app/modes/media_modes.hpp"

namespace lt::app {
namespace {

std::string_view kind_label(engine::MediaKind kind) {
  switch (kind) {
    case engine::MediaKind::Video:
      return "video";
    case engine::MediaKind::Audio:
      return "audio";
    case engine::MediaKind::Image:
      return "image";
    default:
      return "-";
  }
}

// An optionally signed decimal without overflow; none for anything else.
std::optional<int64_t> read_signed_argument(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto magnitude = read_unsigned_argument(text, negative ? 9223372036854775808ull : 9223372036854775807ull);
  if (!magnitude) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - *magnitude) : static_cast<int64_t>(*magnitude);
}

}  // namespace

double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string report_file_name(const std::string& argument, size_t limit) {
  std::string name = media::path_text(std::filesystem::path(argument).filename());
  if (name.empty()) name = argument;
  if (name.size() > limit) {
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

int run_media_report(const ModeContext& context) {
  if (context.args.size() < 3) {
    context.err << "usage: lumatrope-host --media <file> [file...]\n";
    return kExitUsage;
  }
  size_t admitted = 0, by_os = 0, licensed = 0, unidentified = 0;
  for (size_t i = 2; i < context.args.size(); ++i) {
    const std::string& path = context.args[i];
    auto sniff = media::sniff_media_file(path);
    const std::string container = sniff && sniff->container ? *sniff->container : "-";
    const engine::CodecDecision verdict = media::classify_media_file(path);
    const bool by_platform = verdict.decoding == engine::CodecDecoding::Platform;
    if (verdict.accepted) {
      ++admitted;
      if (by_platform) ++by_os;
    } else if (by_platform) {
      ++licensed;
    } else {
      ++unidentified;
    }
    const std::string status = verdict.accepted ? "OK" : "BLOCKED ";
    const std::string suffix = verdict.accepted ? (verdict.vector ? "  (no decoder yet)" : "") : "- " + verdict.refusal;
    context.out << fmt::format("{:<44} {:>6} {:<10} {:<22} {}{}\n", report_file_name(path, 44),
                               kind_label(verdict.kind), container, verdict.codec, status, suffix);
  }
  context.out << fmt::format(
      "\n{} admitted ({} of them decoded by the OS), {} refused as licensed, {} unidentified, of {} files\n", admitted,
      by_os, licensed, unidentified, context.args.size() - 2);
  return kExitDone;
}

int run_os_codecs(const ModeContext& context) {
  const bool h264 = media::has_mf_video_decoder(media::fourcc_code('H', '2', '6', '4'));
  const bool hevc = media::has_mf_video_decoder(media::fourcc_code('H', 'E', 'V', 'C'));
  context.out << fmt::format("H.264 : {}\n", h264 ? "yes" : "NO");
  context.out << fmt::format("HEVC  : {}\n", hevc ? "yes" : "NO - needs the free HEVC component");
  if (!hevc) context.out << fmt::format("        {}\n", media::kHevcComponentLink);
  const bool made_up = media::has_mf_video_decoder(0xDEADBEEFu);
  context.out << fmt::format("self-test: a made-up format reports {}\n",
                             made_up ? "YES - the probe is broken" : "no (good)");
  return kExitDone;
}

int run_video_bench(const ModeContext& context) {
  const std::string file = context.argument(2).value_or("");
  int64_t frames = 25;
  if (auto given = context.argument(3)) frames = read_signed_argument(*given).value_or(25);
  media::MediaReader reader = media::new_media_reader();
  if (!reader.ffmpeg) {
    context.err << "no decoder - set LUMATROPE_FFMPEG\n";
    return kExitUsage;
  }
  auto info = media::probe_video_with_ffprobe(reader, file);
  if (!info) {
    context.err << info.error() << "\n";
    return kExitUsage;
  }
  const double rate = info->fps > 0.1 ? info->fps : 25.0;
  context.out << fmt::format("{}x{} @ {:.3f}fps  {}\n", info->width, info->height, rate, info->codec);
  auto start = std::chrono::steady_clock::now();
  int64_t count = 0;
  for (int64_t i = 0; i < frames; ++i) {
    if (!media::decode_frames_with_ffmpeg(reader, file, static_cast<double>(i) / rate)) break;
    ++count;
  }
  double ms = elapsed_ms(start);
  context.out << fmt::format("sequential : {} frames in {:.0f}ms = {:.1f}ms/frame ({:.0f} fps)\n", count, ms,
                             ms / static_cast<double>(std::max<int64_t>(count, 1)),
                             static_cast<double>(count) / (ms / 1000.0));
  start = std::chrono::steady_clock::now();
  int jumps = 0;
  for (int k = 0; k < 8; ++k) {
    if (media::decode_frames_with_ffmpeg(reader, file, k % 2 == 0 ? 0.2 : 1.7)) ++jumps;
  }
  ms = elapsed_ms(start);
  context.out << fmt::format("jumping    : {} frames in {:.0f}ms = {:.1f}ms/frame\n", jumps, ms,
                             ms / std::max(jumps, 1));
  return kExitDone;
}

int run_audio_probe(const ModeContext& context) {
  for (size_t i = 2; i < context.args.size(); ++i) {
    const std::string& path = context.args[i];
    if (path.starts_with("--")) continue;
    const std::string name = report_file_name(path, SIZE_MAX);
    auto reader = media::decode_audio_file(path);
    if (!reader) {
      context.out << fmt::format("{:<22} REFUSED  {}\n", name, engine::media_error_text(reader.error()));
      continue;
    }
    std::array<float, 4096> buffer{};
    const uint64_t frames = reader->read_audio_frames(0, buffer).value_or(0);
    float peak = 0;
    for (size_t s = 0; s < std::min<uint64_t>(2 * frames, buffer.size()); ++s)
      peak = std::max(peak, std::abs(buffer[s]));
    context.out << fmt::format("{:<22} {}Hz {}ch -> {} frames, peak {:.4f}{}\n", name, reader->info().sample_rate,
                               reader->info().channels, frames, peak, frames == 0 ? "   <-- SILENT" : "");
  }
  return kExitDone;
}

}  // namespace lt::app
