// H.264 (x264) and AAC in an MP4 file. Pictures arrive as limited-range BT.709 NV12, sound as 48 kHz
// stereo 16-bit PCM; both carry times in 100-nanosecond units.
#include <algorithm>
#include <cmath>
#include <functional>

#include "libav_support.hpp"
#include "lt/app/media/encoders.hpp"

namespace lt::app::media {

struct Mp4SinkState {
  OutputPtr output;
  CodecPtr video;
  CodecPtr audio;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  FramePtr picture;
  FramePtr sound;
  PacketPtr packet;
  std::vector<int16_t> pending_audio;  // interleaved stereo not yet in a full AAC frame
  int64_t next_audio_pts = -1;
  uint32_t width = 0;
  uint32_t height = 0;
};

namespace {

constexpr AVRational kHundredNanoseconds{1, 10000000};
constexpr int kAudioRate = 48000;

Result<void> drain(Mp4SinkState& s, AVCodecContext* codec, AVStream* stream) {
  return write_encoded_packets(s.output.get(), codec, stream, s.packet.get());
}

Result<void> encode_audio_frame(Mp4SinkState& s, size_t frames) {
  AVFrame* f = s.sound.get();
  f->nb_samples = static_cast<int>(frames);
  if (int code = av_frame_make_writable(f); code < 0) return failure(libav_failure_text(code));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      reinterpret_cast<float*>(f->extended_data[c])[i] =
          static_cast<float>(s.pending_audio[i * 2 + static_cast<size_t>(c)]) / 32768.0f;
    }
  }
  s.pending_audio.erase(s.pending_audio.begin(), s.pending_audio.begin() + static_cast<ptrdiff_t>(frames * 2));
  f->pts = s.next_audio_pts;
  s.next_audio_pts += static_cast<int64_t>(frames);
  if (int code = avcodec_send_frame(s.audio.get(), f); code < 0) return failure(libav_failure_text(code));
  return drain(s, s.audio.get(), s.audio_stream);
}

Result<CodecPtr> open_encoder(AVCodecID id, const std::function<void(AVCodecContext*)>& configure,
                              AVDictionary** options = nullptr) {
  const AVCodec* encoder = avcodec_find_encoder(id);
  if (encoder == nullptr) return failure(libav_failure_text(AVERROR_ENCODER_NOT_FOUND));
  CodecPtr codec(avcodec_alloc_context3(encoder));
  if (!codec) return failure(libav_failure_text(AVERROR(ENOMEM)));
  configure(codec.get());
  if (int code = avcodec_open2(codec.get(), encoder, options); code < 0) return failure(libav_failure_text(code));
  return codec;
}

uint8_t clamp_round(double value, double low, double high) {
  return static_cast<uint8_t>(std::clamp(std::round(value), low, high));
}

}  // namespace

Mp4Sink::Mp4Sink() = default;
Mp4Sink::~Mp4Sink() = default;
Mp4Sink::Mp4Sink(Mp4Sink&&) noexcept = default;
Mp4Sink& Mp4Sink::operator=(Mp4Sink&&) noexcept = default;

