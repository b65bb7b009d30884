// Off-screen frame renders with supersampling, the GPU box-reduced read-back and pass timing.
#include "render/gpu_fixture.hpp"

#include <sstream>

#include "lt/app/render/frame_read.hpp"
#include "lt/app/render/frame_render.hpp"
#include "lt/app/render/media_textures.hpp"

namespace lt::app::render::testing {
namespace {

using FrameRender = GpuTest;

// A scene of one half-covered square, drawn in target pixels so supersampling keeps its place.
SceneDraw half_square() {
  return [](Renderer& r, const RenderTarget& t, const ScenePlacement& place, DrawReport& report) {
    const float s = place.width / 16.0f;
    const std::vector<float> verts{0, 0, 8.5f * s, 0, 0, 16 * s, 8.5f * s, 16 * s};
    const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3};
    draw_shapes(r, t, verts, idx, {1, 1, 1, 1}, kIdentityAffine);
    report.drawn += 1;
    report.report_skip("text at zero size");
    report.report_skip("text at zero size");
  };
}

TEST(SupersampleRule, TiersAndTheDeviceLimit) {
  EXPECT_EQ(auto_supersample_factor(1581, 1581, 16384), 3u);
  EXPECT_EQ(auto_supersample_factor(2500, 1000, 16384), 3u);
  EXPECT_EQ(auto_supersample_factor(2500, 1001, 16384), 2u);
  EXPECT_EQ(auto_supersample_factor(3000, 3000, 16384), 2u);
  EXPECT_EQ(auto_supersample_factor(3000, 3001, 16384), 1u);
  EXPECT_EQ(auto_supersample_factor(3000, 500, 8192), 2u);
  EXPECT_EQ(auto_supersample_factor(4096, 16, 8192), 2u);
  EXPECT_EQ(auto_supersample_factor(9000, 16, 8192), 1u);
  EXPECT_EQ(supersample_label(0), "Auto");
  EXPECT_EQ(supersample_label(2), "2×");
  EXPECT_EQ(supersample_label(9), "4×");
  const std::vector<float> px{1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(box_reduce(px, 2, 1, 1, 2), (std::vector<float>{0.5f, 0, 0, 0.5f}));
}

TEST_F(FrameRender, SupersampledFrameAveragesEdgesAndRestoresTheRenderer) {
  auto frame = render_frame_to_pixels(r(), half_square(), 16, 16);
  ASSERT_TRUE(frame) << frame.error();
  EXPECT_EQ(frame->factor, 3u);
  EXPECT_EQ(frame->pixels.size(), 16u * 16 * 4);
  expect_rgba_near(at(frame->pixels, 16, 2, 2), {1, 1, 1, 1});
  EXPECT_NEAR(at(frame->pixels, 16, 8, 8)[3], 0.5f, 0.12f);  // the square's edge crosses this pixel
  expect_rgba_near(at(frame->pixels, 16, 12, 8), {0, 0, 0, 0});
  EXPECT_EQ(frame->drawn, 1u);
  EXPECT_EQ(frame->skipped, 2u);
  EXPECT_EQ(frame->notes, (std::vector<std::string>{"text at zero size"}));
  EXPECT_EQ(r().render_scale, 1.0f);
  EXPECT_EQ(r().supersample, 0u);
  EXPECT_EQ(r().batch_depth, 0u);
  EXPECT_EQ(r().target_pool.in_use, 0u);

  auto wide = render_frame_to_pixels(r(), {}, 32, 3);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->pixels.size(), 32u * 3 * 4);
}

TEST_F(FrameRender, GpuBoxReductionMatchesTheCpuReadBack) {
  auto reader = create_frame_reader(*device_);
  ASSERT_TRUE(reader) << reader.error();
  RenderTarget t = take_pooled_target(r(), 33, 12);
  std::vector<float> values(33 * 12 * 4);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i % 97) / 97.0f;
  upload_rgba_f32(r(), t, values);
  // Uploads never make subnormals; write the smallest half subnormal (0x0001) into texel 0 directly.
  const std::array<uint16_t, 4> subnormal{0x0001, 0, 0, 0x3C00};
  device_->write_texture(t.texture, 0, std::as_bytes(std::span(subnormal)), 8, 1, 1);
  const auto cpu = pixels(t);
  auto ticket = start_frame_read(*reader, r(), t, 3);
  ASSERT_TRUE(ticket) << ticket.error();
  auto second = start_frame_read(*reader, r(), t, 3);
  ASSERT_TRUE(second);
  EXPECT_NE(ticket->pair, second->pair);
  auto sums = finish_frame_read(*reader, *device_, *ticket);
  ASSERT_TRUE(sums) << sums.error();
  ASSERT_TRUE(finish_frame_read(*reader, *device_, *second));
  ASSERT_EQ(sums->size(), 11u * 4 * 4);
  for (uint32_t oy = 0; oy < 4; ++oy) {
    for (uint32_t ox = 0; ox < 11; ++ox) {
      for (size_t c = 0; c < 4; ++c) {
        float want = 0;
        for (uint32_t j = 0; j < 3; ++j)
          for (uint32_t i = 0; i < 3; ++i) want += cpu[((oy * 3 + j) * 33 + ox * 3 + i) * 4 + c];
        EXPECT_NEAR((*sums)[(oy * 11 + ox) * 4 + c], want, 1e-5f);
      }
    }
  }
  auto third = start_frame_read(*reader, r(), t, 1);
  ASSERT_TRUE(third);
  auto texels = finish_frame_read(*reader, *device_, *third);
  ASSERT_TRUE(texels);
  EXPECT_EQ(*texels, cpu);
  EXPECT_EQ((*texels)[0], 5.960464477539063e-08f);
  EXPECT_FALSE(start_frame_read(*reader, r(), t, 13));
}

