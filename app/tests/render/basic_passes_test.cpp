#include "render/gpu_fixture.hpp"

namespace lt::app::render::testing {
namespace {

using BasicPasses = GpuTest;

TEST_F(BasicPasses, FillAndReadBackGiveTheColourStored) {
  RenderTarget t = take_pooled_target(r(), 33, 7);
  fill_target(r(), t, {0.25f, 0.5f, 0.75f, 1.0f});
  auto px = pixels(t);
  ASSERT_EQ(px.size(), 33u * 7 * 4);
  expect_rgba_near(at(px, 33, 0, 0), {0.25f, 0.5f, 0.75f, 1.0f}, 0.0f);
  expect_rgba_near(at(px, 33, 32, 6), {0.25f, 0.5f, 0.75f, 1.0f}, 0.0f);
  EXPECT_FALSE(content_bounds_of(r(), t).has_value());
  recycle_target(r(), t);
}

TEST_F(BasicPasses, ShapeLandsWhereItsAffineSaysFromTheTopLeft) {
  RenderTarget t = take_pooled_target(r(), 16, 8);
  const std::vector<float> verts{0, 0, 4, 0, 0, 2, 4, 2};
  const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3};
  draw_shapes(r(), t, verts, idx, {1, 0, 0, 0.5f}, {1, 0, 0, 1, 2, 1});
  auto px = pixels(t);
  expect_rgba_near(at(px, 16, 3, 2), {0.5f, 0, 0, 0.5f});
  expect_rgba_near(at(px, 16, 1, 1), {0, 0, 0, 0});
  expect_rgba_near(at(px, 16, 6, 2), {0, 0, 0, 0});
  auto box = content_bounds_of(r(), t);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->min_x, 2);
  EXPECT_EQ(box->min_y, 1);
  EXPECT_EQ(box->max_x, 6);
  EXPECT_EQ(box->max_y, 3);
}

}  // namespace
}  // namespace lt::app::render::testing
