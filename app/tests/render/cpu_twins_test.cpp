// CPU-side maths shared with the GPU: half floats, hashes, ramps, labels, noise.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "lt/app/render/affine.hpp"
#include "lt/app/render/displace.hpp"
#include "lt/app/render/draw.hpp"
#include "lt/app/render/gpu_profiler.hpp"
#include "lt/app/render/half_float.hpp"
#include "lt/app/render/hashing.hpp"
#include "lt/app/render/media_textures.hpp"
#include "lt/app/render/read_back.hpp"

namespace lt::app::render {
namespace {

TEST(HalfFloat, NarrowingFollowsTheStoredRules) {
  const std::vector<std::pair<float, uint16_t>> cases{
      {1.0f, 0x3C00},           {65504.0f, 0x7BFF},     {65520.0f, 0x7C00},          {std::ldexp(1.0f, -15), 0x0000},
      {-std::ldexp(1.0f, -15), 0x8000}, {NAN, 0x7C00},  {1.0f + std::ldexp(1.0f, -11), 0x3C00},
      {1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02}, {1e-5f, 0x0000}, {-0.0f, 0x8000}, {-INFINITY, 0xFC00}};
  for (const auto& [value, half] : cases) EXPECT_EQ(f32_to_f16(value), half) << value;
  EXPECT_EQ(f32_to_f16_vec(std::vector<float>{1.0f, 65504.0f}), (std::vector<uint16_t>{0x3C00, 0x7BFF}));
}

TEST(HalfFloat, WideningIsExactIncludingSubnormalsAndInfinity) {
  EXPECT_EQ(f16_to_f32(0x3C00), 1.0f);
  EXPECT_EQ(f16_to_f32(0x0001), std::ldexp(1.0f, -24));
  EXPECT_EQ(f16_to_f32(0x7C00), INFINITY);
  EXPECT_EQ(f16_to_f32(0xFC00), -INFINITY);
  EXPECT_TRUE(std::signbit(f16_to_f32(0x8000)));
  for (uint32_t h = 0; h < 0x7C00; h += 7) EXPECT_EQ(f32_to_f16(f16_to_f32(static_cast<uint16_t>(h))), h < 0x0400 ? 0 : h);
}

TEST(Hashes, FnvOfNothingIsTheOffsetBasisAndSipHashIsStable) {
  EXPECT_EQ(fnv1a32({}), 0x811C9DC5u);
  const std::string a = "a";
  EXPECT_EQ(fnv1a32(std::as_bytes(std::span(a))), 0xE40C292Cu);
  SipHasher13 split;
  split.write(std::string_view("hello "));
  split.write(std::string_view("world"));
  const std::string whole = "hello world";
  EXPECT_EQ(split.finish(), siphash13(std::as_bytes(std::span(whole))));
  EXPECT_NE(siphash13({}), siphash13(std::as_bytes(std::span(a))));
}

TEST(GradientRamp, BytesFollowTheStopsInSrgb) {
  const std::vector<GradientStop> grey{{0, 0, 0, 1, 0}, {1, 1, 1, 1, 1}};
  auto ramp = build_ramp_bytes(grey);
  EXPECT_EQ(ramp[128 * 4], 188);
  EXPECT_EQ(ramp[0], 0);
  EXPECT_EQ(ramp[255 * 4], 255);

  const std::vector<GradientStop> hard{{1, 0.97, 0.7, 1, 0}, {1, 0.8, 0.1, 1, 0.62}, {0.99, 0.45, 0.05, 1, 0.62}, {0.72, 0.16, 0.1, 1, 1}};
  ramp = build_ramp_bytes(hard);
  EXPECT_EQ(ramp[159 * 4 + 0], 254);
  EXPECT_EQ(ramp[159 * 4 + 1], 178);
  EXPECT_EQ(ramp[159 * 4 + 2], 63);
  EXPECT_NE(ramp[158 * 4 + 1], 178);

  const std::vector<GradientStop> alpha{{0.2, 0.4, 0.9, 0, 0}, {0.2, 0.4, 0.9, 1, 0.5}, {0.2, 0.4, 0.9, 0.25, 1}};
  ramp = build_ramp_bytes(alpha);
  EXPECT_EQ(ramp[3], 0);
  EXPECT_EQ(ramp[127 * 4 + 3], 254);
  EXPECT_EQ(ramp[128 * 4 + 3], 254);
  EXPECT_EQ(ramp[255 * 4 + 3], 64);
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(ramp[i * 4], 124);
    EXPECT_EQ(ramp[i * 4 + 1], 170);
    EXPECT_EQ(ramp[i * 4 + 2], 243);
  }

