// The pieces the writers share: the 8-bit display conversion, GIF delays, files published through a
// temporary sibling, the sequence writer pool, the WAV header and PCM conversions, and bit rates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "lt/app/export/audio_export.hpp"
#include "lt/app/export/export_run.hpp"
#include "lt/app/export/image_writers.hpp"
#include "lt/app/export/writer_pool.hpp"
#include "lt/app/images/png.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;

TEST(DisplayPixels, TransferCurveAlphaAndFlattening) {
  struct Case {
    std::array<float, 4> in;
    bool keep;
    std::array<int, 4> out;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, true, {0, 0, 0, 0}},
      {{0, 0, 0, 0}, false, {0, 0, 0, 255}},
      {{0.5f, 0.5f, 0.5f, 0.5f}, true, {255, 255, 255, 128}},
      {{0.5f, 0.5f, 0.5f, 0.5f}, false, {128, 128, 128, 255}},
      {{0.01f, 0.01f, 0.01f, 1}, true, {11, 11, 11, 255}},  // 4.5 x 0.01 below the knee
      {{2, -1, 0.018f, 1}, false, {255, 0, 21, 255}},
  };
  for (const Case& c : cases) {
    const auto out = to_display_rgba8(c.in, c.keep);
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], c.out[i]) << "channel " << i << " of case " << c.in[0];
  }
  EXPECT_EQ(to_display_rgba8(std::vector<float>(7, 1.0f), true).size(), 4u);  // the partial pixel is dropped
}

TEST(GifDelays, HundredthsRoundedWithTheTwoHundredthFloor) {
  const std::vector<std::uint32_t> at30{3, 4, 3, 3, 4, 3};
  for (std::uint64_t i = 0; i < at30.size(); ++i) EXPECT_EQ(gif_delay_hundredths(i, 30), at30[i]) << i;
  for (std::uint64_t i = 0; i < 4; ++i) EXPECT_EQ(gif_delay_hundredths(i, 60), 2u) << i;
  EXPECT_EQ(gif_delay_hundredths(5, 100), 2u);
  EXPECT_EQ(gif_delay_hundredths(0, 0), 100u);
}

class PublishedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("export_files_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(PublishedFiles, EveryImageTypeWritesAFileAndLeavesNoPartBehind) {
  const std::vector<float> pixels{1, 0, 0, 1, 0, 0.5f, 0, 0.5f, 0, 0, 0, 0, 0.2f, 0.2f, 0.2f, 1};
  for (const char* type : {"png", "PNG", "webp", "jpeg", "tiff", "exr", "dpx"}) {
    const fs::path output = folder_ / (std::string("out_") + type);
    auto written = publish_image_file(output, type, pixels, 2, 2, true, 90);
    ASSERT_TRUE(written) << type << ": " << written.error();
    EXPECT_TRUE(fs::exists(output)) << type;
    EXPECT_FALSE(fs::exists(part_sibling(output))) << type;
  }
  // Anything but the exact lower-case words is PNG, with the picture's own pixels.
  std::ifstream file(folder_ / "out_PNG", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  auto png = images::decode_png(bytes);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->samples[0], 255);
  EXPECT_EQ(png->samples[3], 255);

  // A still into a folder that does not exist fails and leaves nothing.
  const fs::path lost = folder_ / "missing" / "still.png";
  EXPECT_FALSE(publish_image_file(lost, "png", pixels, 2, 2, true, 90));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  auto short_exr = publish_image_file(folder_ / "short.exr", "exr", pixels, 4, 4, true, 90);
  ASSERT_FALSE(short_exr);
  EXPECT_EQ(short_exr.error(), "an EXR buffer of the wrong size");
  EXPECT_FALSE(fs::exists(part_sibling(folder_ / "short.exr")));
}

TEST(SequenceWriters, TheFirstErrorWinsAndOtherFramesStillGetWritten) {
  auto pool = std::make_shared<SequenceWriterPool>(0, 6, 2);
  std::atomic<int> written{0};
  auto threads = spawn_export_writers(pool, 2, [&](SequenceFrame& frame) -> Result<void> {
    if (frame.index == 1) return failure("frame 1 failed");
    if (frame.index == 4) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return failure("frame 4 failed");
    }
    ++written;
    return {};
  });
  for (std::uint64_t i = 0; i < 6; ++i) EXPECT_TRUE(pool->send({i, {}}));
  pool->close();
  for (auto& t : threads) t.join();
  EXPECT_EQ(pool->first_error(), "frame 1 failed");
  EXPECT_EQ(pool->contiguous(), 1u);  // frame 0 only: frame 1 is the gap
  EXPECT_EQ(written.load(), 4);
}

