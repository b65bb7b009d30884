// Target pool accounting, the buffer cache, submission batching and the shape batch.
#include "render/gpu_fixture.hpp"

#include "lt/app/render/pass_recording.hpp"

namespace lt::app::render::testing {
namespace {

using PoolAndBatching = GpuTest;

TEST_F(PoolAndBatching, TakingAndHandingBackCountsHitsMissesAndBytes) {
  RenderTarget a = take_pooled_target(r(), 20, 10);
  RenderTarget b = take_pooled_target(r(), 20, 10);
  EXPECT_EQ(r().target_pool.misses, 2u);
  EXPECT_EQ(r().target_pool.in_use, 2u);
  EXPECT_EQ(r().target_pool.peak_in_use, 2u);
  const auto id = a.texture->id();
  recycle_target(r(), a);
  recycle_target(r(), b);
  EXPECT_EQ(r().target_pool.pooled_bytes, 2u * 20 * 10 * 8);
  RenderTarget again = take_pooled_target(r(), 20, 10);
  EXPECT_EQ(r().target_pool.hits, 1u);
  EXPECT_NE(again.texture->id(), id);  // the last handed back comes out first
  fill_target(r(), again, {1, 1, 1, 1});
  recycle_target(r(), again);
  RenderTarget cleared = take_pooled_target(r(), 20, 10);
  expect_rgba_near(at(pixels(cleared), 20, 3, 3), {0, 0, 0, 0});
  recycle_target(r(), cleared);
  recycle_target(r(), take_pooled_target(r(), 1, 1));
  recycle_target(r(), RenderTarget{});
  recycle_target(r(), RenderTarget{});
  EXPECT_EQ(r().target_pool.in_use, 0u);
}

TEST_F(PoolAndBatching, BudgetEvictsTheLeastRecentlyUsedSizesFirst) {
  r().target_pool.budget = 4000;
  recycle_target(r(), take_pooled_target(r(), 10, 10));  // 800 bytes
  recycle_target(r(), take_pooled_target(r(), 12, 10));  // 960 bytes
  EXPECT_EQ(r().target_pool.evicted, 0u);
  recycle_target(r(), take_pooled_target(r(), 20, 20));  // 3200 bytes: the 10 × 10 goes, then the 12 × 10
  EXPECT_EQ(r().target_pool.evicted, 2u);
  EXPECT_EQ(r().target_pool.pooled_bytes, 3200u);
  recycle_target(r(), take_pooled_target(r(), 30, 30));  // 7200 bytes alone: everything goes
  EXPECT_EQ(r().target_pool.pooled_bytes, 0u);
}

TEST_F(PoolAndBatching, StaleSizesAreSweptAfterSixtyFourTicks) {
  recycle_target(r(), take_pooled_target(r(), 7, 7));
  for (int i = 0; i < 32; ++i) recycle_target(r(), take_pooled_target(r(), 9, 9));
  EXPECT_TRUE(r().target_pool.free.contains({7, 7}));
  recycle_target(r(), take_pooled_target(r(), 9, 9));
  EXPECT_FALSE(r().target_pool.free.contains({7, 7}));
  EXPECT_EQ(r().target_pool.evicted, 1u);
}

TEST_F(PoolAndBatching, BufferCacheSharesIdenticalUploadsWithinLimits) {
  const std::vector<float> block(16, 0.5f);
  const auto bytes = std::as_bytes(std::span(block));
  auto first = upload_buffer(r(), bytes, gpu::buffer_usage::uniform, "shapeU");
  auto second = upload_buffer(r(), bytes, gpu::buffer_usage::uniform, "shapeU");
  EXPECT_EQ(first, second);
  EXPECT_EQ(r().buffer_cache.hits, 1u);
  auto other_usage = upload_buffer(r(), bytes, gpu::buffer_usage::vertex, "verts");
  EXPECT_NE(first, other_usage);
  const std::vector<std::byte> big(65537, std::byte{1});
  EXPECT_NE(upload_buffer(r(), big, gpu::buffer_usage::vertex, "verts"), upload_buffer(r(), big, gpu::buffer_usage::vertex, "verts"));
  const std::vector<std::byte> edge(65536, std::byte{1});
  EXPECT_EQ(upload_buffer(r(), edge, gpu::buffer_usage::vertex, "verts"), upload_buffer(r(), edge, gpu::buffer_usage::vertex, "verts"));
  EXPECT_NE(upload_buffer(r(), bytes, gpu::buffer_usage::uniform, "uiU"), upload_buffer(r(), bytes, gpu::buffer_usage::uniform, "uiU"));
  r().buffer_cache_enabled = false;
  const uint64_t misses = r().buffer_cache.misses;
  EXPECT_NE(upload_buffer(r(), bytes, gpu::buffer_usage::uniform, "shapeU"), first);
  EXPECT_EQ(r().buffer_cache.misses, misses);
  EXPECT_TRUE(switch_enabled("Off"));
  EXPECT_TRUE(switch_enabled("0"));
  EXPECT_TRUE(switch_enabled(nullptr));
  EXPECT_FALSE(switch_enabled("off"));
}

TEST_F(PoolAndBatching, SceneBatchSubmitsEvery128PassesAndAtItsEnd) {
  RenderTarget t = take_pooled_target(r(), 8, 8);
  begin_scene_batch(r());
  for (int i = 0; i < 127; ++i) fill_target(r(), t, {0, 0, 0, 0});
  EXPECT_EQ(r().batched_pass_count, 127u);
  EXPECT_TRUE(r().pending_encoder.has_value());
  fill_target(r(), t, {0.5f, 0, 0, 1});
  EXPECT_EQ(r().batched_pass_count, 0u);
  EXPECT_FALSE(r().pending_encoder.has_value());
  fill_target(r(), t, {0, 0.25f, 0, 1});
  // A read-back inside the batch sees every pass recorded so far.
  expect_rgba_near(at(pixels(t), 8, 1, 1), {0, 0.25f, 0, 1});
  end_scene_batch(r());
  EXPECT_EQ(r().batch_depth, 0u);
  EXPECT_EQ(r().buffer_cache.epoch, 1u);
  flush_pending_passes(r());
  EXPECT_EQ(r().batched_pass_count, 0u);
}

TEST_F(PoolAndBatching, ShapeBatchesSplitAt256AndPerTargetKeepingOrder) {
  RenderTarget a = take_pooled_target(r(), 32, 32);
  RenderTarget b = take_pooled_target(r(), 32, 32);
  const std::vector<float> verts{0, 0, 32, 0, 0, 32, 32, 32};
  const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3};
  begin_scene_batch(r());
  for (int i = 0; i < 300; ++i) draw_shapes(r(), a, verts, idx, {i % 2 == 0 ? 1.0f : 0.0f, 0, i % 2 == 0 ? 0.0f : 1.0f, 1}, kIdentityAffine);
  ASSERT_TRUE(r().shape_batch);
  EXPECT_EQ(r().shape_batch->items.size(), 44u);
  draw_shapes(r(), b, verts, idx, {0, 1, 0, 1}, kIdentityAffine);
  EXPECT_EQ(r().shape_batch->items.size(), 1u);
  draw_shapes(r(), b, {}, idx, {0, 1, 0, 1}, kIdentityAffine);
  EXPECT_EQ(r().shape_batch->items.size(), 1u);
  end_scene_batch(r());
  EXPECT_FALSE(r().shape_batch);
  expect_rgba_near(at(pixels(a), 32, 5, 5), {0, 0, 1, 1});  // the 300th shape (odd) is blue
  expect_rgba_near(at(pixels(b), 32, 5, 5), {0, 1, 0, 1});
}

TEST_F(PoolAndBatching, MultisampledShapesMatchOrderedShapesInsideAndSmoothEdges) {
  RenderTarget ordered = take_pooled_target(r(), 1100, 40);
  RenderTarget msaa = take_pooled_target(r(), 1100, 40);
  // A triangle crossing the 1024-pixel tile edge over a filled background.
  const std::vector<float> verts{10, 2, 1090, 2, 10, 38};
  const std::vector<uint32_t> idx{0, 1, 2};
  for (RenderTarget* t : {&ordered, &msaa}) {
    fill_target(r(), *t, {0, 0, 0.5f, 1});
    r().supersample = t == &ordered ? 0 : 1;
    begin_scene_batch(r());
    draw_shapes(r(), *t, verts, idx, {1, 1, 0, 1}, kIdentityAffine);
    end_scene_batch(r());
  }
  r().supersample = 0;
  const auto a = pixels(ordered);
  const auto b = pixels(msaa);
  expect_rgba_near(at(b, 1100, 20, 8), {1, 1, 0, 1});
  expect_rgba_near(at(b, 1100, 1030, 3), {1, 1, 0, 1});
  expect_rgba_near(at(b, 1100, 1095, 30), {0, 0, 0.5f, 1});
  // Along the slanted edge the multisampled pixels take partial coverage.
  int partial = 0;
  for (uint32_t x = 10; x < 1090; ++x) {
    for (uint32_t y = 2; y < 38; ++y) {
      const float red = at(b, 1100, x, y)[0];
      if (red > 0.1f && red < 0.9f) ++partial;
    }
  }
  EXPECT_GT(partial, 500);
  EXPECT_EQ(at(a, 1100, 20, 8), at(b, 1100, 20, 8));
}

TEST_F(PoolAndBatching, MultisampledBatchesWalkOnlyTheTilesTheirBoxNeeds) {
  if (!r().gpu_profiler) GTEST_SKIP() << "no timestamp queries";
  GpuProfiler& profiler = *r().gpu_profiler;
  profiler.interval = std::chrono::nanoseconds(0);
  RenderTarget t = take_pooled_target(r(), 2100, 800);
  ASSERT_TRUE(begin_sampled_frame(profiler, *device_));
  const std::vector<float> verts{0, 0, 1500, 0, 0, 700, 1500, 700};
  const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3};
  r().supersample = 1;
  begin_scene_batch(r());
  draw_shapes(r(), t, verts, idx, {1, 1, 1, 1}, kIdentityAffine);
  end_scene_batch(r());
  r().supersample = 0;
  size_t tiles = 0;
  for (const PassLabel& label : profiler.labels) tiles += std::string_view(label.pass) == "shape.msaa" ? 1 : 0;
  EXPECT_EQ(tiles, 2u);  // 1024 × 701 and 477 × 701: the box reaches x = 1501 and y = 701
  resolve_gpu_timestamps(profiler, *device_);
  device_->poll(true);
  collect_gpu_timestamps(profiler, *device_);
  const auto px = pixels(t);
  expect_rgba_near(at(px, 2100, 1499, 699), {1, 1, 1, 1});
  expect_rgba_near(at(px, 2100, 1502, 10), {0, 0, 0, 0});
  // A batch wholly outside the target draws nothing.
  r().supersample = 1;
  begin_scene_batch(r());
  draw_shapes(r(), t, verts, idx, {1, 0, 0, 1}, {1, 0, 0, 1, 5000, 5000});
  end_scene_batch(r());
  r().supersample = 0;
  expect_rgba_near(at(pixels(t), 2100, 10, 10), {1, 1, 1, 1});
}

}  // namespace
}  // namespace lt::app::render::testing
