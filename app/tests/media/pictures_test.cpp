// DPX written and read by our own code, and still pictures through the image decoders.
#include <gtest/gtest.h>

#include "lt/app/media/dpx.hpp"
#include "lt/app/media/renderer_media.hpp"
#include "lt/app/media/still_images.hpp"
#include "media/media_fixtures.hpp"

namespace {

using namespace lt::app::media;
using lt::app::testing::make_png;
using lt::app::testing::scratch_folder;
using lt::app::testing::write_bytes;

std::vector<uint8_t> dpx_header(bool little, uint8_t depth, uint16_t packing, uint8_t descriptor, uint32_t w,
                                uint32_t h, uint16_t orientation = 0) {
  std::vector<uint8_t> b(2048, 0);
  auto put = [&](size_t at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
      b[at + static_cast<size_t>(little ? i : n - 1 - i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  const char* magic = little ? "XPDS" : "SDPX";
  std::copy(magic, magic + 4, b.begin());
  put(4, 2048, 4);
  put(768, orientation, 2);
  put(770, 1, 2);
  put(772, w, 4);
  put(776, h, 4);
  b[800] = descriptor;
  b[803] = depth;
  put(804, packing, 2);
  put(808, 2048, 4);
  return b;
}

TEST(Dpx, WritesTenBitRgbWords) {
  auto one = write_dpx_rgb10(1, 1, std::vector<uint16_t>{1023, 0, 512});
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 2052u);
  EXPECT_EQ(std::vector<uint8_t>(one->end() - 4, one->end()), (std::vector<uint8_t>{0xFF, 0xC0, 0x08, 0x00}));
  auto clamped = write_dpx_rgb10(1, 1, std::vector<uint16_t>{2000, 0, 0});
  EXPECT_EQ((*clamped)[2048], 0xFF);
  EXPECT_EQ(write_dpx_rgb10(1, 2, std::vector<uint16_t>(5)).error(), "the DPX RGB buffer does not fit its size");

  auto read = decode_dpx(*one);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->samples, (std::vector<uint16_t>{65535, 0, 32800, 65535}));

  const auto file = scratch_folder("dpx-ffprobe") / "frame.dpx";
  write_bytes(file, std::string(one->begin(), one->end()));
  if (auto probe = lt::app::testing::outside_ffprobe(file)) {
    EXPECT_NE(probe->find("codec_name=dpx"), std::string::npos) << *probe;
    EXPECT_NE(probe->find("width=1"), std::string::npos) << *probe;
  }
}

TEST(Dpx, DecodesDepthsPackingsAndOrientations) {
  auto little8 = dpx_header(true, 8, 0, 50, 1, 1);
  little8.insert(little8.end(), {0x80, 0x80, 0x80});
  EXPECT_EQ(decode_dpx(little8)->samples, (std::vector<uint16_t>{0x8080, 0x8080, 0x8080, 65535}));

  auto turned = dpx_header(false, 8, 0, 6, 2, 1, 3);
  turned.insert(turned.end(), {0x00, 0xFF});
  EXPECT_EQ(decode_dpx(turned)->samples, (std::vector<uint16_t>{65535, 65535, 65535, 65535, 0, 0, 0, 65535}));
  auto plain = dpx_header(false, 8, 0, 6, 2, 1, 4);
  plain.insert(plain.end(), {0x00, 0xFF});
  EXPECT_EQ(decode_dpx(plain)->samples[0], 0);

  // Packed 10-bit: samples straddle words.
  auto packed = dpx_header(false, 10, 0, 6, 4, 1);
  packed.insert(packed.end(), {0xFF, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(decode_dpx(packed)->samples[0], 65535);
  EXPECT_EQ(decode_dpx(packed)->samples[4], 0);

  std::vector<uint8_t> cut_header = dpx_header(false, 8, 0, 50, 1, 1);
  cut_header.resize(811);
  const struct {
    std::vector<uint8_t> bytes;
    std::string why;
  } refusals[] = {
      {std::vector<uint8_t>{'S', 'D', 'P'}, "not a DPX file"},
      {cut_header, "the DPX header is cut short"},
      {dpx_header(false, 8, 0, 50, 4096, 40000), "the DPX's size makes no sense (4096x40000)"},
      {dpx_header(false, 9, 0, 50, 1, 1), "9-bit DPX is not read"},
      {dpx_header(false, 10, 3, 50, 1, 1), "DPX packing 3 is not one the format defines"},
      {dpx_header(false, 8, 0, 100, 1, 1), "DPX descriptor 100 is not read (RGB, RGBA, ABGR and luma are)"},
      {dpx_header(false, 8, 0, 50, 2, 2), "the DPX's picture is cut short"},
  };
  for (const auto& r : refusals) EXPECT_EQ(decode_dpx(r.bytes).error(), r.why);
}

TEST(StillImages, AlphaBoundsInfoAndCodecs) {
  const auto folder = scratch_folder("stills");
  std::vector<uint8_t> rgba(10 * 10 * 4, 0);
  for (auto [x, y] : {std::pair{2, 3}, std::pair{5, 7}}) rgba[static_cast<size_t>((y * 10 + x) * 4 + 3)] = 255;
  make_png(folder / "dots.png", 10, 10, rgba);
  auto bounds = image_alpha_bounds(folder / "dots.png");
  ASSERT_TRUE(bounds);
  EXPECT_EQ(std::tuple(bounds->x, bounds->y, bounds->width, bounds->height), std::tuple(2u, 3u, 4u, 5u));
  EXPECT_TRUE(image_info(folder / "dots.png")->translucent);
  EXPECT_EQ(image_file_size(folder / "dots.png"), std::pair(10u, 10u));

  make_png(folder / "opaque.png", 4, 4, std::vector<uint8_t>(64, 255));
  make_png(folder / "clear.png", 4, 4, std::vector<uint8_t>(64, 0));
  EXPECT_FALSE(image_alpha_bounds(folder / "opaque.png"));
  EXPECT_FALSE(image_alpha_bounds(folder / "clear.png"));
  EXPECT_FALSE(image_info(folder / "opaque.png")->translucent);

  EXPECT_EQ(still_codec_for_extension("BMP"), lt::engine::MediaCodec::Png);
  EXPECT_EQ(still_codec_for_extension("jpeg"), lt::engine::MediaCodec::Jpeg);
  EXPECT_EQ(still_codec_for_extension("tif"), std::nullopt);
  // Refused by its name before anything is read.
  EXPECT_EQ(open_still_image(folder / "missing.tiff").error(),
            lt::engine::MediaError::unsupported(lt::engine::MediaCodec::Png));
  EXPECT_EQ(open_still_image(folder / "missing.png").error(), lt::engine::MediaError::not_found());
}

TEST(StillImages, FrameLayoutsAndSequenceFrames) {
  const auto folder = scratch_folder("still-frames");
  make_png(folder / "px.png", 2, 1, {255, 255, 255, 255, 20, 0, 200, 128});
  auto still = open_still_image(folder / "px.png");
  ASSERT_TRUE(still);
  EXPECT_EQ(still->info.length, 0u);
  std::vector<uint8_t> out(16);
  ASSERT_TRUE(read_still_frame(*still, 3, FrameLayout::Rgba16Linear, out));
  auto u16 = [&](size_t i) { return static_cast<uint16_t>(out[i * 2] | (out[i * 2 + 1] << 8)); };
  EXPECT_EQ(u16(0), 65535);
  EXPECT_EQ(u16(4), 1142);
  EXPECT_EQ(u16(7), 128 * 257);
  ASSERT_TRUE(read_still_frame(*still, 0, FrameLayout::Bgra8, out));
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 8), (std::vector<uint8_t>{200, 0, 20, 128}));
  EXPECT_EQ(read_still_frame(*still, 9, FrameLayout::Rgba8, std::span<uint8_t>(out).first(7)).error(),
            lt::engine::MediaError::decode(9));

  std::vector<uint8_t> rgba(4 * 4 * 4, 200);
  auto png = write_sequence_frame(folder / "seq", "frame", 7, SequenceFormat::Png, 4, 4, rgba, 90);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(png->filename(), "frame.000007.png");
  auto jpg = write_sequence_frame(folder / "seq", "frame", 7, SequenceFormat::Jpeg, 4, 4, rgba, 0);
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->filename(), "frame.000007.jpg");
  EXPECT_EQ(image_file_size(*jpg), std::pair(4u, 4u));
  EXPECT_EQ(write_sequence_frame(folder, "f", 1, SequenceFormat::Png, 4, 4, std::span(rgba).first(63), 90).error(),
            "frame buffer is smaller than the frame");
}

}  // namespace

