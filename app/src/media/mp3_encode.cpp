// MP3 files through LAME. The step names are those of the reports a failed export shows.
#include <algorithm>

#include "libav_support.hpp"
#include "lt/app/media/encoders.hpp"

namespace lt::app::media {
namespace {

constexpr uint64_t kChunkFrames = 4096;

std::string step_failure(std::string_view step, std::string_view text) {
  return "Media Foundation MP3 encoder at " + std::string(step) + ": " + std::string(text);
}

struct Mp3Writer {
  OutputPtr output;
  CodecPtr codec;
  AVStream* stream = nullptr;
  FramePtr frame;
  PacketPtr packet;
  std::vector<int16_t> pending;  // interleaved samples not yet in a full encoder frame
  int64_t next_pts = 0;
  uint16_t channels = 1;

  Result<void> drain() { return write_encoded_packets(output.get(), codec.get(), stream, packet.get()); }

  Result<void> encode(size_t frames) {
    frame->nb_samples = static_cast<int>(frames);
    if (int code = av_frame_make_writable(frame.get()); code < 0) return failure(libav_failure_text(code));
    for (size_t i = 0; i < frames; ++i) {
      for (uint16_t c = 0; c < channels; ++c) {
        reinterpret_cast<int16_t*>(frame->extended_data[c])[i] = pending[i * channels + c];
      }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(frames * channels));
    frame->pts = next_pts;
    next_pts += static_cast<int64_t>(frames);
    if (int code = avcodec_send_frame(codec.get(), frame.get()); code < 0) return failure(libav_failure_text(code));
    return drain();
  }
};

}  // namespace

std::vector<ChunkTime> mp3_chunk_times(uint64_t frames, uint32_t rate) {
  std::vector<ChunkTime> chunks;
  for (uint64_t done = 0; done < frames; done += kChunkFrames) {
    const uint64_t f = std::min(kChunkFrames, frames - done);
    chunks.push_back({static_cast<int64_t>(done * 10000000 / rate), static_cast<int64_t>(f * 10000000 / rate), f});
  }
  return chunks;
}

Result<void> encode_mp3_file(const std::filesystem::path& path, std::span<const int16_t> samples, uint32_t sample_rate,
                             uint16_t channels, uint32_t bit_rate) {
  quiet_libav_logging();
  Mp3Writer w;
  w.channels = channels;
  AVFormatContext* raw = nullptr;
  int code = avformat_alloc_output_context2(&raw, nullptr, "mp3", nullptr);
  if (code < 0) return failure(step_failure("create output type", libav_failure_text(code)));
  w.output.reset(raw);
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MP3);
  if (encoder == nullptr)
    return failure(step_failure("create output type", libav_failure_text(AVERROR_ENCODER_NOT_FOUND)));
  w.codec.reset(avcodec_alloc_context3(encoder));
  if (!w.codec) return failure(step_failure("create input type", libav_failure_text(AVERROR(ENOMEM))));
  w.codec->sample_fmt = AV_SAMPLE_FMT_S16P;
  w.codec->sample_rate = static_cast<int>(sample_rate);
  av_channel_layout_default(&w.codec->ch_layout, channels);
  w.codec->bit_rate = bit_rate;
  w.codec->time_base = AVRational{1, static_cast<int>(sample_rate)};
  code = avio_open(&w.output->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) return failure(step_failure("create MP3 sink", libav_failure_text(code)));
  w.stream = avformat_new_stream(w.output.get(), nullptr);
  if (w.stream == nullptr) return failure(step_failure("add MP3 stream", libav_failure_text(AVERROR(ENOMEM))));
  if ((code = avcodec_open2(w.codec.get(), encoder, nullptr)) < 0) {
    return failure(step_failure("set PCM input", libav_failure_text(code)));
  }
  avcodec_parameters_from_context(w.stream->codecpar, w.codec.get());
  w.stream->time_base = w.codec->time_base;
  if ((code = avformat_write_header(w.output.get(), nullptr)) < 0) {
    return failure(step_failure("begin MP3 writing", libav_failure_text(code)));
  }
  w.frame.reset(av_frame_alloc());
  w.packet.reset(av_packet_alloc());
  const auto frame_size = static_cast<size_t>(w.codec->frame_size > 0 ? w.codec->frame_size : 1152);
  w.frame->format = w.codec->sample_fmt;
  w.frame->nb_samples = static_cast<int>(frame_size);
  av_channel_layout_copy(&w.frame->ch_layout, &w.codec->ch_layout);
  if ((code = av_frame_get_buffer(w.frame.get(), 0)) < 0)
    return failure(step_failure("create PCM buffer", libav_failure_text(code)));
  const size_t chunk = kChunkFrames * channels;
  for (size_t at = 0; at < samples.size(); at += chunk) {
    const auto part = samples.subspan(at, std::min(chunk, samples.size() - at));
    w.pending.insert(w.pending.end(), part.begin(), part.end());
    while (w.pending.size() / channels >= frame_size) {
      if (auto sent = w.encode(frame_size); !sent) return failure(step_failure("write MP3 sample", sent.error()));
    }
  }
  if (w.pending.size() / channels > 0) {
    if (auto sent = w.encode(w.pending.size() / channels); !sent)
      return failure(step_failure("write MP3 sample", sent.error()));
  }
  avcodec_send_frame(w.codec.get(), nullptr);
  if (auto drained = w.drain(); !drained) return failure(step_failure("finalize MP3", drained.error()));
  if ((code = av_write_trailer(w.output.get())) < 0)
    return failure(step_failure("finalize MP3", libav_failure_text(code)));
  return {};
}

}  // namespace lt::app::media
