// The in-process decoder stands where the platform's source reader stood: it opens the file, decodes
// the first video stream forward and seeks only when a request jumps. The messages are the reader's.
#include "platform_video.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lt::app::media {
namespace {

constexpr int kMaxReads = 600;

std::string fmt_bytes_message(size_t bytes, uint32_t width, uint32_t height) {
  return "Windows returned " + std::to_string(bytes) + " bytes for a " + std::to_string(width) + "x" +
         std::to_string(height) + " picture";
}

Result<OpenVideoSource> open_source(const std::filesystem::path& path) {
  OpenVideoSource s;
  s.path = path;
  AVFormatContext* raw = nullptr;
  // Only local files: a path is never read as a URL or a device.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + std::filesystem::absolute(path).string();
  int code = avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (code < 0) return failure("Media Foundation could not open the file: " + libav_failure_text(code));
  s.format.reset(raw);
  code = avformat_find_stream_info(raw, nullptr);
  if (code < 0) return failure("this file has no video stream Windows will read: " + libav_failure_text(code));
  const AVCodec* decoder = nullptr;
  s.stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s.stream < 0) return failure("this file has no video stream Windows will read: " + libav_failure_text(s.stream));
  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    raw->streams[i]->discard = static_cast<int>(i) == s.stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  const AVStream* stream = raw->streams[s.stream];
  if (decoder == nullptr) {
    return failure("Windows will not decode this file's video: " + libav_failure_text(AVERROR_DECODER_NOT_FOUND));
  }
  s.codec.reset(avcodec_alloc_context3(decoder));
  if (!s.codec) return failure("could not make Media Foundation attributes");
  avcodec_parameters_to_context(s.codec.get(), stream->codecpar);
  s.codec->thread_count = 0;
  code = avcodec_open2(s.codec.get(), decoder, nullptr);
  if (code < 0) return failure("Windows will not decode this file's video: " + libav_failure_text(code));
  if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
    return failure("Windows reported a zero-sized picture");
  s.info.width = static_cast<uint32_t>(stream->codecpar->width);
  s.info.height = static_cast<uint32_t>(stream->codecpar->height);
  AVRational rate = stream->avg_frame_rate.den != 0 && stream->avg_frame_rate.num != 0 ? stream->avg_frame_rate
                                                                                       : stream->r_frame_rate;
  s.info.fps = rate.den != 0 ? static_cast<double>(rate.num) / rate.den : 0.0;
  s.info.duration = raw->duration > 0 ? static_cast<double>(raw->duration) / AV_TIME_BASE : 0.0;
  s.info.codec = "RGB32";  // what the pictures are delivered as
  s.packet.reset(av_packet_alloc());
  s.frame.reset(av_frame_alloc());
  return s;
}

// The next decoded frame; false at the end of the stream.
Result<bool> next_frame(OpenVideoSource& s) {
  for (;;) {
    const int got = avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (got == 0) return true;
    if (got == AVERROR_EOF) return false;
    if (got != AVERROR(EAGAIN)) return failure("could not read a frame: " + libav_failure_text(got));
    if (s.draining) return false;
    const int read = av_read_frame(s.format.get(), s.packet.get());
    if (read < 0) {
      s.draining = true;
      avcodec_send_packet(s.codec.get(), nullptr);
      continue;
    }
    if (s.packet->stream_index == s.stream) {
      const int sent = avcodec_send_packet(s.codec.get(), s.packet.get());
      if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
        av_packet_unref(s.packet.get());
        return failure("could not read a frame: " + libav_failure_text(sent));
      }
    }
    av_packet_unref(s.packet.get());
  }
}

double frame_seconds(const OpenVideoSource& s) {
  const AVStream* stream = s.format->streams[s.stream];
  int64_t ts = s.frame->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = s.frame->pts;
  if (ts == AV_NOPTS_VALUE) return s.position;
  if (stream->start_time != AV_NOPTS_VALUE) ts -= stream->start_time;
  return static_cast<double>(ts) * av_q2d(stream->time_base);
}