Result<Mp4Sink> open_mp4_sink(const std::filesystem::path& path, uint32_t width, uint32_t height, double fps,
                              uint32_t video_bit_rate, bool with_audio) {
  if (width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0 || !std::isfinite(fps) || fps <= 0 || fps > 240) {
    return failure("H264 requires even dimensions and finite 0<fps<=240");
  }
  quiet_libav_logging();
  auto negotiation = [](const std::string& text) {
    return failure("Windows H264/AAC sink negotiation:" + text + "; no codec installation attempted");
  };
  auto s = std::make_unique<Mp4SinkState>();
  s->width = width;
  s->height = height;
  AVFormatContext* raw = nullptr;
  if (int code = avformat_alloc_output_context2(&raw, nullptr, "mp4", nullptr); code < 0) {
    return negotiation(libav_failure_text(code));
  }
  s->output.reset(raw);
  const bool global_header = (raw->oformat->flags & AVFMT_GLOBALHEADER) != 0;
  const AVRational rate{static_cast<int>(std::lround(fps * 1000)), 1000};
  auto video = open_encoder(AV_CODEC_ID_H264, [&](AVCodecContext* c) {
    c->width = static_cast<int>(width);
    c->height = static_cast<int>(height);
    c->pix_fmt = AV_PIX_FMT_NV12;
    c->time_base = kHundredNanoseconds;
    c->framerate = rate;
    c->sample_aspect_ratio = AVRational{1, 1};
    c->field_order = AV_FIELD_PROGRESSIVE;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
    c->bit_rate = video_bit_rate;
    // A key picture every two seconds keeps a seek in the written file short.
    c->gop_size = std::max(1, static_cast<int>(std::lround(fps * 2)));
    if (global_header) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  });
  if (!video) return negotiation(video.error());
  s->video = std::move(*video);
  s->video_stream = avformat_new_stream(raw, nullptr);
  if (s->video_stream == nullptr) return negotiation(libav_failure_text(AVERROR(ENOMEM)));
  avcodec_parameters_from_context(s->video_stream->codecpar, s->video.get());
  s->video_stream->time_base = AVRational{rate.den, rate.num * 10};
  s->video_stream->avg_frame_rate = rate;
  Mp4Sink sink;
  sink.video_stream = 0;
  if (with_audio) {
    auto audio = open_encoder(AV_CODEC_ID_AAC, [&](AVCodecContext* c) {
      c->sample_fmt = AV_SAMPLE_FMT_FLTP;
      c->sample_rate = kAudioRate;
      av_channel_layout_default(&c->ch_layout, 2);
      c->bit_rate = 192000;
      c->time_base = AVRational{1, kAudioRate};
      if (global_header) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    });
    if (!audio) return negotiation(audio.error());
    s->audio = std::move(*audio);
    s->audio_stream = avformat_new_stream(raw, nullptr);
    if (s->audio_stream == nullptr) return negotiation(libav_failure_text(AVERROR(ENOMEM)));
    avcodec_parameters_from_context(s->audio_stream->codecpar, s->audio.get());
    s->audio_stream->time_base = AVRational{1, kAudioRate};
    s->sound.reset(av_frame_alloc());
    s->sound->format = AV_SAMPLE_FMT_FLTP;
    s->sound->nb_samples = s->audio->frame_size;
    av_channel_layout_copy(&s->sound->ch_layout, &s->audio->ch_layout);
    if (int code = av_frame_get_buffer(s->sound.get(), 0); code < 0) return negotiation(libav_failure_text(code));
    sink.has_audio = true;
    sink.audio_stream = 1;
  }
  if (int code = avio_open(&raw->pb, path.c_str(), AVIO_FLAG_WRITE); code < 0)
    return negotiation(libav_failure_text(code));
  if (int code = avformat_write_header(raw, nullptr); code < 0) return negotiation(libav_failure_text(code));
  s->picture.reset(av_frame_alloc());
  s->picture->format = AV_PIX_FMT_NV12;
  s->picture->width = static_cast<int>(width);
  s->picture->height = static_cast<int>(height);
  if (int code = av_frame_get_buffer(s->picture.get(), 0); code < 0) return negotiation(libav_failure_text(code));
  s->packet.reset(av_packet_alloc());
  sink.writer = std::move(s);
  return sink;
}

