#pragma once
// The state behind the in-process decoder and the ffmpeg pipe of a MediaReader.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "libav_support.hpp"
#include "lt/app/media/media_reader.hpp"
#include "lt/platform/process_spawn.hpp"

namespace lt::app::media {

struct OpenVideoSource {
  std::filesystem::path path;
  VideoInfo info;
  double position = 0;  // seconds: end of the last frame read, or the time last sought to
  FormatPtr format;
  CodecPtr codec;
  int stream = -1;
  ScalePtr scale;
  PacketPtr packet;
  FramePtr frame;
  bool draining = false;
};

struct PlatformVideoState {
  bool started = true;  // the in-process decoder needs no start-up here
  std::optional<OpenVideoSource> source;
};

struct FfmpegPipe {
  FfmpegPipe(platform::ChildProcess p, std::filesystem::path source, int64_t first)
      : process(std::move(p)), path(std::move(source)), next(first) {}
  FfmpegPipe(const FfmpegPipe&) = delete;
  FfmpegPipe& operator=(const FfmpegPipe&) = delete;
  ~FfmpegPipe();  // terminates the process and waits for it

  platform::ChildProcess process;
  std::filesystem::path path;
  int64_t next = 0;  // the frame the pipe delivers next
};

// display_to_linear of every code.
[[nodiscard]] const std::array<float, 256>& display_to_linear_table();

}  // namespace lt::app::media