namespace {

TEST(RendererMedia, PicturesOfEveryFormatAndVideoFrames) {
  const auto folder = scratch_folder("renderer-media");
  auto decoder = lt::app::media::make_media_decoder();
  auto dpx = write_dpx_rgb10(2, 1, std::vector<uint16_t>{1023, 0, 0, 0, 0, 1023});
  write_bytes(folder / "red-blue.dpx", std::string(dpx->begin(), dpx->end()));
  auto picture = decoder->read_picture_file(folder / "red-blue.dpx");
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture->rgba8, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
  make_png(folder / "one.png", 1, 1, {1, 2, 3, 4});
  EXPECT_EQ(decoder->read_picture_file(folder / "one.png")->rgba8, (std::vector<uint8_t>{1, 2, 3, 4}));

  const auto clip = folder / "clip.mp4";
  lt::app::testing::make_h264_clip(clip, 32, 16, 3, 30);
  ASSERT_TRUE(decoder->can_decode_video());
  auto frame = decoder->decode_video_frame(clip, 1.0 / 30);
  ASSERT_TRUE(frame) << frame.error();
  EXPECT_EQ(frame->rgba.size(), 32u * 16u * 4u);
}

}  // namespace

namespace {

TEST(StillImages, AnimatedPicturesHaveADuration) {
  const auto folder = scratch_folder("animated");
  const auto gif = folder / "spin.gif";
  if (!lt::app::testing::run_outside_ffmpeg(
          {"-f", "lavfi", "-i", "testsrc=size=16x16:rate=10", "-t", "1.5", (gif).string()})) {
    GTEST_SKIP() << "no outside ffmpeg";
  }
  const auto seconds = animated_picture_seconds(gif);
  ASSERT_TRUE(seconds);
  EXPECT_NEAR(*seconds, 1.5, 0.05);
  make_png(folder / "still.png", 1, 1, {0, 0, 0, 255});
  EXPECT_FALSE(animated_picture_seconds(folder / "still.png"));
}

}  // namespace
