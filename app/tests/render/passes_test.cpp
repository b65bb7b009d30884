// Blend, effect and fx passes, gradients, media textures and the UI layer against numbers worked out by hand.
#include <cmath>

#include "lt/app/render/media_textures.hpp"
#include "lt/app/render/ui_layer.hpp"
#include "render/gpu_fixture.hpp"

namespace lt::app::render::testing {
namespace {

using Passes = GpuTest;

std::array<float, 4> blend_pixel(Renderer& r, GpuTest& t, const Rgba& back, const Rgba& src, int32_t mode) {
  RenderTarget b = take_pooled_target(r, 4, 4);
  RenderTarget s = take_pooled_target(r, 4, 4);
  RenderTarget d = take_pooled_target(r, 4, 4);
  fill_target(r, b, back);
  fill_target(r, s, src);
  blend_into_target(r, d, b, s, mode);
  auto px = GpuTest::at(t.pixels(d), 4, 1, 1);
  recycle_target(r, b);
  recycle_target(r, s);
  recycle_target(r, d);
  return px;
}

TEST_F(Passes, EveryBlendModeMatchesItsWorkedNumbers) {
  // A half-covered backdrop, so the mix by backdrop alpha and the source-over remainder both show.
  const Rgba back{0.48f, 0.18f, 0.12f, 0.6f};   // straight (0.8, 0.3, 0.2)
  const Rgba src{0.15f, 0.45f, 0.675f, 0.75f};  // straight (0.2, 0.6, 0.9)
  struct Case {
    int32_t mode;
    Rgba want;
  };
  const std::vector<Case> cases{{0, {0.2700f, 0.4950f, 0.7050f, 0.9000f}},  {1, {0.2520f, 0.3060f, 0.3810f, 0.9000f}},
                                {2, {0.5580f, 0.5490f, 0.7140f, 0.9000f}},  {3, {0.4860f, 0.3870f, 0.4620f, 0.9000f}},
                                {4, {0.2700f, 0.3600f, 0.3900f, 0.9000f}},  {5, {0.5400f, 0.4950f, 0.7050f, 0.9000f}},
                                {6, {0.6300f, 0.5625f, 0.7500f, 0.9000f}},  {7, {0.1800f, 0.2250f, 0.3500f, 0.9000f}},
                                {8, {0.3240f, 0.4230f, 0.6780f, 0.9000f}},  {9, {0.4968f, 0.3823f, 0.4793f, 0.9000f}},
                                {10, {0.4500f, 0.3600f, 0.6150f, 0.9000f}}, {11, {0.4860f, 0.4680f, 0.6330f, 0.9000f}},
                                {12, {0.2568f, 0.4561f, 0.6468f, 0.9000f}}, {13, {0.5671f, 0.3496f, 0.3721f, 0.9000f}},
                                {14, {0.2367f, 0.4617f, 0.6717f, 0.9000f}}, {15, {0.5733f, 0.3933f, 0.4233f, 0.9000f}},
                                {16, {0.0900f, 0.2700f, 0.4050f, 0.4500f}}, {17, {0.0600f, 0.1800f, 0.2700f, 0.3000f}},
                                {-3, {0.2700f, 0.4950f, 0.7050f, 0.9000f}}, {40, {0.5733f, 0.3933f, 0.4233f, 0.9000f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    expect_rgba_near(blend_pixel(r(), *this, back, src, c.mode), c.want, 3e-3f);
  }
  // A transparent source leaves the backdrop in the mixing modes and gives transparent in 16 and 17.
  for (int32_t mode : {0, 9, 15}) expect_rgba_near(blend_pixel(r(), *this, back, {0, 0, 0, 0}, mode), back);
  expect_rgba_near(blend_pixel(r(), *this, {0.8f, 0.3f, 0.1f, 1}, src, 16), src);
  expect_rgba_near(blend_pixel(r(), *this, {0.8f, 0.3f, 0.1f, 1}, src, 17), {0, 0, 0, 0});
}

// One flat picture A and one flat picture B through each effect and fx mode, read at one pixel.
TEST_F(Passes, EffectAndFxModesMatchTheirWorkedNumbers) {
  const Rgba a_fill{0.3f, 0.2f, 0.1f, 0.5f};  // straight (0.6, 0.4, 0.2)
  const Rgba b_fill{0.1f, 0.4f, 0.2f, 0.8f};
  RenderTarget a = take_pooled_target(r(), 16, 16);
  RenderTarget b = take_pooled_target(r(), 16, 16);
  RenderTarget out = take_pooled_target(r(), 16, 16);
  fill_target(r(), a, a_fill);
  fill_target(r(), b, b_fill);
  const auto fx = [](std::array<float, 4> mode, std::array<float, 4> dir = {}, std::array<float, 4> colour = {},
                     std::array<float, 4> extra = {}, float t = 0) {
    return FxUniforms{mode, dir, colour, extra, t};
  };
  struct Case {
    const char* name;
    std::optional<FxUniforms> fx;  // else an effect pass with the two blocks below
    std::array<float, 4> params{}, extra{};
    uint32_t x = 8;
    Rgba want;
  };
  const std::vector<Case> cases{
      {"effect blur", std::nullopt, {1, 2, 1, 0}, {}, 8, a_fill},
      {"effect colour", std::nullopt, {2, 1.5f, 2, 0}, {}, 8, {0.65f, 0.35f, 0.05f, 0.5f}},
      {"effect crop inside", std::nullopt, {3, 0, 0, 0}, {0, 0, 0.4f, 1}, 5, a_fill},
      {"effect crop outside", std::nullopt, {3, 0, 0, 0}, {0, 0, 0.4f, 1}, 8, {0, 0, 0, 0}},
      {"effect tint", std::nullopt, {4, 1.5f, 0, 0}, {0.2f, 0.4f, 0.8f, 0}, 8, {0.15f, 0.3f, 0.6f, 0.75f}},
      {"fx blur", fx({1, 1, 1, 0}, {1, 0, 0, 0}), {}, {}, 8, a_fill},
      {"fx shadow", fx({2, 0, 0, 0}, {}, {1, 0, 0, 0.5f}), {}, {}, 8, {0.25f, 0, 0, 0.25f}},
      {"fx over", fx({3, 0, 0, 0}), {}, {}, 8, {0.35f, 0.4f, 0.2f, 0.9f}},
      {"fx glow scale", fx({4, 0, 0, 2}, {}, {1, 0.5f, 0.25f, 1}), {}, {}, 8, {0.6f, 0.2f, 0.05f, 1.0f}},
      {"fx mix", fx({5, 0, 0, 0}, {}, {}, {1, 0, 1, 0}, 0.25f), {}, {}, 8, {0.25f, 0.2f, 0.125f, 0.5f}},
      {"fx 5.2 mixes", fx({5.2f, 0, 0, 0}, {}, {}, {1, 0, 1, 0}, 0.25f), {}, {}, 8, {0.25f, 0.2f, 0.125f, 0.5f}},
      {"fx threshold", fx({7, 0, 0, 0}, {0, 0, 0.2f, 0.6f}), {}, {}, 8, {0.17106f, 0.11404f, 0.05702f, 0.2851f}},
      {"fx glow screen", fx({9, 1, 0, 0}), {}, {}, 8, {0.37f, 0.52f, 0.28f, 0.9f}},
      {"fx glow multiply", fx({9, 2, 0, 0}), {}, {}, 8, {0.03f, 0.08f, 0.02f, 0.4f}},
      {"fx glow solarize", fx({9, 3, 0, 0}), {}, {}, 8, {0.08f, 0.28f, 0.12f, 0.8f}},
      {"fx blur fit", fx({10, 0, 0, 0}), {}, {}, 8, {0.48f, 0.32f, 0.16f, 0.8f}},
      {"fx hold", fx({11, 0, 0, 0}), {}, {}, 8, {0.24f, 0.16f, 0.08f, 0.4f}},
      {"fx 30 holds", fx({30, 0, 0, 0}), {}, {}, 8, {0.24f, 0.16f, 0.08f, 0.4f}},
      {"fx accumulate", fx({12, 0, 0, 0.5f}), {}, {}, 8, {0.35f, 0.4f, 0.2f, 0.9f}},
      {"fx fill", fx({13, 0, 0, 0}, {}, {0.2f, 0.4f, 0.8f, 0.5f}), {}, {}, 8, {0.05f, 0.1f, 0.2f, 0.25f}},
      {"fx colour", fx({15, 2, 0, 1.5f}), {}, {}, 8, {0.65f, 0.35f, 0.05f, 0.5f}},
      {"fx colour matrix", fx({18, 0, 1, 0}, {0, 0, 1, 1}, {0, 0, 0.1f, 0}), {}, {}, 8, {0.25f, 0.1f, 0.3f, 0.5f}},
      {"fx hue wheel", fx({19, 120, 1, 0}), {}, {}, 8, {0.1f, 0.3f, 0.2f, 0.5f}},
      {"fx levels", fx({25, 0.95f, 0, 0}, {}, {0.1f, 0.9f, 2, 0.05f}), {}, {}, 8, {0.38345f, 0.30561f, 0.20159f, 0.5f}},
      {"fx posterize", fx({26, 4, 0, 0}), {}, {}, 8, {0.5f, 0.22396f, 0.06289f, 0.5f}},
      {"fx dissolve", fx({100, 0, 0, 0}, {}, {}, {0, 0, 16, 16}, 0.25f), {}, {}, 8, {0.25f, 0.25f, 0.125f, 0.575f}},
      {"fx dissolve outside the frame", fx({100, 0, 0, 0}, {}, {}, {0, 0, 8, 16}, 0.25f), {}, {}, 12, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fx) {
      fx_pass(r(), out, a, b, *c.fx);
    } else {
      effect_pass(r(), out, a, c.params, c.extra, {0, 0});
    }
    expect_rgba_near(at(pixels(out), 16, c.x, 8), c.want, 3e-3f);
  }
}

TEST_F(Passes, EffectOffsetCopyShiftsRightWithTransparentEntering) {
  RenderTarget src = take_pooled_target(r(), 32, 4);
  RenderTarget dst = take_pooled_target(r(), 32, 4);
  std::vector<float> ramp(32 * 4 * 4);
  for (size_t y = 0; y < 4; ++y)
    for (size_t x = 0; x < 32; ++x) {
      const size_t i = (y * 32 + x) * 4;
      ramp[i] = static_cast<float>(x) / 32.0f;
      ramp[i + 3] = 1;
    }
  EXPECT_EQ(upload_rgba_f32(r(), src, ramp), upload_rgba_f32(r(), src, ramp));
  effect_pass(r(), dst, src, {0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0});
  const auto px = pixels(dst);
  expect_rgba_near(at(px, 32, 5, 1), {0, 0, 0, 0});
  expect_rgba_near(at(px, 32, 20, 1), {10.0f / 32.0f, 0, 0, 1});
  EXPECT_FALSE(content_bounds_of(r(), dst).has_value());
}

TEST_F(Passes, FxBoxMaskAndDamageScissor) {
  RenderTarget a = take_pooled_target(r(), 16, 16);
  RenderTarget out = take_pooled_target(r(), 16, 16);
  fill_target(r(), a, {0.2f, 0.4f, 0.6f, 1});
  FxUniforms box;
  box.mode = {50, 0, 0, 0};
  box.dir = {8, 8, 3.5f, 2};
  box.colour = {1, 0, 0, 1};
  fx_pass(r(), out, a, a, box);
  auto px = pixels(out);
  expect_rgba_near(at(px, 16, 8, 8), {1, 1, 1, 1});   // inside
  expect_rgba_near(at(px, 16, 8, 2), {0, 0, 0, 0});   // outside
  expect_rgba_near(at(px, 16, 10, 8), {1, 1, 1, 1});  // centre 10.5: distance −1 → coverage 1
  expect_rgba_near(at(px, 16, 11, 8), {0.5f, 0.5f, 0.5f, 0.5f});

  r().damage_rect = DamageRect{0, 0, 4, 4, 16, 16};
  FxUniforms copy;
  copy.mode = {3, 0, 0, 0};  // over: A + B (1 − A.a)
  fx_pass(r(), out, a, a, copy);
  r().damage_rect.reset();
  px = pixels(out);
  expect_rgba_near(at(px, 16, 1, 1), {0.2f, 0.4f, 0.6f, 1});
  expect_rgba_near(at(px, 16, 12, 12), {0, 0, 0, 0});
}

TEST_F(Passes, FxBlurKeepsAFlatFieldAndBoundsItsTaps) {
  RenderTarget a = take_pooled_target(r(), 16, 16);
  RenderTarget out = take_pooled_target(r(), 16, 16);
  fill_target(r(), a, {0.5f, 0.5f, 0.5f, 1});
  FxUniforms blur;
  blur.mode = {1, 5000, 0.5f, 0};  // a huge sigma widens the step instead of reading millions of taps
  blur.dir = {1, 0, 0, 0};
  fx_pass(r(), out, a, a, blur);
  const auto px = pixels(out);
  const auto centre = at(px, 16, 8, 8);
  EXPECT_GT(centre[3], 0.0f);
  EXPECT_LT(centre[3], 0.01f);  // taps mostly fall outside the target, which reads transparent
  blur.mode = {1, 0.29f, 0.5f, 0};
  fx_pass(r(), out, a, a, blur);
  expect_rgba_near(at(pixels(out), 16, 0, 0), {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(Passes, GradientShapesSampleTheRampAlongTheAxis) {
  RenderTarget t = take_pooled_target(r(), 64, 8);
  const std::vector<GradientStop> stops{{1, 0, 0, 1, 0}, {0, 0, 1, 1, 1}};
  const GradientRamp ramp = create_gradient_ramp_texture(r(), stops);
  const std::vector<float> verts{0, 0, 64, 0, 0, 8, 64, 8};
  const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3};
  draw_gradient_shapes(r(), t, verts, idx, kIdentityAffine, {0, 0, 64, 8}, {0, 0, 1, 0}, false, 1.0f, ramp.view);
  const auto px = pixels(t);
  EXPECT_NEAR(at(px, 64, 0, 4)[0], 1.0f, 0.02f);
  EXPECT_NEAR(at(px, 64, 63, 4)[2], 1.0f, 0.02f);
  EXPECT_NEAR(at(px, 64, 32, 4)[0], 0.5f, 0.03f);
  RenderTarget same = take_pooled_target(r(), 16, 16);
  draw_gradient_shapes(r(), same, verts, idx, kIdentityAffine, {0, 0, 64, 8}, {0.3f, 0.3f, 0.3f, 0.3f}, false, 0.5f,
                       ramp.view);
  expect_rgba_near(at(pixels(same), 16, 2, 2), {0, 0, 0.5f, 0.5f}, 0.01f);  // a zero-length axis paints the last stop
}

TEST_F(Passes, MediaTexturesCarryMipsAndShrinkByArea) {
  // A 64 × 64 checker of single texels averages to grey at every level above 0.
  RenderTarget media = create_media_texture(r(), 64, 64);
  ASSERT_TRUE(media.sample_view);
  EXPECT_EQ(media.texture->desc().mip_levels, 7u);
  std::vector<float> checker(64 * 64 * 4);
  for (size_t y = 0; y < 64; ++y)
    for (size_t x = 0; x < 64; ++x) {
      const float v = (x + y) % 2 == 0 ? 1.0f : 0.0f;
      const size_t i = (y * 64 + x) * 4;
      checker[i] = checker[i + 1] = checker[i + 2] = v;
      checker[i + 3] = 1;
    }
  upload_rgba_f32(r(), media, checker);
  build_mip_chain(r(), media);
  RenderTarget dst = take_pooled_target(r(), 16, 16);
  r().supersample = 1;
  draw_media(r(), dst, media, 1.0f, kIdentityAffine);
  r().supersample = 0;
  const auto px = pixels(dst);
  EXPECT_NEAR(at(px, 16, 8, 8)[0], 0.5f, 0.02f);
  EXPECT_NEAR(at(px, 16, 8, 8)[3], 1.0f, 0.02f);
  RenderTarget one = create_media_texture(r(), 1, 1);
  EXPECT_FALSE(one.sample_view);
  build_mip_chain(r(), one);
  RenderTarget untouched = take_pooled_target(r(), 16, 16);
  r().supersample = 1;
  draw_media(r(), untouched, media, 1.0f, {0, 0, 0, 0, 0, 0});
  r().supersample = 0;
  EXPECT_FALSE(content_bounds_of(r(), untouched).has_value());
  expect_rgba_near(at(pixels(untouched), 16, 8, 8), {0, 0, 0, 0});
}

TEST_F(Passes, PictureFilesAreCachedAndFailuresRemembered) {
  EXPECT_EQ(picture_texture(r(), "/no/such/picture.png"), nullptr);
  EXPECT_TRUE(r().failed_pictures.contains("/no/such/picture.png"));
  EXPECT_EQ(picture_texture(r(), "/no/such/picture.png"), nullptr);
  const uint64_t generation = r().picture_generation;
  forget_failed_media(r());
  EXPECT_TRUE(r().failed_pictures.empty());
  EXPECT_EQ(r().picture_generation, generation + 1);
  EXPECT_EQ(video_frame_key(r(), "/clip.mp4", 2.5, 24), std::nullopt);
  EXPECT_FALSE(gif_frame_key(r(), "/no/such.gif", 0.1));
  EXPECT_TRUE(r().failed_gifs.contains("/no/such.gif"));
}

TEST_F(Passes, UiLayerDrawsSolidAndGlyphCoverageInOrderAndClips) {
  RenderTarget t = take_pooled_target(r(), 32, 16);
  gpu::Texture atlas = device_->create_texture({"atlas", 2, 1, 1, 1, gpu::TextureFormat::R8Unorm,
                                                gpu::texture_usage::copy_dst | gpu::texture_usage::texture_binding});
  const std::array<uint8_t, 2> coverage{128, 128};
  device_->write_texture(atlas, 0, std::as_bytes(std::span(coverage)), 2, 2, 1);
  gpu::Texture images = device_->create_texture({"images", 1, 1, 1, 1, gpu::TextureFormat::Rgba8Unorm,
                                                 gpu::texture_usage::copy_dst | gpu::texture_usage::texture_binding});
  // Quad 0: solid red over the left half; quad 1: glyph coverage 0.5 in white over the whole target.
  const auto quad = [](float x0, float x1, float u) {
    return std::vector<float>{x0, 0,  u, 0.5f, 1, 1, 1, 1, x1, 0,  u, 0.5f, 1, 1, 1, 1,
                              x0, 16, u, 0.5f, 1, 1, 1, 1, x1, 16, u, 0.5f, 1, 1, 1, 1};
  };
  std::vector<float> verts = quad(0, 16, -1);
  for (size_t i = 4; i < verts.size(); i += 8) verts[i + 1] = verts[i + 2] = 0;  // red
  const auto glyph = quad(0, 32, 0.5f);
  verts.insert(verts.end(), glyph.begin(), glyph.end());
  const std::vector<uint32_t> idx{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
  const std::vector<UiDrawRange> ranges{{0, 6, false}, {6, 99, true, 24, 0, 100, 100}};
  draw_ui_layer(r(), t, verts, idx, gpu::whole_view(atlas), gpu::whole_view(images), ranges);
  const auto px = pixels(t);
  expect_rgba_near(at(px, 32, 4, 8), {1, 0, 0, 1});
  expect_rgba_near(at(px, 32, 20, 8), {0, 0, 0, 0});
  expect_rgba_near(at(px, 32, 28, 8), {0.502f, 0.502f, 0.502f, 0.502f}, 0.01f);
  EXPECT_FALSE(ui_range_scissor({0, 6, true, 40, 0, 10, 10}, 32, 16));
  EXPECT_EQ(ui_range_scissor({0, 6, true, 30, 0, 10, 10}, 32, 16), (PixelRect{30, 0, 2, 10}));
  const gpu::Texture first_pair = r().ui_msaa_targets->msaa;
  draw_ui_layer(r(), t, verts, idx, gpu::whole_view(atlas), gpu::whole_view(images), ranges);
  EXPECT_EQ(r().ui_msaa_targets->msaa, first_pair);
}

}  // namespace
}  // namespace lt::app::render::testing
