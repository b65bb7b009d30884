// Deviation of a cubic from its chord, through the caller's point mapping.
#include "lt/engine/geometry/curve_deviation.hpp"

#include <gtest/gtest.h>

namespace lt::engine {
namespace {

TEST(CurveDeviation, MeasuresMappedSamplesAgainstTheChord) {
  // a symmetric arch from (0,0) to (10,0) peaking at y = 7.5
  const CubicSegment arch{{0, 0}, {0, 10}, {0, 10}, {10, 0}};
  const double fractions[] = {0.25, 0.5, 0.75};
  const auto same = [](CurvePoint p) { return p; };
  EXPECT_FLOAT_EQ(curve_deviation(arch, 0, 1, fractions, same, {0, 0}, {10, 0}, 0), 7.5f);
  const auto doubled = [](CurvePoint p) { return CurvePoint{p.first * 2, p.second * 2}; };
  EXPECT_FLOAT_EQ(curve_deviation(arch, 0, 1, fractions, doubled, {0, 0}, {20, 0}, 0), 15);
  // a chord of no length measures to its start; the starting value is a floor
  const double middle[] = {0.5};
  EXPECT_FLOAT_EQ(curve_deviation(arch, 0, 1, middle, same, {5, 0}, {5, 0}, 0), 7.5f);
  EXPECT_FLOAT_EQ(curve_deviation(arch, 0, 1, middle, same, {0, 0}, {10, 0}, 100), 100);
}

}  // namespace
}  // namespace lt::engine
