// Pictures from bytes in memory through the FFmpeg image decoders, the format guessed from the content.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "libav_support.hpp"
#include "lt/app/media/dpx.hpp"
#include "lt/app/media/media_sniff.hpp"
#include "lt/app/media/still_images.hpp"
#include "picture_files.hpp"

namespace lt::app::media {
namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

int read_memory(void* opaque, uint8_t* buffer, int size) {
  auto* in = static_cast<MemoryInput*>(opaque);
  const size_t n = std::min(static_cast<size_t>(size), in->bytes.size() - in->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buffer, in->bytes.data() + in->at, n);
  in->at += n;
  return static_cast<int>(n);
}

int64_t seek_memory(void* opaque, int64_t offset, int whence) {
  auto* in = static_cast<MemoryInput*>(opaque);
  if (whence == AVSEEK_SIZE) return static_cast<int64_t>(in->bytes.size());
  int64_t base = 0;
  if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) base = static_cast<int64_t>(in->at);
  if ((whence & ~AVSEEK_FORCE) == SEEK_END) base = static_cast<int64_t>(in->bytes.size());
  const int64_t target = base + offset;
  if (target < 0 || target > static_cast<int64_t>(in->bytes.size())) return -1;
  in->at = static_cast<size_t>(target);
  return target;
}

struct IoCloser {
  void operator()(AVIOContext* io) const {
    if (io == nullptr) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

Rgba8Picture narrow_dpx(const Rgba16Picture& wide) {
  Rgba8Picture picture{wide.width, wide.height, std::vector<uint8_t>(wide.samples.size())};
  for (size_t i = 0; i < wide.samples.size(); ++i) {
    picture.rgba[i] = static_cast<uint8_t>((wide.samples[i] * 255u + 32767u) / 65535u);
  }
  return picture;
}

// Opens the bytes as a picture container; the caller reads the first video stream.
Result<void> with_picture(std::span<const uint8_t> bytes, bool decode,
                          const std::function<void(AVFormatContext*, AVFrame*)>& take) {
  quiet_libav_logging();
  MemoryInput input{bytes, 0};
  constexpr int kBuffer = 64 * 1024;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
  if (buffer == nullptr) return failure("out of memory");
  std::unique_ptr<AVIOContext, IoCloser> io(
      avio_alloc_context(buffer, kBuffer, 0, &input, read_memory, nullptr, seek_memory));
  if (!io) {
    av_free(buffer);
    return failure("out of memory");
  }
  AVFormatContext* raw = avformat_alloc_context();
  raw->pb = io.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  int code = avformat_open_input(&raw, nullptr, nullptr, nullptr);
  if (code < 0) return failure(libav_failure_text(code));
  FormatPtr format(raw);
  if ((code = avformat_find_stream_info(raw, nullptr)) < 0) return failure(libav_failure_text(code));
  const AVCodec* decoder = nullptr;
  const int stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0 || decoder == nullptr) return failure("no picture in that file");
  if (!decode) {
    take(raw, nullptr);
    return {};
  }
  CodecPtr codec(avcodec_alloc_context3(decoder));
  avcodec_parameters_to_context(codec.get(), raw->streams[stream]->codecpar);
  if ((code = avcodec_open2(codec.get(), decoder, nullptr)) < 0) return failure(libav_failure_text(code));
  PacketPtr packet(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  bool sent_end = false;
  for (;;) {
    code = avcodec_receive_frame(codec.get(), frame.get());
    if (code == 0) break;
    if (code != AVERROR(EAGAIN)) return failure(libav_failure_text(code));
    if (av_read_frame(raw, packet.get()) < 0) {
      if (sent_end) return failure("no picture in that file");
      avcodec_send_packet(codec.get(), nullptr);
      sent_end = true;
      continue;
    }
    if (packet->stream_index == stream) avcodec_send_packet(codec.get(), packet.get());
    av_packet_unref(packet.get());
  }
  take(raw, frame.get());
  return {};
}

constexpr uint64_t kMaxPictureFileBytes = 512ull * 1024 * 1024;

}  // namespace

std::optional<std::string> read_picture_file(const std::filesystem::path& path, uint64_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const auto kind = container_kind_of(head);
  static constexpr std::string_view kPictures[] = {"png", "jpeg", "gif", "bmp",  "webp", "tiff",
                                                   "exr", "dpx",  "tga", "avif", "svg"};
  if (!kind || std::find(std::begin(kPictures), std::end(kPictures), *kind) == std::end(kPictures)) return std::nullopt;
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPictureFileBytes) return std::nullopt;
  std::string bytes = std::move(head);
  const uint64_t wanted = std::min(size, limit);
  if (bytes.size() < wanted) {
    const size_t had = bytes.size();
    bytes.resize(wanted);
    in.read(bytes.data() + had, static_cast<std::streamsize>(wanted - had));
    bytes.resize(had + static_cast<size_t>(in.gcount()));
  } else {
    bytes.resize(wanted);
  }
  return bytes;
}

