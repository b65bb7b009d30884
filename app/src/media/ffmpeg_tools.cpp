// The outside ffmpeg and ffprobe: found on the machine, asked for a video's size, rate, codec and
// duration, and kept running while requests walk forward through one file.
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "lt/platform/process_query.hpp"
#include "platform_video.hpp"

namespace lt::app::media {
namespace {

constexpr std::string_view kNoDecoder = "no decoder on this machine";
constexpr std::string_view kFfmpegName = "ffmpeg";
constexpr std::string_view kFfprobeName = "ffprobe";

bool regular_file_at(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

Result<std::filesystem::path> find_ffprobe(const MediaReader& reader) {
  if (!reader.ffmpeg || !reader.ffmpeg->has_parent_path()) return failure(std::string(kNoDecoder));
  std::filesystem::path probe = reader.ffmpeg->parent_path() / kFfprobeName;
  if (!regular_file_at(probe)) return failure("ffprobe is missing beside ffmpeg");
  return probe;
}

std::optional<double> parse_double(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

uint32_t side_of(const std::optional<std::string>& text) {
  if (!text) return 0;
  const auto value = parse_double(*text);
  if (!value || std::isnan(*value)) return 0;
  return static_cast<uint32_t>(std::clamp(*value, 0.0, 4294967295.0));
}

bool read_exact(int fd, uint8_t* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FfmpegPipe::~FfmpegPipe() {
  ::kill(process.pid(), SIGKILL);
  process.output().reset();
  (void)process.wait();
}

std::optional<std::string> ffprobe_value(std::string_view output, std::string_view key) {
  const std::string prefix = std::string(key) + "=";
  size_t at = 0;
  while (at <= output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string_view::npos) end = output.size();
    std::string_view line = output.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with(prefix)) {
      std::string_view value = line.substr(prefix.size());
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
      return std::string(value);
    }
    if (end == output.size()) break;
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> tool_media_argument(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || !regular_file_at(absolute)) return std::nullopt;
  return "file:" + absolute.string();
}

std::optional<std::filesystem::path> find_media_tools() {
  if (auto exe = platform::current_executable_path(); exe && exe->has_parent_path()) {
    const std::filesystem::path folder = exe->parent_path();
    for (const auto& candidate : {folder / kFfmpegName, folder / "ffmpeg" / "bin" / kFfmpegName}) {
      if (regular_file_at(candidate)) return candidate;
    }
  }
  if (const char* named = std::getenv("LUMATROPE_FFMPEG"); named != nullptr && *named != '\0') {
    if (regular_file_at(named)) return std::filesystem::path(named);
  }
  if (const char* search = std::getenv("PATH"); search != nullptr) {
    std::string_view rest(search);
    while (true) {
      const size_t colon = rest.find(':');
      std::string folder(rest.substr(0, colon));
      std::erase(folder, '"');
      if (!folder.empty()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / kFfmpegName;
        if (regular_file_at(candidate)) return candidate;
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return std::nullopt;
}

Result<VideoInfo> probe_video_with_ffprobe(MediaReader& reader, const std::string& path) {
  const std::filesystem::path key(path);
  if (auto it = reader.probe_cache.find(key); it != reader.probe_cache.end()) return it->second;
  auto probe = find_ffprobe(reader);
  if (!probe) return failure(probe.error());
  const auto input = tool_media_argument(path);
  if (!input) return failure("no video stream in that file");
  const std::vector<std::string> argv = {probe->string(),
                                         "-v",
                                         "error",
                                         "-protocol_whitelist",
                                         "file,pipe",
                                         "-select_streams",
                                         "v:0",
                                         "-show_entries",
                                         "stream=width,height,r_frame_rate,codec_name",
                                         "-show_entries",
                                         "format=duration",
                                         "-of",
                                         "default=noprint_wrappers=1:nokey=0",
                                         *input};
  platform::SpawnOptions options;
  options.output = platform::StreamUse::pipe;
  options.error = platform::StreamUse::pipe;
  auto ran = platform::run_process_capturing(argv, "", options);
  if (!ran) return failure("could not run ffprobe: " + ran.error());
  const std::string& out = ran->output;
  VideoInfo info;
  if (auto rate = ffprobe_value(out, "r_frame_rate")) {
    const size_t slash = rate->find('/');
    if (slash != std::string::npos) {
      const auto num = parse_double(rate->substr(0, slash));
      const auto den = parse_double(rate->substr(slash + 1));
      if (num && den && *den != 0) info.fps = *num / *den;
    }
  }
  info.width = side_of(ffprobe_value(out, "width"));
  info.height = side_of(ffprobe_value(out, "height"));
  if (info.width == 0 || info.height == 0) return failure("no video stream in that file");
  if (auto duration = ffprobe_value(out, "duration")) info.duration = parse_double(*duration).value_or(0.0);
  info.codec = ffprobe_value(out, "codec_name").value_or("?");
  reader.probe_cache[key] = info;
  return info;
}

Result<VideoFrame> decode_frames_with_ffmpeg(MediaReader& reader, const std::string& path, double seconds) {
  if (!reader.ffmpeg) return failure(std::string(kNoDecoder));
  auto info = probe_video_with_ffprobe(reader, path);
  if (!info) return failure(info.error());
  // A picture no decoder could hand over is not given memory either (ffprobe's sides are not trusted).
  constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
  if (uint64_t{info->width} * info->height > kMaxPixels) return failure("no frame at that time");
  const double rate = info->fps > 0.1 ? info->fps : 25.0;
  const double wanted = std::round(std::max(seconds, 0.0) * rate);
  const int64_t n = std::isnan(wanted)                  ? 0
                    : wanted >= 9.223372036854775807e18 ? std::numeric_limits<int64_t>::max()
                                                        : static_cast<int64_t>(wanted);
  const std::filesystem::path key(path);
  const bool continues =
      reader.pipe && reader.pipe->path == key && n - reader.pipe->next >= 0 && n - reader.pipe->next < 31;
  if (!continues) {
    reader.pipe.reset();
    const auto input = tool_media_argument(path);
    if (!input) return failure("no video stream in that file");
    const std::vector<std::string> argv = {reader.ffmpeg->string(),
                                           "-hide_banner",
                                           "-v",
                                           "error",
                                           "-ss",
                                           fmt::format("{:.4f}", static_cast<double>(n) / rate),
                                           "-protocol_whitelist",
                                           "file,pipe",
                                           "-i",
                                           *input,
                                           "-fps_mode",
                                           "passthrough",
                                           "-f",
                                           "rawvideo",
                                           "-pix_fmt",
                                           "rgba",
                                           "-"};
    platform::SpawnOptions options;
    options.output = platform::StreamUse::pipe;
    options.error = platform::StreamUse::null;
    auto child = platform::spawn_process(argv, options);
    if (!child) return failure("could not run ffmpeg: " + child.error());
    if (!child->output().valid()) return failure("no pipe from ffmpeg");
    reader.pipe = std::make_unique<FfmpegPipe>(std::move(*child), key, n);
  }
  const size_t bytes = size_t{info->width} * info->height * 4;
  std::vector<uint8_t> frame(bytes);
  while (reader.pipe->next <= n) {
    if (!read_exact(reader.pipe->process.output().get(), frame.data(), bytes)) {
      reader.pipe.reset();
      return failure("no frame at that time");
    }
    ++reader.pipe->next;
  }
  VideoFrame out;
  out.width = info->width;
  out.height = info->height;
  out.pixels.resize(bytes);
  const auto& table = display_to_linear_table();
  for (size_t i = 0; i < bytes; i += 4) {
    const float a = static_cast<float>(frame[i + 3]) / 255.0f;
    out.pixels[i] = table[frame[i]] * a;
    out.pixels[i + 1] = table[frame[i + 1]] * a;
    out.pixels[i + 2] = table[frame[i + 2]] * a;
    out.pixels[i + 3] = a;
  }
  return out;
}

}  // namespace lt::app::media
