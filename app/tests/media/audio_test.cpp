// Audio files read from any frame position, the gains of a clip, the schedule of a mix window and the
// resampling mixer.
#include "lt/app/media/audio.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "lt/app/media/encoders.hpp"
#include "lt/units/json.hpp"
#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;
using lt::app::testing::make_h264_clip;
using lt::app::testing::make_wav;
using lt::app::testing::scratch_folder;

float ramp(uint32_t s, uint16_t c) { return static_cast<float>((s % 1000) / 1000.0 - 0.5) * (c == 0 ? 1.0f : -1.0f); }

TEST(AudioReader, ReadsWavFromAnyPosition) {
  const auto folder = scratch_folder("audio-read");
  make_wav(folder / "short.wav", 48000, 2, 400, ramp);
  auto reader = decode_audio_file(folder / "short.wav");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->info().codec, lt::engine::MediaCodec::Wav);
  EXPECT_EQ(reader->info().sample_rate, 48000u);
  EXPECT_EQ(reader->info().channels, 2);
  EXPECT_EQ(reader->info().frames, 400u);
  std::vector<float> out(2000);
  EXPECT_EQ(reader->read_audio_frames(0, out), 400u);
  EXPECT_NEAR(out[2 * 399], ramp(399, 0), 1e-4);
  EXPECT_EQ(reader->read_audio_frames(400, out), 0u);
  std::vector<float> three(3);
  EXPECT_EQ(reader->read_audio_frames(10, three), 1u);
  EXPECT_NEAR(three[1], ramp(10, 1), 1e-4);

  make_wav(folder / "long.wav", 48000, 1, 300000, ramp);
  auto mono = decode_audio_file(folder / "long.wav");
  ASSERT_TRUE(mono);
  std::vector<float> block(1000);
  ASSERT_EQ(mono->read_audio_frames(0, block), 1000u);
  const std::vector<float> first = block;
  ASSERT_EQ(mono->read_audio_frames(48000, block), 1000u);  // forward within a second: decoded on
  EXPECT_NEAR(block[0], ramp(48000, 0), 1e-4);
  ASSERT_EQ(mono->read_audio_frames(200000, block), 1000u);  // a jump: seeks
  EXPECT_NEAR(block[7], ramp(200007, 0), 1e-4);
  ASSERT_EQ(mono->read_audio_frames(0, block), 1000u);  // back: seeks and gives the same samples
  EXPECT_EQ(block, first);

  EXPECT_EQ(decode_audio_file(folder / "none.wav").error(), lt::engine::MediaError::not_found());
  EXPECT_TRUE(handles_audio_extension("MP3"));
  EXPECT_TRUE(handles_audio_extension("wave"));
  for (const char* no : {"aac", "mp4", ""}) EXPECT_FALSE(handles_audio_extension(no)) << no;
  EXPECT_TRUE(audio_backend_name().ends_with(" (mp3/flac/vorbis/wav)"));
}