TEST(SequenceWriters, ThrowingWritersFailTheRunAndNeverLeaveASendWaiting) {
  auto pool = std::make_shared<SequenceWriterPool>(0, 100, 1);
  auto threads = spawn_export_writers(pool, 1, [](SequenceFrame&) -> Result<void> {
    throw std::runtime_error("disk on fire");
  });
  // The writer keeps taking frames after a throw, so every send goes through and the error stays.
  for (std::uint64_t i = 0; i < 5; ++i) EXPECT_TRUE(pool->send({i, {}}));
  pool->close();
  for (auto& t : threads) t.join();
  EXPECT_EQ(pool->first_error(), "a sequence writer failed: disk on fire");
  // With no writer left the send is refused instead of waiting for ever.
  auto orphan = std::make_shared<SequenceWriterPool>(0, 3, 1);
  auto none = spawn_export_writers(orphan, 0, [](SequenceFrame&) -> Result<void> { return {}; });
  EXPECT_FALSE(orphan->send({0, {}}));
  EXPECT_EQ(export_writer_count(0), 1u);
  EXPECT_EQ(export_writer_count(4), 3u);
  EXPECT_EQ(export_writer_count(64), 6u);
}

TEST(AudioFiles, WavHeaderPcmAndOpusLayout) {
  const auto header = wav_header(2880000, 1, 2, 48000, 3);
  ASSERT_EQ(header.size(), 44u);
  auto u32 = [&](std::size_t at) {
    return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | static_cast<std::uint32_t>(header[at + 3]) << 24;
  };
  EXPECT_EQ(std::string(header.begin(), header.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 2880036u);
  EXPECT_EQ(u32(28), 288000u);
  EXPECT_EQ(header[32], 6);
  EXPECT_EQ(header[34], 24);
  EXPECT_EQ(u32(40), 2880000u);

  EXPECT_EQ(float_to_pcm16(1.0f), 32767);
  EXPECT_EQ(float_to_pcm16(-2.0f), -32767);
  EXPECT_EQ(float_to_pcm16(0.5f), 16384);
  const std::vector<float> stereo{1.0f, -1.0f, 0.5f, 0.25f, 0.9f};
  EXPECT_EQ(downmix_to_mono(stereo), (std::vector<float>{0.0f, 0.375f}));

  const OpusLayout layout = opus_layout(160000, 312);
  EXPECT_EQ(layout.total, 160312u);
  EXPECT_EQ(layout.packets, 167u);
  EXPECT_EQ(layout.total - (layout.packets - 1) * 960, 952u);
}

TEST(VideoNumbers, BitRatesAndSampleTimes) {
  EXPECT_EQ(video_bit_rate(0, 1920, 1080, 30), 2488320u);
  EXPECT_EQ(video_bit_rate(100, 1920, 1080, 30), 14929920u);
  EXPECT_EQ(video_bit_rate(100, 7680, 4320, 60), 100000000u);
  EXPECT_EQ(video_bit_rate(100, 16, 16, 30), 200000u);
  const SampleTime f0 = video_sample_time(0, 30), f1 = video_sample_time(1, 30), f2 = video_sample_time(2, 30);
  EXPECT_EQ(f0.time, 0);
  EXPECT_EQ(f0.duration, 333333);
  EXPECT_EQ(f1.time, 333333);
  EXPECT_EQ(f1.duration, 333334);
  EXPECT_EQ(f2.time, 666667);
  EXPECT_EQ(automatic_export_factor(1920, 1080, 8192), 3u);
  EXPECT_EQ(automatic_export_factor(3840, 2160, 8192), 2u);
  EXPECT_EQ(automatic_export_factor(4096, 2304, 8192), 1u);
}

TEST_F(PublishedFiles, AWavOfASilentSceneHasItsSizesAndZeroSamples) {
  engine::SceneModel scene;
  ExportSettings settings;
  ASSERT_TRUE(apply_export_settings(settings, Json{{"format", "audio"}, {"depth", "16"}, {"stereo", false}}));
  ExportContext context;
  context.fps = 30;
  context.length = 30;
  const fs::path output = folder_ / "quiet.wav";
  auto written = write_wav_export(output, settings, context, scene);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(fs::file_size(output), 44u + 48000 * 2);
  EXPECT_FALSE(fs::exists(part_sibling(output)));
  settings.range = ExportRange::in_out;
  auto unmarked = write_wav_export(folder_ / "none.wav", settings, context, scene);
  ASSERT_FALSE(unmarked);
  EXPECT_EQ(unmarked.error(), "no in and out marks are set");
}

}  // namespace
}  // namespace lt::app
