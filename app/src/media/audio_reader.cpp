// Audio files through the FFmpeg demultiplexers and decoders. Only the royalty-free codecs are
// decoded: a track of any other codec (AAC among them) is refused as unsupported.
#include <algorithm>
#include <cstring>

#include "libav_support.hpp"
#include "lt/app/media/audio.hpp"
#include "media_numbers.hpp"

namespace lt::app::media {

using engine::MediaCodec;
using engine::MediaError;

struct AudioDecoderState {
  AudioInfo info;
  FormatPtr format;
  CodecPtr codec;
  PacketPtr packet;
  FramePtr frame;
  int track = -1;
  std::vector<float> buffer;  // decoded, not yet returned
  uint64_t position = 0;      // frame index of the buffer's first sample
  bool position_after_seek = false;
  uint64_t seek_target = 0;
};

namespace {

MediaCodec codec_of(AVCodecID id) {
  const AVCodecDescriptor* d = avcodec_descriptor_get(id);
  if (d != nullptr && std::string_view(d->name).starts_with("pcm_")) return MediaCodec::Wav;
  switch (id) {
    case AV_CODEC_ID_VORBIS:
      return MediaCodec::Vorbis;
    case AV_CODEC_ID_MP3:
      return MediaCodec::Mp3;
    case AV_CODEC_ID_OPUS:
      return MediaCodec::Opus;
    case AV_CODEC_ID_FLAC:
      return MediaCodec::Flac;
    case AV_CODEC_ID_ALAC:
      return MediaCodec::Alac;
    default:
      return MediaCodec::Unknown;
  }
}

float sample_at(const AVFrame* f, int channel, int index) {
  const auto format = static_cast<AVSampleFormat>(f->format);
  const int channels = f->ch_layout.nb_channels;
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const uint8_t* base = planar ? f->extended_data[channel] : f->extended_data[0];
  const size_t at = planar ? static_cast<size_t>(index) : static_cast<size_t>(index) * channels + channel;
  switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
      return (static_cast<float>(base[at]) - 128.0f) / 128.0f;
    case AV_SAMPLE_FMT_S16:
      return static_cast<float>(reinterpret_cast<const int16_t*>(base)[at]) / 32768.0f;
    case AV_SAMPLE_FMT_S32:
      return static_cast<float>(reinterpret_cast<const int32_t*>(base)[at] / 2147483648.0);
    case AV_SAMPLE_FMT_S64:
      return static_cast<float>(static_cast<double>(reinterpret_cast<const int64_t*>(base)[at]) /
                                9223372036854775808.0);
    case AV_SAMPLE_FMT_FLT:
      return reinterpret_cast<const float*>(base)[at];
    case AV_SAMPLE_FMT_DBL:
      return static_cast<float>(reinterpret_cast<const double*>(base)[at]);
    default:
      return 0.0f;
  }
}

void append_frame(AudioDecoderState& s) {
  const AVFrame* f = s.frame.get();
  const int channels = f->ch_layout.nb_channels;
  for (int i = 0; i < f->nb_samples; ++i) {
    for (int c = 0; c < s.info.channels; ++c) s.buffer.push_back(c < channels ? sample_at(f, c, i) : 0.0f);
  }
}

uint64_t frames_of_timestamp(const AudioDecoderState& s, int64_t ts) {
  const AVStream* stream = s.format->streams[s.track];
  if (stream->start_time != AV_NOPTS_VALUE) ts -= stream->start_time;
  if (ts <= 0) return 0;
  return static_cast<uint64_t>(
      av_rescale_q(ts, stream->time_base, AVRational{1, static_cast<int>(s.info.sample_rate)}));
}

// One step: true when new samples were added, false when the stream has ended.
bool decode_next_packet(AudioDecoderState& s) {
  for (;;) {
    const int got = avcodec_receive_frame(s.codec.get(), s.frame.get());
    if (got == 0) {
      if (s.position_after_seek) {
        int64_t ts = s.frame->best_effort_timestamp;
        s.position = ts == AV_NOPTS_VALUE ? s.seek_target : frames_of_timestamp(s, ts);
        s.position_after_seek = false;
      }
      if (s.info.channels == 0) s.info.channels = static_cast<uint16_t>(std::max(s.frame->ch_layout.nb_channels, 0));
      const bool any = s.frame->nb_samples > 0 && s.info.channels > 0;
      append_frame(s);
      av_frame_unref(s.frame.get());
      if (!any) continue;
      return true;
    }
    if (got != AVERROR(EAGAIN)) return false;
    if (av_read_frame(s.format.get(), s.packet.get()) < 0) {
      if (avcodec_send_packet(s.codec.get(), nullptr) < 0) return false;
      continue;
    }
    if (s.packet->stream_index == s.track) {
      const int sent = avcodec_send_packet(s.codec.get(), s.packet.get());
      if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
        av_packet_unref(s.packet.get());
        return false;
      }
    }
    av_packet_unref(s.packet.get());
  }
}

