#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "lt/engine/frame/animation_sampler.hpp"

namespace lt::engine {
namespace {

struct Key {
  double time, hold, x1, y1, x2, y2, v[4];
};

void load(const std::vector<std::array<double, 4>>& tracks, const std::vector<Key>& keys) {
  double* t = anim_tracks_buffer(tracks.size() * 4);
  for (std::size_t i = 0; i < tracks.size(); ++i) std::memcpy(t + i * 4, tracks[i].data(), 4 * sizeof(double));
  double* k = anim_keys_buffer(keys.size() * 10);
  for (std::size_t i = 0; i < keys.size(); ++i) std::memcpy(k + i * 10, &keys[i], 10 * sizeof(double));
}

double at(std::size_t word) { return anim_output_ptr()[word]; }

const Key kZero{0, 0, 0, 0, 1, 1, {0, 0, 0, 0}};
const Key kHundredAtTen{10, 0, 0, 0, 1, 1, {100, 0, 0, 0}};

TEST(AnimationSampler, LinearSegmentAndClampedEnds) {
  load({{1, 0, 2, 0}}, {kZero, kHundredAtTen});
  ASSERT_EQ(sample_anim_tracks(1, -3, 3, 8), 12);  // times -3, 5, 13
  EXPECT_EQ(at(0), 0);
  EXPECT_NEAR(at(4), 50, 1e-4);
  EXPECT_EQ(at(8), 100);
  EXPECT_EQ(at(5), 0);  // components past the track's count stay 0
}

TEST(AnimationSampler, HeldSegmentKeepsItsStartUntilTheKey) {
  Key held = kHundredAtTen;
  held.hold = 1;
  load({{1, 0, 2, 0}}, {kZero, held});
  ASSERT_EQ(sample_anim_tracks(1, 9.999, 1, 1), 4);
  EXPECT_EQ(at(0), 0);
  ASSERT_EQ(sample_anim_tracks(1, 10, 1, 1), 4);
  EXPECT_EQ(at(0), 100);
  held.hold = NAN;
  load({{1, 0, 2, 0}}, {kZero, held});
  ASSERT_EQ(sample_anim_tracks(1, 5, 1, 1), 4);
  EXPECT_EQ(at(0), 0);
}

TEST(AnimationSampler, EqualKeyTimesTakeTheFirstValue) {
  Key a{4, 0, 0, 0, 1, 1, {1, 0, 0, 0}}, b{4, 0, 0, 0, 1, 1, {2, 0, 0, 0}};
  load({{1, 0, 2, 0}}, {a, b});
  ASSERT_EQ(sample_anim_tracks(1, 4, 1, 1), 4);
  EXPECT_EQ(at(0), 1);
}

TEST(AnimationSampler, OutputLayoutIsTimeMajor) {
  Key colour_end{10, 0, 0, 0, 1, 1, {1, 2, 3, 4}};
  load({{1, 0, 2, 0}, {4, 0, 2, 0}}, {kZero, colour_end});
  ASSERT_EQ(sample_anim_tracks(2, 0, 3, 0.5), 24);
  EXPECT_EQ(anim_output_len(), 24u);
  EXPECT_NEAR(at(20), 0.1, 1e-6);  // track 1 at time 1: words 20..23
  EXPECT_NEAR(at(23), 0.4, 1e-6);
}

TEST(AnimationSampler, RefusalsAreAFull64BitMinusOne) {
  load({{1, 0, 2, 0}}, {kZero, kHundredAtTen});
  ASSERT_EQ(sample_anim_tracks(1, 5, 1, 1), 4);
  const double before = at(0);
  EXPECT_EQ(sample_anim_tracks(1, 0, 0, 1), -1);  // no times
  EXPECT_EQ(sample_anim_tracks(2, 0, 1, 1), -1);  // short track table
  load({{1, 0, 2, 0}, {5, 0, 2, 0}}, {kZero, kHundredAtTen});
  EXPECT_EQ(sample_anim_tracks(2, 0, 1, 1), -1);  // five components
  load({{1, 1, 2, 0}}, {kZero, kHundredAtTen});
  EXPECT_EQ(sample_anim_tracks(1, 0, 1, 1), -1);  // keys past the table
  load({{1, 1e30, 1e30, 0}}, {kZero});
  EXPECT_EQ(sample_anim_tracks(1, 0, 1, 1), -1);
  EXPECT_EQ(at(0), before);
}

TEST(AnimationSampler, TrackWithoutKeysIsZero) {
  load({{3, 99, 0, 0}}, {});
  ASSERT_EQ(sample_anim_tracks(1, 0, 1, 1), 4);
  EXPECT_EQ(at(0), 0);
}

}  // namespace
}  // namespace lt::engine
