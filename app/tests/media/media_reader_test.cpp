// The media reader: routing by first codec, the in-process decoder reading forward and seeking, the
// outside ffmpeg kept running across nearby requests, and the size a placed clip gets.
#include "lt/app/media/media_reader.hpp"

#include <gtest/gtest.h>

#include "../../src/media/platform_video.hpp"
#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;
using lt::app::testing::make_h264_clip;
using lt::app::testing::make_png;
using lt::app::testing::run_outside_ffmpeg;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_bytes;

TEST(MediaReader, RoutesByTheFirstAudiovisualCodecAndRemembers) {
  const auto folder = scratch_folder("routing");
  auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  auto box = [&](const std::string& type, const std::string& body) { return be(8 + body.size()) + type + body; };
  auto mp4 = [&](std::vector<std::string> formats) {
    std::string entries;
    for (auto& f : formats) entries += box(f, std::string(8, '\0'));
    return box("ftyp", "isom0000") +
           box("moov",
               box("trak", box("mdia", box("minf", box("stbl", box("stsd", std::string(4, '\0') + be(formats.size()) +
                                                                               entries))))));
  };
  write_bytes(folder / "tc.mp4", mp4({"tmcd", "avc1"}));
  write_bytes(folder / "vp9.mp4", mp4({"vp09"}));
  write_bytes(folder / "prores.mov", mp4({"apcn"}));
  MediaReader reader = new_media_reader();
  EXPECT_TRUE(codec_policy_refuses(reader, (folder / "tc.mp4").string()));
  EXPECT_FALSE(codec_policy_refuses(reader, (folder / "vp9.mp4").string()));
  EXPECT_FALSE(codec_policy_refuses(reader, (folder / "prores.mov").string()));
  EXPECT_FALSE(codec_policy_refuses(reader, (folder / "missing.mp4").string()));
  // Answered from the cache even after the file changed; the worker's forget reads it afresh.
  write_bytes(folder / "vp9.mp4", mp4({"avc1"}));
  EXPECT_FALSE(codec_policy_refuses(reader, (folder / "vp9.mp4").string()));
  EXPECT_FALSE(codec_policy_refuses(reader, folder.string() + "//vp9.mp4"));  // the same path, written otherwise
  forget_media_path(reader, (folder / "vp9.mp4").string());
  EXPECT_TRUE(codec_policy_refuses(reader, (folder / "vp9.mp4").string()));
}

TEST(MediaReader, InProcessDecoderReadsForwardAndSeeksOnJumps) {
  const auto folder = scratch_folder("platform-decoder");
  const std::string clip = (folder / "clip.mp4").string();
  make_h264_clip(clip, 64, 48, 30, 30);
  MediaReader reader = new_media_reader();
  auto info = probe_video_info(reader, clip);
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(std::tuple(info->width, info->height), std::tuple(64u, 48u));
  EXPECT_NEAR(info->fps, 30, 1e-6);
  EXPECT_NEAR(info->duration, 1.0, 0.05);

  auto level = [](const VideoFrame& f) { return f.pixels[0]; };
  auto f0 = read_video_frame_mf(reader, clip, 0);
  auto f1 = read_video_frame_mf(reader, clip, 1.0 / 30);
  ASSERT_TRUE(f0 && f1) << (f0 ? f1.error() : f0.error());
  EXPECT_LT(level(*f0), level(*f1));
  EXPECT_EQ(f0->pixels[3], 1.0f);
  auto back = read_video_frame_mf(reader, clip, 0);  // going back seeks
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, f0->pixels);
  auto late = read_video_frame_mf(reader, clip, 20.0 / 30);
  ASSERT_TRUE(late);
  EXPECT_GT(level(*late), level(*f1));
  EXPECT_EQ(read_video_frame_mf(reader, clip, 5).error(), "past the end of the file");
  EXPECT_TRUE(read_video_frame_mf(reader, (folder / "none.mp4").string(), 0)
                  .error()
                  .starts_with("Media Foundation could not open the file: "));
  lt::app::testing::make_wav(folder / "sound.wav", 8000, 1, 800, [](uint32_t, uint16_t) { return 0.0; });
  EXPECT_TRUE(read_video_frame_mf(reader, (folder / "sound.wav").string(), 0)
                  .error()
                  .starts_with("this file has no video stream Windows will read: "));
  EXPECT_TRUE(has_mf_video_decoder(fourcc_code('H', '2', '6', '4')));
  EXPECT_FALSE(has_mf_video_decoder(0xDEADBEEFu));
}