Result<void> write_sink_sample(Mp4Sink& sink, uint32_t stream, std::span<const uint8_t> bytes, int64_t time,
                               int64_t duration) {
  if (bytes.empty() || bytes.size() > 4294967295u || duration < 1) return failure("invalid encode sample");
  auto fail = [](const std::string& text) { return failure("Windows encode sample:" + text); };
  if (!sink.writer) return fail(libav_failure_text(AVERROR(EINVAL)));
  Mp4SinkState& s = *sink.writer;
  if (stream == sink.video_stream) {
    const size_t luma = size_t{s.width} * s.height;
    if (bytes.size() < luma + luma / 2) return fail(libav_failure_text(AVERROR(EINVAL)));
    AVFrame* f = s.picture.get();
    if (int code = av_frame_make_writable(f); code < 0) return fail(libav_failure_text(code));
    for (uint32_t y = 0; y < s.height; ++y) {
      std::copy_n(bytes.data() + size_t{y} * s.width, s.width, f->data[0] + static_cast<ptrdiff_t>(y) * f->linesize[0]);
    }
    for (uint32_t y = 0; y < s.height / 2; ++y) {
      std::copy_n(bytes.data() + luma + size_t{y} * s.width, s.width,
                  f->data[1] + static_cast<ptrdiff_t>(y) * f->linesize[1]);
    }
    f->pts = time;
    f->pkt_duration = duration;
    if (int code = avcodec_send_frame(s.video.get(), f); code < 0) return fail(libav_failure_text(code));
    if (auto drained = drain(s, s.video.get(), s.video_stream); !drained) return fail(drained.error());
    return {};
  }
  if (!sink.has_audio || stream != sink.audio_stream) return fail(libav_failure_text(AVERROR(EINVAL)));
  if (s.next_audio_pts < 0) s.next_audio_pts = av_rescale_q(time, kHundredNanoseconds, AVRational{1, kAudioRate});
  const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
  s.pending_audio.insert(s.pending_audio.end(), samples, samples + bytes.size() / 2);
  const auto frame_size = static_cast<size_t>(s.audio->frame_size);
  while (s.pending_audio.size() / 2 >= frame_size) {
    if (auto sent = encode_audio_frame(s, frame_size); !sent) return fail(sent.error());
  }
  return {};
}

Result<void> finish_mp4_sink(Mp4Sink sink) {
  if (!sink.writer) return failure("Windows MP4 finalize:" + libav_failure_text(AVERROR(EINVAL)));
  Mp4SinkState& s = *sink.writer;
  auto fail = [](const std::string& text) { return failure("Windows MP4 finalize:" + text); };
  if (sink.has_audio) {
    if (s.pending_audio.size() >= 2) {
      if (auto sent = encode_audio_frame(s, s.pending_audio.size() / 2); !sent) return fail(sent.error());
    }
    avcodec_send_frame(s.audio.get(), nullptr);
    if (auto drained = drain(s, s.audio.get(), s.audio_stream); !drained) return fail(drained.error());
  }
  avcodec_send_frame(s.video.get(), nullptr);
  if (auto drained = drain(s, s.video.get(), s.video_stream); !drained) return fail(drained.error());
  if (int code = av_write_trailer(s.output.get()); code < 0) return fail(libav_failure_text(code));
  return {};
}

Result<std::vector<uint8_t>> rgba_to_nv12(std::span<const uint8_t> rgba, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0 || rgba.size() != size_t{width} * height * 4) {
    return failure("H264 requires even nonzero dimensions and a complete RGBA frame");
  }
  const size_t luma = size_t{width} * height;
  std::vector<uint8_t> out(luma + luma / 2);
  auto channel = [&](size_t pixel, int c) { return rgba[pixel * 4 + static_cast<size_t>(c)] / 255.0; };
  for (size_t i = 0; i < luma; ++i) {
    const double y = (0.2126 * channel(i, 0) + 0.7152 * channel(i, 1)) + 0.0722 * channel(i, 2);
    out[i] = clamp_round(y * 219 + 16, 16, 235);
  }
  for (uint32_t j = 0; j < height / 2; ++j) {
    for (uint32_t k = 0; k < width / 2; ++k) {
      double cb = 0;
      double cr = 0;
      for (uint32_t dy = 0; dy < 2; ++dy) {
        for (uint32_t dx = 0; dx < 2; ++dx) {
          const size_t p = size_t{j * 2 + dy} * width + k * 2 + dx;
          const double r = channel(p, 0);
          const double b = channel(p, 2);
          const double y = 0.0722 * b + (0.2126 * r + 0.7152 * channel(p, 1));
          cb += (b - y) * 112 / 0.9278 + 128;
          cr += (r - y) * 112 / 0.7874 + 128;
        }
      }
      out[luma + size_t{j} * width + 2 * k] = clamp_round(cb * 0.25, 16, 240);
      out[luma + size_t{j} * width + 2 * k + 1] = clamp_round(cr * 0.25, 16, 240);
    }
  }
  return out;
}

bool has_mf_encoder(EncoderQuery query) {
  return avcodec_find_encoder(query == EncoderQuery::H264Video ? AV_CODEC_ID_H264 : AV_CODEC_ID_AAC) != nullptr;
}

}  // namespace lt::app::media
