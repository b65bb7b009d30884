// Offscreen frames: the supersampling check, the box reduction, the frame shot's pixel bytes and
// an exact-size render on the software adapter.
#include <gtest/gtest.h>

#include "canvas_draw/scene_fixture.hpp"
#include "lt/app/canvas_draw/frame_pictures.hpp"
#include "lt/app/modes/frame_shot.hpp"

namespace lt::app::testing {
namespace {

TEST(FramePictures, SupersamplingCheck) {
  struct Case {
    std::uint32_t w, h, k;
    std::optional<std::string> why;
  };
  const std::string limit = "supersampled dimensions exceed GPU texture limit; reduce output size or supersampling";
  const std::vector<Case> cases{
      {1920, 1080, 3, std::nullopt},
      {1920, 1080, 5, "supersampling takes 0 (auto), 1, 2, 3 or 4"},
      {1920, 1080, 0, "supersampling takes 0 (auto), 1, 2, 3 or 4"},
      {0, 1080, 1, limit},
      {8000, 100, 3, limit},
      {2000, 2000, 4, "supersampled frame exceeds 36 million pixel budget; reduce output size or supersampling"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_supersampling(c.w, c.h, c.k, 16384), c.why) << c.w << "x" << c.h << " k " << c.k;
  }
}

TEST(FramePictures, DownsampleAveragesWholeBlocksOnly) {
  // 5 x 5 by 2: a 2 x 2 result; the fifth row and column are left out.
  std::vector<float> pixels(5 * 5 * 4, 0.0f);
  for (std::size_t i = 0; i < 25; ++i) pixels[i * 4] = static_cast<float>(i);
  const auto out = downsample_pixels(pixels, 5, 5, 2);
  ASSERT_EQ(out.size(), 2u * 2u * 4u);
  EXPECT_FLOAT_EQ(out[0], (0 + 1 + 5 + 6) / 4.0f);
  EXPECT_FLOAT_EQ(out[4], (2 + 3 + 7 + 8) / 4.0f);
  EXPECT_FLOAT_EQ(out[8], (10 + 11 + 15 + 16) / 4.0f);
  EXPECT_EQ(downsample_pixels(pixels, 5, 5, 1), pixels);
  EXPECT_EQ(downsample_pixels(pixels, 1, 1, 2).size(), 0u);
}

TEST(FramePictures, FrameShotBytesAreOpaqueOverBlack) {
  const std::vector<float> pixels{0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 0, 1, 2, -1, 0.25f, 1};
  const auto bytes = frame_shot_bytes(pixels);
  const std::vector<std::uint8_t> want{0, 0, 0, 255, 128, 128, 128, 255, 255, 0, 0, 255, 255, 0, 125, 255};
  EXPECT_EQ(bytes, want);
}

using ExactSizeFrame = SceneDrawTest;

TEST_F(ExactSizeFrame, SmallPicturesSitTopLeftInASixteenPixelTarget) {
  const auto scene = scene_of(track("t", square("a", "1,0,0", "", "", "", 1.0)), R"(,"timelineWidth":8,"timelineHeight":8)");
  auto [target, drawn] = render_frame_at_size(r(), scene, 0, {}, nullptr, 8, 8, 1);
  EXPECT_EQ(target.width, 16u);
  EXPECT_EQ(target.height, 16u);
  const auto picture = pixels(target);
  render::recycle_target(r(), std::move(target));
  render::testing::expect_rgba_near(at(picture, 16, 4, 4), {1, 0, 0, 1});
  render::testing::expect_rgba_near(at(picture, 16, 12, 12), {0, 0, 0, 0});
  EXPECT_EQ(drawn.drawn, 1u);
  auto frame = render_export_frame_pixels(r(), scene, 0, {}, nullptr, 8, 8, 2);
  ASSERT_TRUE(frame) << frame.error();
  EXPECT_EQ(frame->factor, 2u);
  ASSERT_EQ(frame->pixels.size(), 8u * 8u * 4u);
  EXPECT_NEAR(frame->pixels[(4 * 8 + 4) * 4], 1.0f, 2e-3f);
}

}  // namespace
}  // namespace lt::app::testing