uint64_t buffered_frames(const AudioDecoderState& s) { return s.buffer.size() / s.info.channels; }

void drop_front(AudioDecoderState& s, uint64_t frames) {
  s.buffer.erase(s.buffer.begin(), s.buffer.begin() + static_cast<ptrdiff_t>(frames * s.info.channels));
  s.position += frames;
}

class AudioFileBackend final : public engine::MediaBackend {
 public:
  bool accepts(std::string_view extension) const override { return handles_audio_extension(extension); }
  engine::MediaResult<std::unique_ptr<engine::MediaDecoder>> open(const std::filesystem::path& path) override;
};

class OpenAudioFile final : public engine::MediaDecoder {
 public:
  explicit OpenAudioFile(AudioReader reader) : reader_(std::move(reader)) {}
  engine::MediaInfo info() const override {
    const AudioInfo& a = reader_.info();
    engine::MediaInfo info;
    info.codec = a.codec;
    info.length = a.frames.value_or(0);
    info.sample_rate = a.sample_rate;
    info.channels = a.channels;
    return info;
  }

 private:
  AudioReader reader_;
};

engine::MediaResult<std::unique_ptr<engine::MediaDecoder>> AudioFileBackend::open(const std::filesystem::path& path) {
  auto reader = decode_audio_file(path);
  if (!reader) return tl::unexpected(reader.error());
  return std::make_unique<OpenAudioFile>(std::move(*reader));
}

}  // namespace

AudioReader::AudioReader(std::unique_ptr<AudioDecoderState> state) : state_(std::move(state)) {}
AudioReader::~AudioReader() = default;
AudioReader::AudioReader(AudioReader&&) noexcept = default;
AudioReader& AudioReader::operator=(AudioReader&&) noexcept = default;
const AudioInfo& AudioReader::info() const { return state_->info; }

std::string_view audio_backend_name() { return "FFmpeg libavformat (mp3/flac/vorbis/wav)"; }

bool handles_audio_extension(std::string_view extension) {
  const std::string e = lower_ascii(extension);
  for (std::string_view known : {"mp3", "ogg", "oga", "wav", "wave", "aif", "aiff", "flac", "opus", "m4a"}) {
    if (e == known) return true;
  }
  return false;
}

std::unique_ptr<engine::MediaBackend> make_audio_file_backend() { return std::make_unique<AudioFileBackend>(); }

