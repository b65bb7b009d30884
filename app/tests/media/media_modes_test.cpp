// The media modes and proxy tools run in-process, as a user would call them.
#include "lt/app/modes/media_modes.hpp"

#include <gtest/gtest.h>

#include "lt/units/json.hpp"
#include "media/media_fixtures.hpp"

namespace {

using lt::app::testing::make_h264_clip;
using lt::app::testing::make_wav;
using lt::app::testing::run_in_process;
using lt::app::testing::ScopedEnv;
using lt::app::testing::scratch_folder;

TEST(MediaModes, MediaReportLinesAndSummary) {
  const auto run = run_in_process({"--media", "/nonexistent/clip.mov"});
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.out.starts_with(fmt::format(
      "{:<44} {:>6} {:<10} {:<22} BLOCKED - could not read the file: ", "clip.mov", "video", "-", "unreadable")))
      << run.out;
  EXPECT_TRUE(run.out.ends_with(
      "\n0 admitted (0 of them decoded by the OS), 0 refused as licensed, 1 unidentified, of 1 files\n"));
  const auto usage = run_in_process({"--media"});
  EXPECT_EQ(usage.code, 2);
  EXPECT_EQ(usage.err, "usage: lumatrope-host --media <file> [file...]\n");

  const auto folder = scratch_folder("media-report");
  make_h264_clip(folder / "clip.mp4", 32, 16, 2, 30);
  const auto admitted = run_in_process({"--media", (folder / "clip.mp4").string()});
  EXPECT_TRUE(
      admitted.out.starts_with(fmt::format("{:<44} {:>6} {:<10} {:<22} OK\n", "clip.mp4", "video", "mp4", "H.264")))
      << admitted.out;
  EXPECT_NE(admitted.out.find("\n1 admitted (1 of them decoded by the OS), 0 refused"), std::string::npos);

  const std::string name44(44, 'a');
  EXPECT_EQ(lt::app::report_file_name("/x/" + name44, 44), name44);
  EXPECT_EQ(lt::app::report_file_name("/x/" + name44 + "b", 44), name44);
  EXPECT_EQ(lt::app::report_file_name("/x/" + std::string(43, 'a') + "\xC3\xA9", 44), std::string(43, 'a'));
}

TEST(MediaModes, CodecsAndAudioProbe) {
  const auto codecs = run_in_process({"--os-codecs"});
  EXPECT_EQ(codecs.code, 0);
  EXPECT_TRUE(codecs.out.starts_with("H.264 : yes\nHEVC  : yes\nself-test")) << codecs.out;
  EXPECT_TRUE(codecs.out.ends_with("self-test: a made-up format reports no (good)\n")) << codecs.out;

  const auto folder = scratch_folder("audio-probe");
  make_wav(folder / "mono.wav", 8000, 1, 5000, [](uint32_t s, uint16_t) { return s == 100 ? -0.5 : 0.0; });
  const auto probe =
      run_in_process({"--audio-probe", "--verbose", (folder / "mono.wav").string(), (folder / "none.wav").string()});
  EXPECT_EQ(probe.code, 0);
  EXPECT_EQ(probe.out, fmt::format("{:<22} 8000Hz 1ch -> 4096 frames, peak 0.5000\n{:<22} REFUSED  NotFound\n",
                                   "mono.wav", "none.wav"));
}

TEST(MediaModes, ProxyToolsRoundTrip) {
  const auto folder = scratch_folder("proxy-modes");
  ScopedEnv env;
  env.set("LUMATROPE_CACHE_DIR", (folder / "cache").string());
  const std::string clip = (folder / "clip.mp4").string();
  make_h264_clip(clip, 64, 48, 6, 24);

  const auto absent = run_in_process({"--proxy-status", clip});
  EXPECT_EQ(absent.code, 2);
  EXPECT_TRUE(absent.err.starts_with("no proxy for " + clip + ": ")) << absent.err;
  EXPECT_TRUE(absent.out.empty());

  const auto built = run_in_process({"--proxy-build", clip, "3"});
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_NE(built.out.find("\"frames\": 3,"), std::string::npos) << built.out;
  const auto status = run_in_process({"--proxy-status", clip});
  EXPECT_NE(status.out.find("\"fps\": 24.0,"), std::string::npos) << status.out;

  const auto bench = run_in_process({"--proxy-bench", clip, "100000"});
  ASSERT_EQ(bench.code, 0) << bench.err;
  EXPECT_NE(bench.out.find("\"frames\": 3,"), std::string::npos);
  EXPECT_NE(bench.out.find("\"jumps\": 5,"), std::string::npos);
  const auto none = run_in_process({"--proxy-bench", clip, "0"});
  EXPECT_NE(none.out.find("\"jumps\": 0,"), std::string::npos) << none.out;

  const auto compare = run_in_process({"--proxy-compare", clip});
  ASSERT_EQ(compare.code, 0) << compare.err;
  auto rows = lt::parse_json(compare.out);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[2]["frame"], 2);

  EXPECT_EQ(run_in_process({"--proxy-remove", clip}).out, "{\n  \"state\": \"removed\"\n}\n");
  EXPECT_EQ(run_in_process({"--proxy-remove", clip}).out, "{\n  \"state\": \"absent\"\n}\n");
}

TEST(MediaModes, VideoBenchThroughTheOutsideTools) {
  const auto folder = scratch_folder("video-bench");
  const std::string clip = (folder / "clip.mp4").string();
  make_h264_clip(clip, 64, 48, 60, 30);
  const auto bench = run_in_process({"--video-bench", clip, "-3"});
  if (bench.code == 2 && bench.err == "no decoder - set LUMATROPE_FFMPEG\n") GTEST_SKIP() << "no outside ffmpeg";
  ASSERT_EQ(bench.code, 0) << bench.err;
  EXPECT_TRUE(bench.out.starts_with("64x48 @ 30.000fps  h264\nsequential : 0 frames in ")) << bench.out;
  EXPECT_NE(bench.out.find("jumping    : 8 frames in "), std::string::npos) << bench.out;
  EXPECT_EQ(run_in_process({"--video-bench", (folder / "none.mp4").string()}).err, "no video stream in that file\n");
  ScopedEnv env;
  env.unset("LUMATROPE_FFMPEG");
  env.set("PATH", (folder / "empty").string());
  const auto without = run_in_process({"--video-bench", clip});
  EXPECT_EQ(without.code, 2);
  EXPECT_EQ(without.err, "no decoder - set LUMATROPE_FFMPEG\n");
}

}  // namespace
