// Passes limited to the content their inputs can reach, and the mode each variant pipeline stands for.
#include <cmath>

#include "render/gpu_fixture.hpp"
#include "render/mode_pipelines.hpp"

namespace lt::app::render::testing {
namespace {

TEST(ModeVariants, EachModeNumberMapsToTheBranchItsModuleWouldTake) {
  struct FxCase {
    float mode;
    int32_t variant;
  };
  // The fx dispatch is by open ranges in a fixed order: boundaries, gaps and strays go where it sends them.
  const std::vector<FxCase> fx{{-3, 1},     {0, 1},      {1.49f, 1},    {1.5f, 2},  {3.5f, 4},  {4.5f, 5},    {5.2f, 5},
                               {6.2f, 6},   {7, 7},      {8, 8},        {9, 9},     {10, 10},   {10.6f, 11},  {12, 12},
                               {14, 14},    {16.9f, 17}, {20, 20},      {29, 29},   {30, 11},   {49.6f, 50},  {90, 90},
                               {99.5f, 11}, {100, 100},  {102.6f, 103}, {105, 105}, {180, 105}, {199.5f, 11}, {NAN, 5}};
  for (const FxCase& c : fx) EXPECT_EQ(fx_variant_mode(c.mode), c.variant) << "fx " << c.mode;
  for (const auto& [mode, variant] :
       std::vector<std::pair<int32_t, int32_t>>{{-3, 0}, {0, 0}, {11, 11}, {17, 17}, {18, 15}, {400, 15}}) {
    EXPECT_EQ(blend_variant_mode(mode), variant) << "blend " << mode;
  }
  for (const auto& [mode, variant] :
       std::vector<std::pair<float, int32_t>>{{-1, 0}, {0.9f, 0}, {1.9f, 1}, {4.99f, 4}, {5, 0}, {NAN, 0}}) {
    EXPECT_EQ(effect_variant_mode(mode), variant) << "effect " << mode;
  }
  EXPECT_EQ(quad_variant_mode(1, 2), 3);
  EXPECT_EQ(quad_variant_mode(0, 2), 2);
  EXPECT_EQ(quad_variant_mode(0, 1), 1);
  EXPECT_EQ(quad_variant_mode(0, 0.4f), 0);
  EXPECT_EQ(media_variant_mode(0, 0, 0), 0);
  EXPECT_EQ(media_variant_mode(0.5f, 0, 5e-7f), 1);
  EXPECT_EQ(media_variant_mode(0.5f, 0.2f, 0), 2);
}

using LimitedPasses = GpuTest;

const std::vector<float> kSquare{0, 0, 4, 0, 0, 4, 4, 4};
const std::vector<uint32_t> kSquareIndices{0, 1, 2, 2, 1, 3};

// A target drawn at one corner, handed back and taken again, then used at the other corner: nothing of
// the first drawing may survive the limited clear and the limited passes.
TEST_F(LimitedPasses, ReusedTargetsReadTransparentOutsideTheirNewContent) {
  RenderTarget first = take_pooled_target(r(), 64, 64);
  draw_shapes(r(), first, kSquare, kSquareIndices, {1, 1, 1, 1}, {1, 0, 0, 1, 2, 2});
  recycle_target(r(), first);
  RenderTarget again = take_pooled_target(r(), 64, 64);
  EXPECT_EQ(again.texture, first.texture);
  draw_shapes(r(), again, kSquare, kSquareIndices, {0, 0, 1, 1}, {1, 0, 0, 1, 50, 50});
  auto px = pixels(again);
  expect_rgba_near(at(px, 64, 3, 3), {0, 0, 0, 0});
  expect_rgba_near(at(px, 64, 51, 51), {0, 0, 1, 1});

  // A blur of the square spreads over its reach and no further; the output's bounds say so.
  RenderTarget blurred = take_pooled_target(r(), 64, 64);
  FxUniforms blur;
  blur.mode = {1, 2, 1, 0};
  blur.dir = {1, 0, 0, 0};
  fx_pass(r(), blurred, again, again, blur);
  px = pixels(blurred);
  EXPECT_GT(at(px, 64, 47, 51)[3], 0.0f);
  EXPECT_NEAR(at(px, 64, 52, 51)[3], at(px, 64, 51, 51)[3], 1e-3f);  // the middle of a flat run is symmetric
  expect_rgba_near(at(px, 64, 3, 3), {0, 0, 0, 0});
  const auto box = content_bounds_of(r(), blurred);
  ASSERT_TRUE(box);
  EXPECT_LE(box->min_x, 50 - 6);
  EXPECT_GE(box->max_x, 54 + 6);
  EXPECT_LT(box->max_x - box->min_x, 40);
}

// Over a full backdrop, a small source blends in place and the backdrop is kept everywhere else; source
// in keeps nothing outside the source.
TEST_F(LimitedPasses, BlendOfASmallSourceKeepsTheBackdropAround) {
  RenderTarget back = take_pooled_target(r(), 32, 32);
  RenderTarget src = take_pooled_target(r(), 32, 32);
  RenderTarget out = take_pooled_target(r(), 32, 32);
  fill_target(r(), back, {0.4f, 0.15f, 0.05f, 0.5f});
  draw_shapes(r(), src, kSquare, kSquareIndices, {0.2f, 0.6f, 0.9f, 0.75f}, {1, 0, 0, 1, 10, 10});
  blend_into_target(r(), out, back, src, 1);
  auto px = pixels(out);
  expect_rgba_near(at(px, 32, 1, 1), {0.4f, 0.15f, 0.05f, 0.5f});
  expect_rgba_near(at(px, 32, 30, 30), {0.4f, 0.15f, 0.05f, 0.5f});
  // Multiply at (11, 11): mixed = s + (b s - s) × 0.5, out = mixed × 0.75 + b × 0.5 × 0.25.
  expect_rgba_near(at(px, 32, 11, 11), {0.235f, 0.33f, 0.38375f, 0.875f}, 3e-3f);
  EXPECT_FALSE(content_bounds_of(r(), out));
  RenderTarget in = take_pooled_target(r(), 32, 32);
  blend_into_target(r(), in, back, src, 16);
  px = pixels(in);
  expect_rgba_near(at(px, 32, 1, 1), {0, 0, 0, 0});
  expect_rgba_near(at(px, 32, 11, 11), {0.075f, 0.225f, 0.3375f, 0.375f});
}

// A target handed back full of paint is cleared only where its next pass does not overwrite: a blend
// copying a small backdrop, a quad reading it as a source and a read-back must all see transparency.
TEST_F(LimitedPasses, DirtyTargetsFromThePoolReadTransparentWhereverTheNextPassLeavesThem) {
  const Rgba red{1, 0, 0, 1};
  const auto dirty = [&] {
    RenderTarget t = take_pooled_target(r(), 32, 32);
    fill_target(r(), t, red);
    recycle_target(r(), t);
  };
  RenderTarget back = take_pooled_target(r(), 32, 32);
  RenderTarget src = take_pooled_target(r(), 32, 32);
  draw_shapes(r(), back, kSquare, kSquareIndices, {0, 1, 0, 1}, {2, 0, 0, 2, 4, 4});
  draw_shapes(r(), src, kSquare, kSquareIndices, {0, 0, 1, 1}, {1, 0, 0, 1, 20, 20});
  dirty();
  RenderTarget out = take_pooled_target(r(), 32, 32);
  blend_into_target(r(), out, back, src, 0);
  auto px = pixels(out);
  expect_rgba_near(at(px, 32, 6, 6), {0, 1, 0, 1});
  expect_rgba_near(at(px, 32, 21, 21), {0, 0, 1, 1});
  for (const auto& [x, y] :
       std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {30, 2}, {2, 30}, {16, 6}, {6, 16}, {30, 30}}) {
    expect_rgba_near(at(px, 32, x, y), {0, 0, 0, 0});
  }
  dirty();
  RenderTarget unread = take_pooled_target(r(), 32, 32);
  RenderTarget placed = take_pooled_target(r(), 32, 32);
  draw_media(r(), placed, unread, 1, {1, 0, 0, 1, 0, 0});
  expect_rgba_near(at(pixels(placed), 32, 16, 16), {0, 0, 0, 0});
  dirty();
  expect_rgba_near(at(pixels(take_pooled_target(r(), 32, 32)), 32, 9, 9), {0, 0, 0, 0});
}

}  // namespace
}  // namespace lt::app::render::testing