engine::MediaResult<AudioReader> decode_audio_file(const std::filesystem::path& path) {
  quiet_libav_logging();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return tl::unexpected(MediaError::not_found());
  auto s = std::make_unique<AudioDecoderState>();
  AVFormatContext* raw = nullptr;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const std::string url = "file:" + std::filesystem::absolute(path).string();
  const int opened = avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) {
    return tl::unexpected(opened == AVERROR(ENOENT) || opened == AVERROR(EACCES)
                              ? MediaError::not_found()
                              : MediaError::unsupported(MediaCodec::Unknown));
  }
  s->format.reset(raw);
  if (avformat_find_stream_info(raw, nullptr) < 0) return tl::unexpected(MediaError::unsupported(MediaCodec::Unknown));
  s->track = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (s->track < 0) return tl::unexpected(MediaError::unsupported(MediaCodec::Unknown));
  AVStream* stream = raw->streams[s->track];
  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    raw->streams[i]->discard = static_cast<int>(i) == s->track ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  const AVCodecParameters* p = stream->codecpar;
  s->info.codec = codec_of(p->codec_id);
  if (p->sample_rate <= 0) return tl::unexpected(MediaError::decode(0));
  s->info.sample_rate = static_cast<uint32_t>(p->sample_rate);
  s->info.channels = static_cast<uint16_t>(std::max(p->ch_layout.nb_channels, 0));
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    s->info.frames =
        static_cast<uint64_t>(av_rescale_q(stream->duration, stream->time_base, AVRational{1, p->sample_rate}));
  }
  const AVCodec* decoder = s->info.codec == MediaCodec::Unknown ? nullptr : avcodec_find_decoder(p->codec_id);
  if (decoder == nullptr) return tl::unexpected(MediaError::unsupported(s->info.codec));
  s->codec.reset(avcodec_alloc_context3(decoder));
  if (!s->codec || avcodec_parameters_to_context(s->codec.get(), p) < 0 ||
      avcodec_open2(s->codec.get(), decoder, nullptr) < 0) {
    return tl::unexpected(MediaError::unsupported(s->info.codec));
  }
  s->packet.reset(av_packet_alloc());
  s->frame.reset(av_frame_alloc());
  if (s->info.channels == 0) {
    if (!decode_next_packet(*s)) return tl::unexpected(MediaError::decode(1));
  }
  if (s->info.channels == 0) return tl::unexpected(MediaError::decode(1));
  return AudioReader(std::move(s));
}

engine::MediaResult<uint64_t> AudioReader::read_audio_frames(uint64_t position, std::span<float> out) {
  AudioDecoderState& s = *state_;
  const uint64_t c = s.info.channels;
  if (out.size() < c) return 0;
  const uint64_t wanted = out.size() / c;
  if (position < s.position || position > s.position + s.info.sample_rate + buffered_frames(s)) {
    // Stream time stamps are in the stream's time base, never frame indices.
    const AVStream* stream = s.format->streams[s.track];
    // Land a little early: a decoder restarted mid-stream (MP3's bit reservoir, Opus' pre-roll) gives
    // silence for its first packets, which then fall before the position and are dropped.
    const uint64_t preroll =
        std::max<uint64_t>(static_cast<uint64_t>(std::max(stream->codecpar->seek_preroll, 0)), s.info.sample_rate / 10);
    const uint64_t landing = position > preroll ? position - preroll : 0;
    int64_t ts = av_rescale_q(static_cast<int64_t>(landing), AVRational{1, static_cast<int>(s.info.sample_rate)},
                              stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE) ts += stream->start_time;
    if (av_seek_frame(s.format.get(), s.track, ts, AVSEEK_FLAG_BACKWARD) < 0) {
      return tl::unexpected(MediaError::decode(position));
    }
    avcodec_flush_buffers(s.codec.get());
    s.buffer.clear();
    s.position = landing;
    s.seek_target = landing;
    s.position_after_seek = true;
    // The first frame after the seek tells where the stream really stands.
    if (!decode_next_packet(s)) return 0;
  }
  while (s.position < position) {
    if (buffered_frames(s) < 1) {
      if (!decode_next_packet(s)) return 0;
      continue;
    }
    drop_front(s, std::min(position - s.position, buffered_frames(s)));
  }
  while (buffered_frames(s) < wanted) {
    if (!decode_next_packet(s)) break;
  }
  const uint64_t n = std::min(wanted, buffered_frames(s));
  std::copy(s.buffer.begin(), s.buffer.begin() + static_cast<ptrdiff_t>(n * c), out.begin());
  s.buffer.erase(s.buffer.begin(), s.buffer.begin() + static_cast<ptrdiff_t>(n * c));
  s.position += n;
  return n;
}

}  // namespace lt::app::media