TEST(MediaReader, OutsideToolsProbeAndKeepOneProcessRunning) {
  const auto folder = scratch_folder("outside-tools");
  const std::string clip = (folder / "clip.webm").string();
  if (!run_outside_ffmpeg(
          {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "3", "-c:v", "libvpx-vp9", "-b:v", "200k", clip})) {
    GTEST_SKIP() << "no outside ffmpeg with VP9";
  }
  MediaReader reader = new_media_reader();
  EXPECT_FALSE(codec_policy_refuses(reader, clip));
  auto info = probe_video_with_ffprobe(reader, clip);
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(info->codec, "vp9");
  EXPECT_DOUBLE_EQ(info->fps, 25);
  auto pid = [&] { return reader.pipe ? reader.pipe->process.pid() : -1; };
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 10 / 25.0));
  const int first = pid();
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 11 / 25.0));
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 12 / 25.0));
  EXPECT_EQ(pid(), first);
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 40 / 25.0));
  EXPECT_EQ(pid(), first);
  EXPECT_EQ(reader.pipe->next, 41);
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 40 / 25.0));  // the same frame again restarts
  EXPECT_NE(pid(), first);
  const int second = pid();
  ASSERT_TRUE(decode_frames_with_ffmpeg(reader, clip, 72 / 25.0));  // 31 ahead restarts too
  EXPECT_NE(pid(), second);
  EXPECT_EQ(decode_frames_with_ffmpeg(reader, (folder / "missing.webm").string(), 0).error(),
            "no video stream in that file");
  // A path that looks like an option or a URL is only ever a file name.
  EXPECT_EQ(tool_media_argument("-i"), std::nullopt);
  EXPECT_EQ(tool_media_argument("http://example.com/a.mp4"), std::nullopt);
  EXPECT_EQ(tool_media_argument(clip), "file:" + clip);

  MediaReader lonely;
  lonely.ffmpeg = folder / "ffmpeg";  // no ffprobe beside it
  EXPECT_EQ(probe_video_with_ffprobe(lonely, clip).error(), "ffprobe is missing beside ffmpeg");
  MediaReader without;
  EXPECT_EQ(decode_frames_with_ffmpeg(without, clip, 0).error(), "no decoder on this machine");
}

TEST(MediaReader, FfprobeValuesAndPlacedSizes) {
  const std::string out = "codec_name=h264\r\nwidth= 640 \nr_frame_rate=30000/1001\nwidth=2\n";
  EXPECT_EQ(ffprobe_value(out, "width"), "640");
  EXPECT_EQ(ffprobe_value(out, "codec_name"), "h264");
  EXPECT_EQ(ffprobe_value(out, "height"), std::nullopt);

  const struct {
    double cw, ch;
    std::optional<std::pair<double, double>> picture;
    double w, h;
  } cases[] = {
      {1920, 1080, std::pair(3840.0, 2160.0), 1, 0.5625},
      {1920, 1080, std::pair(1000.0, 2000.0), 0.28125, 0.5625},
      {1920, 1080, std::pair(1000.0, 1000.0), 1000 / 1920.0, 1000 / 1920.0},
      {1920, 1080, std::pair(100.0, 50.0), 100 / 1920.0, 50 / 1920.0},
      {1920, 1080, std::nullopt, 0.8, 0.45},
      {1080, 1920, std::nullopt, 0.8, 0.45},
      {1920, 800, std::nullopt, 0.8 * (0.8 * 800 / 1920 / 0.45), 0.8 * 800 / 1920},
      {0, 0, std::pair(100.0, 50.0), 1, 0.5},
  };
  for (const auto& c : cases) {
    const auto [w, h] = fit_media_size(c.cw, c.ch, c.picture);
    EXPECT_NEAR(w, c.w, 1e-9) << c.cw << "x" << c.ch;
    EXPECT_NEAR(h, c.h, 1e-9) << c.cw << "x" << c.ch;
  }
  const auto folder = scratch_folder("placed");
  make_png(folder / "wide.png", 100, 50, std::vector<uint8_t>(100 * 50 * 4, 255));
  const auto [w, h] = placed_media_size(1920, 1080, (folder / "wide.png").string());
  EXPECT_NEAR(w, 100 / 1920.0, 1e-12);
  EXPECT_NEAR(h, 50 / 1920.0, 1e-12);
}

}  // namespace