TEST(AudioReader, AacTrackIsRefusedAndMp3RoundTrips) {
  const auto folder = scratch_folder("audio-codecs");
  auto sink = open_mp4_sink(folder / "aac.mp4", 16, 16, 25, 100000, true);
  ASSERT_TRUE(sink) << sink.error();
  std::vector<int16_t> pcm(2 * 4800, 1000);
  ASSERT_TRUE(write_sink_sample(*sink, sink->audio_stream,
                                {reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size() * 2}, 0, 1000000));
  auto nv12 = rgba_to_nv12(std::vector<uint8_t>(16 * 16 * 4, 128), 16, 16);
  ASSERT_TRUE(write_sink_sample(*sink, sink->video_stream, *nv12, 0, 400000));
  ASSERT_TRUE(finish_mp4_sink(std::move(*sink)));
  EXPECT_EQ(decode_audio_file(folder / "aac.mp4").error(),
            lt::engine::MediaError::unsupported(lt::engine::MediaCodec::Unknown));
  if (auto probe = lt::app::testing::outside_ffprobe(folder / "aac.mp4")) {
    EXPECT_NE(probe->find("codec_name=h264"), std::string::npos) << *probe;
    EXPECT_NE(probe->find("codec_name=aac"), std::string::npos) << *probe;
  }

  std::vector<int16_t> tone(2 * 10000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / 2) * 0.05));
  ASSERT_TRUE(encode_mp3_file(folder / "tone.mp3", tone, 44100, 2, 192000));
  auto mp3 = decode_audio_file(folder / "tone.mp3");
  ASSERT_TRUE(mp3);
  EXPECT_EQ(mp3->info().codec, lt::engine::MediaCodec::Mp3);
  EXPECT_EQ(mp3->info().sample_rate, 44100u);
  EXPECT_EQ(mp3->info().channels, 2);
  if (auto probe = lt::app::testing::outside_ffprobe(folder / "tone.mp3")) {
    EXPECT_NE(probe->find("codec_name=mp3"), std::string::npos) << *probe;
    EXPECT_NE(probe->find("sample_rate=44100"), std::string::npos) << *probe;
  }
  EXPECT_TRUE(encode_mp3_file(folder / "empty.mp3", {}, 44100, 1, 128000));
  EXPECT_TRUE(encode_mp3_file(folder / "no-folder" / "x.mp3", tone, 44100, 2, 192000)
                  .error()
                  .starts_with("Media Foundation MP3 encoder at create MP3 sink: "));
  // Seeking an MP3 (whose stream time base is not one tick per sample) lands on the same samples as
  // reading there in order.
  std::vector<int16_t> long_tone(2 * 120000);
  for (size_t i = 0; i < long_tone.size(); ++i) {
    long_tone[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / 2) * 0.003 * (1 + (i / 2) / 40000)));
  }
  ASSERT_TRUE(encode_mp3_file(folder / "long.mp3", long_tone, 44100, 2, 192000));
  auto in_order = decode_audio_file(folder / "long.mp3");
  auto jumping = decode_audio_file(folder / "long.mp3");
  ASSERT_TRUE(in_order && jumping);
  std::vector<float> walk(2 * 1000), expected(2 * 500), got(2 * 500);
  for (uint64_t at = 0; at < 90000; at += 1000) ASSERT_EQ(in_order->read_audio_frames(at, walk), 1000u);
  ASSERT_EQ(in_order->read_audio_frames(90000, expected), 500u);
  ASSERT_EQ(jumping->read_audio_frames(0, got), 500u);
  ASSERT_EQ(jumping->read_audio_frames(90000, got), 500u);
  for (size_t i = 0; i < got.size(); i += 37) EXPECT_NEAR(got[i], expected[i], 1e-3) << i;
  const auto chunks = mp3_chunk_times(10000, 44100);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(std::tuple(chunks[1].time, chunks[1].duration), std::tuple(928798, 928798));
  EXPECT_EQ(std::tuple(chunks[2].time, chunks[2].duration, chunks[2].frames), std::tuple(1857596, 409977, 1808ull));
}

TEST(AudioReader, OpusStartsAfterItsDeclaredDelay) {
  const auto folder = scratch_folder("audio-opus");
  const auto opus = folder / "tone.opus";
  const auto reference = folder / "reference.wav";
  if (!lt::app::testing::run_outside_ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", "0.5",
                                             "-c:a", "libopus", opus.string()}) ||
      !lt::app::testing::run_outside_ffmpeg({"-i", opus.string(), "-c:a", "pcm_f32le", reference.string()})) {
    GTEST_SKIP() << "no outside ffmpeg with Opus";
  }
  auto ours = decode_audio_file(opus);
  auto theirs = decode_audio_file(reference);
  ASSERT_TRUE(ours && theirs);
  EXPECT_EQ(ours->info().codec, lt::engine::MediaCodec::Opus);
  std::vector<float> a(4000), b(4000);
  ASSERT_EQ(ours->read_audio_frames(0, a), 4000u);
  ASSERT_EQ(theirs->read_audio_frames(0, b), 4000u);
  for (size_t i = 0; i < a.size(); i += 97) EXPECT_NEAR(a[i], b[i], 1e-4) << i;
}

