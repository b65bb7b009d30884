#pragma once
// Owners for the FFmpeg library objects and the one failure text of a library call.
#include <memory>
#include <string>

#include "lt/units/result.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace lt::app::media {

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct OutputCloser {
  // An output context whose file was opened by us; the file is closed before the context is freed.
  void operator()(AVFormatContext* c) const {
    if (c == nullptr) return;
    if (c->pb != nullptr && (c->oformat->flags & AVFMT_NOFILE) == 0) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleCloser>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

// The library's message for a code, a blank and the code in parentheses; the code alone without one.
inline std::string libav_failure_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  std::string code_text = "AVERROR(" + std::to_string(code) + ")";
  if (av_strerror(code, text, sizeof text) != 0 || text[0] == '\0') return code_text;
  return std::string(text) + " (" + code_text + ")";
}

// Takes every packet the encoder has ready and writes it to the stream, times rescaled.
inline Result<void> write_encoded_packets(AVFormatContext* output, AVCodecContext* codec, AVStream* stream,
                                          AVPacket* packet) {
  for (;;) {
    const int got = avcodec_receive_packet(codec, packet);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return {};
    if (got < 0) return failure(libav_failure_text(got));
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    const int written = av_interleaved_write_frame(output, packet);
    if (written < 0) return failure(libav_failure_text(written));
  }
}

// Library logging stays quiet: every failure reaches the caller as a value.
inline void quiet_libav_logging() { av_log_set_level(AV_LOG_QUIET); }

}  // namespace lt::app::media
