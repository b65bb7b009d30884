// The MP4 writer's picture conversion and sample checks, and a written clip that ffprobe reads.
#include "lt/app/media/encoders.hpp"

#include <gtest/gtest.h>

#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;

std::vector<uint8_t> flat(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  return rgba;
}

TEST(Mp4Sink, Nv12OfFlatPictures) {
  EXPECT_EQ(*rgba_to_nv12(flat(255, 255, 255), 2, 2), (std::vector<uint8_t>{235, 235, 235, 235, 128, 128}));
  EXPECT_EQ(*rgba_to_nv12(flat(0, 0, 0), 2, 2), (std::vector<uint8_t>{16, 16, 16, 16, 128, 128}));
  EXPECT_EQ(*rgba_to_nv12(flat(255, 0, 0), 2, 2), (std::vector<uint8_t>{63, 63, 63, 63, 102, 240}));
  const std::string refusal = "H264 requires even nonzero dimensions and a complete RGBA frame";
  EXPECT_EQ(rgba_to_nv12(std::vector<uint8_t>(12), 3, 1).error(), refusal);
  EXPECT_EQ(rgba_to_nv12({}, 2, 0).error(), refusal);
  EXPECT_EQ(rgba_to_nv12(std::vector<uint8_t>(15), 2, 2).error(), refusal);
}

TEST(Mp4Sink, RefusesBadSettingsAndSamplesAndWritesWhatFfprobeReads) {
  const auto folder = lt::app::testing::scratch_folder("mp4-sink");
  EXPECT_EQ(open_mp4_sink(folder / "a.mp4", 3, 2, 30, 1000000, false).error(),
            "H264 requires even dimensions and finite 0<fps<=240");
  EXPECT_EQ(open_mp4_sink(folder / "a.mp4", 2, 2, 241, 1000000, false).error(),
            "H264 requires even dimensions and finite 0<fps<=240");
  auto sink = open_mp4_sink(folder / "clip.mp4", 32, 16, 30, 500000, false);
  ASSERT_TRUE(sink) << sink.error();
  const auto nv12 = *rgba_to_nv12(std::vector<uint8_t>(32 * 16 * 4, 90), 32, 16);
  EXPECT_EQ(write_sink_sample(*sink, 0, nv12, 0, 0).error(), "invalid encode sample");
  EXPECT_EQ(write_sink_sample(*sink, 0, {}, 0, 1).error(), "invalid encode sample");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(write_sink_sample(*sink, 0, nv12, i * 333333, 333333));
  ASSERT_TRUE(finish_mp4_sink(std::move(*sink)));
  EXPECT_TRUE(has_mf_encoder(EncoderQuery::H264Video));
  if (auto probe = lt::app::testing::outside_ffprobe(folder / "clip.mp4")) {
    EXPECT_NE(probe->find("codec_name=h264"), std::string::npos) << *probe;
    EXPECT_NE(probe->find("width=32"), std::string::npos) << *probe;
  }
}

}  // namespace