  const std::vector<GradientStop> padded{{0.1, 0.9, 0.3, 1, 0.25}, {0.9, 0.1, 0.6, 1, 0.75}};
  ramp = build_ramp_bytes(padded);
  EXPECT_EQ(ramp[0], ramp[63 * 4]);
  EXPECT_EQ(ramp[255 * 4], ramp[192 * 4]);
}

TEST(GradientGeometry, LinearEndPointIsCorrectedOnlyForABoxWithArea) {
  const auto corrected = corrected_linear_geometry({0, 0, 1, 1}, {0, 0, 200, 100});
  // The colour changes fastest along the pixel diagonal (200, 100), so its lines of equal colour are
  // perpendicular to it.
  const float gx = (corrected[2] - corrected[0]) / 200;
  const float gy = (corrected[3] - corrected[1]) / 100;
  EXPECT_NEAR(gx * 100 - gy * 200, 0, 1e-5);
  const std::array<float, 4> flat{0, 0, 1, 1};
  EXPECT_EQ(corrected_linear_geometry(flat, {0, 0, 200, 0}), flat);
}

TEST(Placement, ClipMatricesScissorsAndDamage) {
  const auto m = quad_clip_matrix(kIdentityAffine, 100, 50);
  EXPECT_EQ(m, (std::array<float, 16>{2, 0, 0, 0, 0, -2, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}));
  EXPECT_EQ(clamp_scissor({500, 0, 10, 10}, 300, 200), (PixelRect{299, 0, 1, 10}));
  EXPECT_FALSE(clamp_scissor({0, 0, 0, 10}, 300, 200));
  Renderer renderer;
  EXPECT_FALSE(damage_scissor(renderer, 200, 200));
  renderer.damage_rect = DamageRect{10, 10, 20, 20, 100, 100};
  EXPECT_EQ(damage_scissor(renderer, 200, 200), (PixelRect{18, 18, 24, 24}));
  const Affine shift{2, 0, 0, 3, 5, 7};
  EXPECT_EQ(compose_affine(kIdentityAffine, shift), shift);
  EXPECT_EQ(compose_affine(shift, kIdentityAffine), shift);
}

TEST(Placement, MediaLevelOfDetailFollowsTheFootprint) {
  const uint32_t levels = mip_level_count(4000, 2000);
  EXPECT_EQ(levels, 12u);
  EXPECT_FLOAT_EQ(media_level_of_detail({0.25f, 0, 0, 0.25f, 0, 0}, 4000, 2000, 4000, 2000, 1, levels), 2.0f);
  EXPECT_EQ(media_level_of_detail({1, 0, 0, 1, 0, 0}, 4000, 2000, 4000, 2000, 1, levels), 0.0f);
  EXPECT_FLOAT_EQ(media_level_of_detail({1, 0, 0, 1, 0, 0}, 4000, 2000, 4000, 2000, 2, levels), 1.0f);
  EXPECT_EQ(mip_level_count(1920, 1080), 11u);
  EXPECT_EQ(mip_level_count(1024, 1024), 11u);
  EXPECT_EQ(mip_level_count(1025, 1), 11u);
  EXPECT_EQ(mip_level_count(1, 1), 1u);
  EXPECT_EQ(padded_row_bytes(33), 512u);
  EXPECT_EQ(padded_row_bytes(32), 256u);
}

TEST(Pictures, EightBitConversionAndAnimationFrames) {
  const std::vector<uint8_t> px{255, 0, 128, 255, 10, 20, 30, 0};
  auto linear = rgba8_to_linear_premultiplied(px);
  EXPECT_FLOAT_EQ(linear[0], 1.0f);
  EXPECT_FLOAT_EQ(linear[1], 0.0f);
  EXPECT_FLOAT_EQ(linear[3], 1.0f);
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(linear[i], 0.0f);
  const std::vector<uint32_t> ends{100, 200, 300};
  EXPECT_EQ(animation_frame_index(ends, 0.25), 2u);
  EXPECT_EQ(animation_frame_index(ends, 0.35), 0u);
  EXPECT_EQ(animation_frame_index(ends, -1), 0u);
}

TEST(Timing, LabelsIntervalsAndReports) {
  EXPECT_STREQ(effect_pass_label(2.6f), "fx.over");
  EXPECT_STREQ(effect_pass_label(29.4f), "fx.lens");
  EXPECT_STREQ(effect_pass_label(30), "fx");
  EXPECT_STREQ(effect_pass_label(75), "fx");
  EXPECT_STREQ(effect_pass_label(105.4f), "fx.transition");
  EXPECT_STREQ(effect_pass_label(105.5f), "fx");
  EXPECT_STREQ(effect_pass_label(0), "fx");
  EXPECT_STREQ(effect_pass_label(-3), "fx");
  EXPECT_STREQ(effect_pass_label(NAN), "fx");
  EXPECT_STREQ(effect_pass_label(50), "fx.boxmask");
  EXPECT_EQ(parse_interval_ms("+250"), 250u);
  for (const char* bad : {"-5", "+", "12a", "", "99999999999999999999999"}) EXPECT_EQ(parse_interval_ms(bad), 1000u) << bad;
  EXPECT_EQ(parse_interval_ms(nullptr), 1000u);
  EXPECT_EQ(parse_interval_ms("0"), 0u);

  const std::vector<PassLabel> labels{{"render", "clear"}, {"render", "fx.blur"}, {"ui", "ui"}, {"render", "bad"}};
  const std::vector<uint64_t> ticks{1000, 6000, 6000, 21000, 30000, 40000, 50000, 40000};
  const GpuTimes times = times_from_ticks(labels, ticks, 1.0f);
  EXPECT_EQ(times.pass_count, 3u);
  EXPECT_FLOAT_EQ(times.total, 0.02f);
  ASSERT_EQ(times.passes.size(), 2u);
  EXPECT_EQ(times.passes[0].first, "fx.blur");
  const Json json = gpu_times_json(times);
  EXPECT_EQ(json["phases"]["ui"], 0.01);
  EXPECT_FALSE(json["passes"].contains("ui"));
  EXPECT_EQ(json["span"], 0.02);
  EXPECT_EQ(compact_json_text(Json::array({json["total"]})), "[0.02]");
}

TEST(DisplaceField, ParamsClampScaleAndNoiseStaysInRange) {
  const DisplaceParams none = displace_pass_params(Json::object(), 1920);
  EXPECT_EQ(none.amount, 20);
  EXPECT_EQ(none.size, 120);
  EXPECT_EQ(none.seed, 1);
  EXPECT_EQ(displace_pass_params(Json::object(), 960).amount, 10);
  const Json wild = parse_json(R"({"amount":500,"size":1,"evolution":-5000,"seed":2.5})").value();
  const DisplaceParams clamped = displace_pass_params(wild, 1920);
  EXPECT_EQ(clamped.amount, 200);
  EXPECT_EQ(clamped.size, 4);
  EXPECT_EQ(clamped.evolution, -1000);
  EXPECT_EQ(clamped.seed, 3);
  EXPECT_EQ(displace_pass_params(parse_json(R"({"seed":1500})").value(), 1920).seed, 999);
  EXPECT_EQ(displace_pass_params(parse_json(R"({"seed":-3})").value(), 1920).seed, 0);
  EXPECT_EQ(displace_pass_params(parse_json(R"({"amount":true})").value(), 1920).amount, 1);
  EXPECT_EQ(displace_pass_params(parse_json(R"({"amount":"20"})").value(), 1920).amount, 20);
  EXPECT_LT(displace_pass_params(parse_json(R"({"amount":0.005})").value(), 1920).amount, kMinDisplaceAmount);
  for (int i = 0; i < 200; ++i) {
    const float v = dsp_noise(i * 0.37f - 20, i * 0.11f, i * 0.05f, pcg(static_cast<uint32_t>(i)));
    EXPECT_GT(v, -1.0f);
    EXPECT_LT(v, 1.0f);
  }
  // On a lattice point the field is that corner's value.
  const uint32_t h = pcg(0u + pcg(0u + pcg(0u + pcg(7u))));
  EXPECT_FLOAT_EQ(dsp_noise(0, 0, 0, 7), (static_cast<float>(h >> 8) + 0.5f) / 16777216.0f * 2 - 1);
}

}  // namespace
}  // namespace lt::app::render