TEST(FrameReadBands, BandsStayWithinTheCapAndWholeBlocks) {
  gpu::DeviceLimits limits;
  limits.max_buffer_size = uint64_t{1} << 40;
  limits.max_storage_buffer_binding_size = uint64_t{1} << 40;
  const BandPlan one = plan_bands(5760, 3240, 3, limits);
  EXPECT_EQ(one.pitch, 46080u);
  EXPECT_EQ(one.rows_per_band, 3240u);
  EXPECT_EQ(one.bands, 1u);
  EXPECT_EQ(uint64_t{one.rows_per_band} * one.pitch, 149299200u);
  limits.max_storage_buffer_binding_size = 134217728;
  const BandPlan two = plan_bands(7680, 4320, 2, limits);
  EXPECT_EQ(two.pitch, 61440u);
  EXPECT_EQ(two.rows_per_band, 2184u);
  EXPECT_EQ(two.bands, 2u);
}

TEST_F(FrameRender, ProfilerTimesPassesOfAnArmedFrame) {
  if (!r().gpu_profiler) GTEST_SKIP() << "no timestamp queries";
  GpuProfiler& profiler = *r().gpu_profiler;
  profiler.interval = std::chrono::nanoseconds(0);
  ASSERT_TRUE(begin_sampled_frame(profiler, *device_));
  RenderTarget t = take_pooled_target(r(), 8, 8);
  fill_target(r(), t, {1, 0, 0, 1});
  FxUniforms blur;
  blur.mode = {1, 2, 1, 0};
  RenderTarget out = take_pooled_target(r(), 8, 8);
  fx_pass(r(), out, t, t, blur);
  flush_pending_passes(r());
  resolve_gpu_timestamps(profiler, *device_);
  EXPECT_FALSE(profiler.armed);
  device_->poll(true);
  collect_gpu_timestamps(profiler, *device_);
  auto results = take_gpu_results(profiler);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].pass_count, 2u);  // fill, fx.blur: both replace every pixel, so no clear comes first
  const Json json = gpu_times_json(results[0]);
  EXPECT_TRUE(json["passes"].contains("fx.blur"));
  EXPECT_EQ(json["unit"], "ms");
  // The query budget: past 4096 timestamps a pass goes unmeasured and counts as dropped.
  ASSERT_TRUE(begin_sampled_frame(profiler, *device_));
  profiler.query_count = 4094;
  EXPECT_TRUE(pass_timestamps(profiler, "x"));
  EXPECT_FALSE(pass_timestamps(profiler, "y"));
  EXPECT_EQ(profiler.dropped, 1u);
  profiler.armed = false;
  profiler.query_count = 0;
}

}  // namespace
}  // namespace lt::app::render::testing