TEST(AudioMix, GainsFromTheClipsLevel) {
  auto clip_with = [](const char* property) {
    std::string text =
        R"({"id":"c","duration":10,"sourceIn":2,"containers":{"source":{"entries":[{"id":"e","cap":"media.audio","on":true}]}},"properties":{"src.e.gain":)";
    text += property;
    text += "}}";
    return lt::engine::read_clip_model(lt::parse_json(text).value());
  };
  EXPECT_EQ(collect_audio_clips(clip_with(R"({"static":-60})")).gain, 0.0f);
  EXPECT_NEAR(collect_audio_clips(clip_with(R"({"static":-6})")).gain, 0.501187f, 1e-6);
  EXPECT_EQ(collect_audio_clips(clip_with(R"({"static":"loud"})")).gain, 1.0f);
  const ClipGain keyed =
      collect_audio_clips(clip_with(R"({"keyframes":[{"frame":2,"value":0},{"frame":13,"value":-20}]})"));
  ASSERT_EQ(keyed.table.size(), 12u);
  EXPECT_FLOAT_EQ(keyed.gain, 1.0f);
  EXPECT_NEAR(keyed.table[11], 0.1f, 1e-6);
  auto none = lt::engine::read_clip_model(lt::parse_json(R"({"id":"c"})").value());
  EXPECT_EQ(collect_audio_clips(none).gain, 1.0f);
  EXPECT_EQ(decibels_to_gain(std::nan("")), 0.0f);
}

TEST(AudioMix, ScheduleAndResample) {
  AudioClipEntry clip;
  clip.start = 1;
  clip.length = 100;
  clip.source_rate = 44100;
  auto spans = schedule_audio_clips({clip}, 0, 30, 48000, 4096);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].output_start, 1600u);
  EXPECT_EQ(spans[0].output_count, 4096u - 1600u);
  EXPECT_DOUBLE_EQ(spans[0].ratio, 0.91875);
  AudioClipEntry silent = clip;
  silent.silent = true;
  AudioClipEntry quiet = clip;
  quiet.gain = 0;
  EXPECT_TRUE(schedule_audio_clips({silent, quiet}, 0, 30, 48000, 4096).empty());
  EXPECT_TRUE(schedule_audio_clips({clip}, 0, 30, 48000, 0).empty());

  std::vector<float> out(8, 0);
  const std::vector<float> ones(4, 1);
  mix_resampled_into(out, ones, 1, 1, 0, 1);
  EXPECT_EQ(out, (std::vector<float>{1, 1, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.25f}));
  std::vector<float> six(6 * 2, 0);
  six[0] = 0.5f, six[1] = -0.5f, six[2] = 9;
  std::vector<float> stereo(2, 0);
  mix_resampled_into(stereo, six, 6, 1, 1, 1);
  EXPECT_EQ(stereo, (std::vector<float>{0.5f, -0.5f}));
  std::vector<float> interpolated(4, 0);
  mix_resampled_into(interpolated, std::vector<float>{0, 1, 2}, 1, 1, 1, 0.5);
  EXPECT_EQ(interpolated, (std::vector<float>{0, 0, 0.5f, 0.5f}));
}

}  // namespace

namespace {

TEST(AudioReader, OpensThroughTheEngineBackendsUnderThePolicy) {
  const auto folder = scratch_folder("audio-backend");
  make_wav(folder / "tone.wav", 22050, 2, 100, ramp);
  lt::engine::MediaRegistry registry = lt::engine::new_media_registry();
  lt::engine::register_media_backend(registry, make_audio_file_backend());
  auto opened = lt::engine::open_media(registry, (folder / "tone.wav").string());
  ASSERT_TRUE(opened) << lt::engine::media_error_text(opened.error());
  EXPECT_EQ((*opened)->info().codec, lt::engine::MediaCodec::Wav);
  EXPECT_EQ((*opened)->info().sample_rate, 22050u);
  EXPECT_EQ((*opened)->info().length, 100u);
  EXPECT_FALSE(lt::engine::open_media(registry, (folder / "tone.aac").string()));
}

}  // namespace
