#include "lt/app/export/export_plan.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "lt/app/canvas_draw/frame_pictures.hpp"
#include "lt/app/media/encoders.hpp"

namespace lt::app {
namespace {

// A recorded context is read unchecked; a range past this many frames would only exhaust memory.
constexpr double kMostPlannedFrames = 10000000;
// Numbered names are tried up to this suffix before the plan gives up.
constexpr std::uint64_t kMostNumberedCandidates = 100000;
// The largest side the plan allows a supersampled frame.
constexpr std::uint32_t kLargestPlannedSide = 16384;

bool path_exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string upper_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::uint32_t scaled_side(double side, double factor) {
  double v = std::round(side * factor);
  if (!(v >= 0)) v = 0;
  v = std::min(v, 4294967295.0);
  return std::max<std::uint32_t>(static_cast<std::uint32_t>(v), 1);
}

std::string sequence_number(std::int64_t n, std::uint64_t digits) {
  const std::string plain = std::to_string(n < 0 ? -(n + 1) + 1ull : static_cast<std::uint64_t>(n));
  const std::size_t width = static_cast<std::size_t>(std::min<std::uint64_t>(digits, 9));
  const std::size_t room = n < 0 ? (width > 0 ? width - 1 : 0) : width;
  const std::string padded = plain.size() < room ? std::string(room - plain.size(), '0') + plain : plain;
  return n < 0 ? "-" + padded : padded;
}

std::int64_t saturated_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
  return out;
}

std::vector<double> gif_frames(const ExportSettings& s, double fps, std::int64_t first, std::int64_t end) {
  const double step = std::max(fps / std::max<std::uint32_t>(s.gifFps, 1), 1.0);
  std::vector<double> frames;
  for (double t = static_cast<double>(first); t < static_cast<double>(end); t += step) frames.push_back(std::floor(t));
  return frames;
}

// The outputs a base name gives; for a gif the frame count is not needed.
std::vector<std::filesystem::path> outputs_for(const ExportSettings& s, const std::filesystem::path& folder,
                                               std::int64_t first, std::int64_t end, const std::string& base) {
  switch (s.format) {
    case ExportFormat::still:
      return {folder / (base + "." + std::string(image_extension(s.stillType)))};
    case ExportFormat::sequence: {
      std::vector<std::filesystem::path> out;
      const std::filesystem::path into = folder / base;
      const std::string ext(image_extension(s.sequenceType));
      for (std::int64_t i = 0; first + i < end; ++i) {
        out.push_back(into / (base + "_" + sequence_number(saturated_add(s.startAt, i), s.digits) + "." + ext));
      }
      return out;
    }
    case ExportFormat::gif:
      return {folder / (base + ".gif")};
    case ExportFormat::video:
      return {folder / fmt::format("{}.{}", base, s.container)};
    case ExportFormat::audio: {
      const std::string ext = s.audioCodec == "mp3" ? "mp3" : s.audioCodec == "opus" ? "opus" : "wav";
      return {folder / (base + "." + ext)};
    }
  }
  return {};
}

std::string what_text(const ExportSettings& s) {
  const std::string channels = s.stereo ? "stereo" : "mono";
  switch (s.format) {
    case ExportFormat::still:
      return upper_ascii(s.stillType) + " still";
    case ExportFormat::sequence:
      return upper_ascii(s.sequenceType) + " sequence";
    case ExportFormat::gif:
      return fmt::format("GIF at {} fps", s.gifFps);
    case ExportFormat::video:
      return s.videoCodec + " " + s.container;
    case ExportFormat::audio:
      if (s.audioCodec == "mp3") return fmt::format("MP3 {} kbps \u00b7 {} Hz {}", s.mp3Bitrate, s.audioRate, channels);
      if (s.audioCodec == "opus") return fmt::format("Opus {} Hz {}", s.audioRate, channels);
      return fmt::format("WAV {} Hz {} {}-bit", s.audioRate, channels, s.depth);
  }
  return {};
}

Result<void> check_format(const ExportSettings& s, const EncoderAnswers& encoders) {
  if (s.format == ExportFormat::video) {
    if (!encoders.h264) return failure("Windows H264 encoder unavailable; choose an image sequence. No installation attempted");
    if (s.videoCodec != "h264" || s.container != "mp4") {
      return failure("Callable Windows video is H264/MP4 only; legacy settings remain readable but are not encoders");
    }
    if (s.videoAlpha) return failure("Windows H264/MP4 does not support alpha; choose an alpha image sequence");
    if (s.sound && (!encoders.aac || s.soundCodec != "aac" || s.soundRate != 48000)) {
      return failure("Windows video sound requires available AAC at 48000 Hz");
    }
  }
  if (s.format == ExportFormat::audio) {
    if (s.audioCodec == "mp3" && !s.stereo && s.mp3Bitrate > 160) {
      return failure("mono MP3 supports up to 160 kbps; choose 128 kbps or stereo");
    }
    if (s.audioCodec == "flac") return failure("FLAC audio export is not built yet -- WAV/PCM and Opus are available now");
    if (s.audioCodec == "opus" && s.audioRate != 48000) return failure("Opus export currently takes 48000 Hz");
  }
  return {};
}

std::string trimmed_spaces(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

}  // namespace

std::string duration_text(double frames, double fps) {
  double f = std::round(frames);
  if (!(f >= 0)) f = 0;
  double r = std::round(fps);
  if (!(r >= 1)) r = 1;
  const auto seconds = static_cast<std::uint64_t>(std::min(std::floor(f / r), 1.8e19));
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::uint64_t count_existing_outputs(const ExportSettings& settings, const std::filesystem::path& folder,
                                     std::int64_t first, std::int64_t end, const std::string& base) {
  std::uint64_t count = 0;
  for (const auto& path : outputs_for(settings, folder, first, end, base)) count += path_exists(path) ? 1 : 0;
  if (settings.format == ExportFormat::sequence && count == 0 && path_exists(folder / base)) count = 1;
  return count;
}

std::uint64_t plan_total(const ExportPlan& plan) {
  return std::max<std::uint64_t>(plan.frames.size(), plan.outputs.size());
}

const EncoderAnswers& probe_export_encoders() {
  static const EncoderAnswers answers{media::has_mf_encoder(media::EncoderQuery::H264Video),
                                      media::has_mf_encoder(media::EncoderQuery::AacAudio)};
  return answers;
}

Result<ExportPlan> plan_export(const ExportSettings& settings, const ExportContext& context) {
  const bool video = settings.format == ExportFormat::video;
  return plan_export(settings, context, video ? probe_export_encoders() : EncoderAnswers{true, true});
}

Result<ExportPlan> plan_export(const ExportSettings& s, const ExportContext& context, const EncoderAnswers& encoders) {
  if (auto checked = check_format(s, encoders); !checked) return failure(checked.error());
  const std::string name = trimmed_spaces(s.name);
  if (name.empty()) return failure("give the export a name");
  const std::string dir = trimmed_spaces(s.dir);
  if (dir.empty()) return failure("choose where to save it");
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return failure(dir + " is not a folder");

  double first = 0, end = 0;
  if (s.format == ExportFormat::still) {
    first = std::floor(context.playhead);
    end = first + 1;
  } else if (s.range == ExportRange::comp) {
    end = context.length;
  } else if (s.range == ExportRange::in_out) {
    if (!context.marks) return failure("no in and out marks are set");
    first = std::floor(context.marks->first);
    end = context.marks->second;
  } else {
    return failure("one frame is a Still -- a sequence or a GIF takes the comp or in-out");
  }
  end = std::max(std::ceil(end), first + 1);
  first = std::max(first, 0.0);
  if (!std::isfinite(first) || !std::isfinite(end)) return failure("the export range is not a finite span of frames");
  if (end - first > kMostPlannedFrames) return failure("the export range holds more than 10000000 frames");
  const auto first_frame = static_cast<std::int64_t>(first), end_frame = static_cast<std::int64_t>(end);

  const double factor = (s.format == ExportFormat::gif ? s.gifScale : s.scale) / 100.0;
  ExportPlan plan;
  plan.width = scaled_side(context.width, factor);
  plan.height = scaled_side(context.height, factor);
  if (s.format == ExportFormat::video && (plan.width % 2 != 0 || plan.height % 2 != 0)) {
    return failure("Windows H264 requires even output width and height; dimensions will not be changed silently");
  }
  if (s.format != ExportFormat::audio && s.supersampling != 0) {
    if (auto why = check_supersampling(plan.width, plan.height, s.supersampling, kLargestPlannedSide)) {
      return failure(*why);
    }
  }

  std::string base = name;
  if (s.collision == CollisionMode::ask) {
    const std::uint64_t n = count_existing_outputs(s, dir, first_frame, end_frame, base);
    if (n > 0) {
      return failure(fmt::format("{} planned output{} already exist{}; choose numbered or replace, or confirm "
                                 "replacement in the UI",
                                 n, n == 1 ? "" : "s", n == 1 ? "s" : ""));
    }
  } else if (s.collision == CollisionMode::numbered && count_existing_outputs(s, dir, first_frame, end_frame, base) > 0) {
    std::uint64_t k = 2;
    for (; k <= kMostNumberedCandidates; ++k) {
      if (count_existing_outputs(s, dir, first_frame, end_frame, fmt::format("{}_{}", name, k)) == 0) break;
    }
    if (k > kMostNumberedCandidates) return failure("no free numbered name for " + name);
    base = fmt::format("{}_{}", name, k);
  }

  plan.outputs = outputs_for(s, dir, first_frame, end_frame, base);
  switch (s.format) {
    case ExportFormat::still:
      plan.frames = {first};
      break;
    case ExportFormat::gif:
      plan.frames = gif_frames(s, context.fps, first_frame, end_frame);
      break;
    case ExportFormat::audio:
      plan.frames = {first, end};
      break;
    default:
      for (std::int64_t f = first_frame; f < end_frame; ++f) plan.frames.push_back(static_cast<double>(f));
  }
  for (const auto& path : plan.outputs) plan.existing += path_exists(path) ? 1 : 0;
  if (s.format == ExportFormat::audio) {
    plan.summary = fmt::format("{} \u00b7 {}", duration_text(end - first, context.fps), what_text(s));
  } else {
    const std::size_t n = plan.frames.size();
    plan.summary = fmt::format("{} frame{} \u00b7 {} \u00b7 {} \u00d7 {} \u00b7 {}", n, n == 1 ? "" : "s",
                               duration_text(static_cast<double>(n), context.fps), plan.width, plan.height,
                               what_text(s));
  }
  return plan;
}

Json export_capabilities_json() { return export_capabilities_json(probe_export_encoders()); }

Json export_capabilities_json(const EncoderAnswers& encoders) {
  const Json video = encoders.h264 ? Json::array({"h264"}) : Json::array();
  const Json containers = encoders.h264 ? Json::array({"mp4"}) : Json::array();
  Json callable = Json::object();
  callable["stillTypes"] = Json::array({"png", "jpeg", "tiff", "exr"});
  callable["sequenceTypes"] = Json::array({"png", "tiff", "exr", "dpx"});
  callable["gif"] = true;
  callable["audioCodecs"] = Json::array({"wav", "opus", "mp3"});
  callable["videoCodecs"] = video;
  callable["videoContainers"] = containers;
  Json accepted = Json::object();
  accepted["videoCodecs"] = Json::array({"h264", "av1", "vp9", "ffv1"});
  accepted["containers"] = Json::array({"mp4", "webm", "mkv"});
  accepted["audioCodecs"] = Json::array({"wav", "mp3", "flac", "opus"});
  accepted["soundCodecs"] = Json::array({"aac", "opus", "flac"});
  accepted["scale"] = Json::array({100, 50, 25});
  accepted["gifScale"] = Json::array({100, 50, 25});
  accepted["supersampling"] = Json::array({0, 1, 2, 3, 4});
  Json constraints = Json::object();
  constraints["supersampling"] =
      "0=existing automatic tiers; 1..4 explicit render/downsample factors, independent of authoring size; refuses "
      "GPU/budget excess; averaged in premultiplied linear RGBA";
  constraints["directory"] = "The output folder must already exist before export.set; no folder is created.";
  constraints["opus"] = "Opus audio export requires 48000 Hz.";
  constraints["video"] =
      "Windows Media Foundation H264/MP4, even dimensions, no alpha; sound requires registered AAC at 48k stereo. "
      "Registration is not successful negotiation/output proof; unavailable components refuse, never install.";
  constraints["recovery"] = "After a refused export.set, export.plan and export.run refuse until valid settings are applied.";
  Json out = Json::object();
  out["callable"] = std::move(callable);
  out["acceptedSettings"] = std::move(accepted);
  out["constraints"] = std::move(constraints);
  return out;
}

}  // namespace lt::app