Result<VideoFrame> convert_frame(OpenVideoSource& s) {
  const int w = static_cast<int>(s.info.width);
  const int h = static_cast<int>(s.info.height);
  s.scale.reset(sws_getCachedContext(s.scale.release(), s.frame->width, s.frame->height,
                                     static_cast<AVPixelFormat>(s.frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                     nullptr, nullptr, nullptr));
  if (!s.scale) return failure(fmt_bytes_message(0, s.info.width, s.info.height));
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  uint8_t* planes[1] = {rgba.data()};
  const int strides[1] = {w * 4};
  sws_scale(s.scale.get(), s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
  const auto& table = display_to_linear_table();
  VideoFrame out;
  out.width = s.info.width;
  out.height = s.info.height;
  out.pixels.resize(rgba.size());
  for (size_t i = 0; i < rgba.size(); i += 4) {
    out.pixels[i] = table[rgba[i]];
    out.pixels[i + 1] = table[rgba[i + 1]];
    out.pixels[i + 2] = table[rgba[i + 2]];
    out.pixels[i + 3] = 1.0f;
  }
  return out;
}

}  // namespace

Result<void> probe_video_mf(MediaReader& reader, const std::string& path) {
  PlatformVideoState& state = *reader.platform;
  if (!state.started) return failure("Media Foundation did not start on this machine");
  const std::filesystem::path key(path);
  if (state.source && state.source->path == key) return {};
  auto opened = open_source(key);
  if (!opened) return failure(opened.error());
  state.source = std::move(*opened);
  return {};
}

Result<VideoInfo> probe_video_info(MediaReader& reader, const std::string& path) {
  if (auto opened = probe_video_mf(reader, path); !opened) return failure(opened.error());
  if (!reader.platform->source) return failure("no stream");
  return reader.platform->source->info;
}

Result<VideoFrame> read_video_frame_mf(MediaReader& reader, const std::string& path, double seconds) {
  if (auto opened = probe_video_mf(reader, path); !opened) return failure(opened.error());
  if (!reader.platform->source) return failure("no stream");
  OpenVideoSource& s = *reader.platform->source;
  const double rate = std::max(s.info.fps, 1.0);
  const double t = std::max(seconds, 0.0);
  if (t - s.position < -0.001 || t - s.position > 30.0 / rate) {
    const AVStream* stream = s.format->streams[s.stream];
    double ticks = t / av_q2d(stream->time_base);
    if (std::isnan(ticks)) ticks = 0;
    int64_t target = ticks >= 9.2e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(ticks);
    if (stream->start_time != AV_NOPTS_VALUE && target < std::numeric_limits<int64_t>::max() - stream->start_time) {
      target += stream->start_time;
    }
    const int code = av_seek_frame(s.format.get(), s.stream, target, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return failure("could not seek: " + libav_failure_text(code));
    avcodec_flush_buffers(s.codec.get());
    s.draining = false;
    s.position = t;
  }
  for (int reads = 0; reads < kMaxReads; ++reads) {
    auto got = next_frame(s);
    if (!got) return failure(got.error());
    if (!*got) return failure("past the end of the file");
    const double end = frame_seconds(s) + 1.0 / rate;
    s.position = end;
    // A frame that ends at the asked time (within half a millisecond) is the one before it.
    if (end <= t + 0.0005) continue;
    return convert_frame(s);
  }
  return failure("Windows kept returning frames before the one asked for");
}

bool has_mf_video_decoder(uint32_t fourcc) {
  // The platform's subtype codes are AVI-style four-character codes, with "HEVC" for H.265.
  const AVCodecTag* const tables[] = {avformat_get_riff_video_tags(), avformat_get_mov_video_tags(), nullptr};
  AVCodecID id = av_codec_get_id(tables, fourcc);
  if (id == AV_CODEC_ID_NONE && fourcc == fourcc_code('H', 'E', 'V', 'C')) id = AV_CODEC_ID_HEVC;
  return id != AV_CODEC_ID_NONE && avcodec_find_decoder(id) != nullptr;
}

}  // namespace lt::app::media
