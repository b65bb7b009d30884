// The GPU displace pass and the CPU field the bakes use must compute the same noise.
#include "render/gpu_fixture.hpp"

#include "lt/app/render/displace.hpp"
#include "lt/app/render/media_textures.hpp"

namespace lt::app::render::testing {
namespace {

using NoiseTwin = GpuTest;

TEST_F(NoiseTwin, DisplacePassMovesPixelsByTheCpuField) {
  constexpr uint32_t kSize = 64;
  RenderTarget coords = take_pooled_target(r(), kSize, kSize);
  std::vector<float> texels(kSize * kSize * 4);
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x) {
      const size_t i = (size_t{y} * kSize + x) * 4;
      texels[i] = static_cast<float>(x);
      texels[i + 1] = static_cast<float>(y);
      texels[i + 3] = 1;
    }
  upload_rgba_f32(r(), coords, texels);
  RenderTarget out = take_pooled_target(r(), kSize, kSize);
  constexpr float kAmount = 8.0f;
  constexpr float kCell = 16.0f;
  constexpr float kEvolution = 0.3f;
  FxUniforms displace;
  displace.mode = {27, kAmount, kCell, kEvolution};
  displace.dir = {0, 0, 0, 0};
  displace.colour = {5, 0, 0, 0};
  displace.extra = {1, 0, 0, 1};  // identity placement
  fx_pass(r(), out, coords, coords, displace);
  const auto px = pixels(out);
  const uint32_t salt_x = horizontal_salt(5);
  const uint32_t salt_y = vertical_salt(5);
  for (uint32_t y = 16; y < 48; y += 3) {
    for (uint32_t x = 16; x < 48; x += 3) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      const float nx = dsp_noise(fx / kCell, fy / kCell, kEvolution, salt_x);
      const float ny = dsp_noise(fx / kCell, fy / kCell, kEvolution, salt_y);
      // A bilinear read of the coordinate picture at s gives s − 0.5.
      const auto got = at(px, kSize, x, y);
      EXPECT_NEAR(got[0], fx + kAmount * nx - 0.5f, 0.05f) << x << "," << y;
      EXPECT_NEAR(got[1], fy + kAmount * ny - 0.5f, 0.05f) << x << "," << y;
    }
  }
}

TEST_F(NoiseTwin, HashProbeMatchesTheCpuHash) {
  RenderTarget a = take_pooled_target(r(), 64, 2);
  RenderTarget out = take_pooled_target(r(), 64, 2);
  FxUniforms probe;
  probe.mode = {90, 0, 0, 0};
  fx_pass(r(), out, a, a, probe);
  const auto px = pixels(out);
  for (uint32_t x = 0; x < 64; ++x) {
    const uint32_t h = pcg(x);
    const auto got = at(px, 64, x, 1);
    EXPECT_EQ(got[0], static_cast<float>(h & 2047u)) << x;
    EXPECT_EQ(got[1], static_cast<float>((h >> 11) & 2047u)) << x;
    EXPECT_EQ(got[2], static_cast<float>(h >> 22)) << x;
  }
}

}  // namespace
}  // namespace lt::app::render::testing