Result<Rgba8Picture> decode_picture_bytes(std::span<const uint8_t> bytes) {
  Rgba8Picture picture;
  std::string problem;
  auto done = with_picture(bytes, true, [&](AVFormatContext*, AVFrame* frame) {
    if (frame->width <= 0 || frame->height <= 0) {
      problem = "the picture has no size";
      return;
    }
    ScalePtr scale(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                  frame->height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scale) {
      problem = "the picture's pixel format is not converted";
      return;
    }
    picture.width = static_cast<uint32_t>(frame->width);
    picture.height = static_cast<uint32_t>(frame->height);
    picture.rgba.resize(size_t{picture.width} * picture.height * 4);
    uint8_t* planes[1] = {picture.rgba.data()};
    const int strides[1] = {frame->width * 4};
    sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
  });
  if (!done) return failure(done.error());
  if (!problem.empty()) return failure(problem);
  return picture;
}

std::optional<Rgba8Picture> load_image_file(const std::filesystem::path& path) {
  auto bytes = read_picture_file(path);
  if (!bytes) return std::nullopt;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  if (has_dpx_magic(data)) {
    auto wide = decode_dpx(data);
    if (!wide) return std::nullopt;
    return narrow_dpx(*wide);
  }
  auto picture = decode_picture_bytes(data);
  if (!picture) return std::nullopt;
  return std::move(*picture);
}

std::optional<double> animated_picture_seconds(const std::filesystem::path& path) {
  auto bytes = read_picture_file(path);
  if (!bytes) return std::nullopt;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  double seconds = 0;
  size_t frames = 0;
  auto walked = with_picture(data, false, [&](AVFormatContext* format, AVFrame*) {
    PacketPtr packet(av_packet_alloc());
    while (av_read_frame(format, packet.get()) >= 0) {
      const AVStream* stream = format->streams[packet->stream_index];
      if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        ++frames;
        seconds += static_cast<double>(packet->duration) * av_q2d(stream->time_base);
      }
      av_packet_unref(packet.get());
    }
  });
  if (!walked || frames < 2) return std::nullopt;
  return seconds;
}

std::optional<std::pair<uint32_t, uint32_t>> image_file_size(const std::filesystem::path& path) {
  auto bytes = read_picture_file(path);
  if (!bytes) return std::nullopt;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  if (data.size() >= 812) {
    if (auto header = read_dpx_header(data.first(812))) return std::pair(header->width, header->height);
  }
  std::optional<std::pair<uint32_t, uint32_t>> size;
  auto probed = with_picture(data, false, [&](AVFormatContext* format, AVFrame*) {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVCodecParameters* p = format->streams[i]->codecpar;
      if (p->codec_type == AVMEDIA_TYPE_VIDEO && p->width > 0 && p->height > 0) {
        size = std::pair(static_cast<uint32_t>(p->width), static_cast<uint32_t>(p->height));
        return;
      }
    }
  });
  if (!probed) return std::nullopt;
  return size;
}

}  // namespace lt::app::media
