// Ogg Opus through FFmpeg's libopus encoder and Ogg muxer: the identification header carries the
// encoder's look-ahead as pre-skip, 48 kHz input and channel mapping family 0.
#include <algorithm>

#include "../media/libav_support.hpp"
#include "lt/app/export/audio_export.hpp"
#include "lt/app/export/image_writers.hpp"

namespace lt::app {
namespace {

constexpr int kOpusRate = 48000;
constexpr int kPacketSamples = 960;

Result<void> drain_packets(AVFormatContext* output, AVCodecContext* codec, AVStream* stream, AVPacket* packet) {
  for (;;) {
    const int got = avcodec_receive_packet(codec, packet);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return {};
    if (got < 0) return failure("Opus encode: " + media::libav_failure_text(got));
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (int written = av_write_frame(output, packet); written < 0) {
      return failure("Ogg Opus packet: " + media::libav_failure_text(written));
    }
  }
}

Result<void> write_ogg_opus(const std::filesystem::path& temp, std::span<const float> pcm, int channels) {
  media::quiet_libav_logging();
  const AVCodec* encoder = avcodec_find_encoder_by_name("libopus");
  if (encoder == nullptr) return failure("Opus settings: " + media::libav_failure_text(AVERROR_ENCODER_NOT_FOUND));
  media::CodecPtr codec(avcodec_alloc_context3(encoder));
  if (!codec) return failure("Opus settings: " + media::libav_failure_text(AVERROR(ENOMEM)));
  codec->sample_rate = kOpusRate;
  codec->sample_fmt = AV_SAMPLE_FMT_FLT;
  av_channel_layout_default(&codec->ch_layout, channels);
  codec->bit_rate = channels == 2 ? 128000 : 64000;
  codec->time_base = AVRational{1, kOpusRate};
  codec->frame_size = kPacketSamples;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "application", "audio", 0);
  const int opened = avcodec_open2(codec.get(), encoder, &options);
  av_dict_free(&options);
  if (opened < 0) return failure("Opus settings: " + media::libav_failure_text(opened));

  AVFormatContext* raw = nullptr;
  if (int code = avformat_alloc_output_context2(&raw, nullptr, "ogg", temp.c_str()); code < 0) {
    return failure("Ogg Opus header: " + media::libav_failure_text(code));
  }
  media::OutputPtr output(raw);
  AVStream* stream = avformat_new_stream(raw, nullptr);
  if (stream == nullptr) return failure("Ogg Opus header: " + media::libav_failure_text(AVERROR(ENOMEM)));
  avcodec_parameters_from_context(stream->codecpar, codec.get());
  stream->time_base = AVRational{1, kOpusRate};
  if (int code = avio_open(&raw->pb, temp.c_str(), AVIO_FLAG_WRITE); code < 0) {
    return failure(temp.string() + ": " + media::libav_failure_text(code));
  }
  if (int code = avformat_write_header(raw, nullptr); code < 0) {
    return failure("Ogg Opus header: " + media::libav_failure_text(code));
  }
  media::FramePtr frame(av_frame_alloc());
  media::PacketPtr packet(av_packet_alloc());
  if (!frame || !packet) return failure("Opus encode: " + media::libav_failure_text(AVERROR(ENOMEM)));
  const std::size_t samples = pcm.size() / static_cast<std::size_t>(channels);
  for (std::size_t at = 0; at < samples; at += kPacketSamples) {
    const std::size_t n = std::min<std::size_t>(kPacketSamples, samples - at);
    av_frame_unref(frame.get());
    frame->nb_samples = static_cast<int>(n);
    frame->format = AV_SAMPLE_FMT_FLT;
    frame->sample_rate = kOpusRate;
    av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
    if (int code = av_frame_get_buffer(frame.get(), 0); code < 0) {
      return failure("Opus encode: " + media::libav_failure_text(code));
    }
    std::copy_n(pcm.begin() + static_cast<std::ptrdiff_t>(at * static_cast<std::size_t>(channels)),
                n * static_cast<std::size_t>(channels), reinterpret_cast<float*>(frame->data[0]));
    frame->pts = static_cast<std::int64_t>(at);
    if (int code = avcodec_send_frame(codec.get(), frame.get()); code < 0) {
      return failure("Opus encode: " + media::libav_failure_text(code));
    }
    if (auto drained = drain_packets(raw, codec.get(), stream, packet.get()); !drained) return drained;
  }
  if (int code = avcodec_send_frame(codec.get(), nullptr); code < 0) {
    return failure("Opus encode: " + media::libav_failure_text(code));
  }
  if (auto drained = drain_packets(raw, codec.get(), stream, packet.get()); !drained) return drained;
  if (int code = av_write_trailer(raw); code < 0) return failure("Ogg Opus finish: " + media::libav_failure_text(code));
  if (int code = avio_closep(&raw->pb); code < 0) return failure("Ogg Opus finish: " + media::libav_failure_text(code));
  return {};
}

}  // namespace

Result<void> write_opus_export(const std::filesystem::path& output, const ExportSettings& s,
                               const ExportContext& context, const engine::SceneModel& scene) {
  auto span = audio_export_span(s, context);
  if (!span) return failure(span.error());
  auto mix = mix_export_audio(scene, context.fps, span->first, span->second, kOpusRate);
  if (!mix) return failure(mix.error());
  const int channels = s.stereo ? 2 : 1;
  const std::vector<float> pcm = s.stereo ? std::move(*mix) : downmix_to_mono(*mix);
  const std::filesystem::path temp = part_sibling(output);
  if (auto written = write_ogg_opus(temp, pcm, channels); !written) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return failure(written.error());
  }
  return move_into_place(temp, output);
}

}  // namespace lt::app
