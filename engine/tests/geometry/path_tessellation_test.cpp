#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "geometry/mesh_probe.hpp"
#include "lt/engine/geometry/tessellation.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"

namespace lt::engine {
namespace {

using testing::covers;
using testing::sampled_area;
using testing::summed_area;

void load_words(const std::vector<float>& words) {
  float* buffer = path_input_buffer(words.size());
  if (!words.empty()) std::memcpy(buffer, words.data(), words.size() * sizeof(float));
}

void load_pattern(const std::vector<float>& pattern) {
  float* buffer = dash_input_buffer(pattern.size());
  if (!pattern.empty()) std::memcpy(buffer, pattern.data(), pattern.size() * sizeof(float));
}

Mesh output_mesh() {
  return Mesh{{vertex_output_ptr(), vertex_output_ptr() + vertex_output_len()},
              {index_output_ptr(), index_output_ptr() + index_output_len()}};
}

std::vector<float> square(float x, float y, float size, bool clockwise = false) {
  if (clockwise) return {0, x, y, 1, x, y + size, 1, x + size, y + size, 1, x + size, y, 4};
  return {0, x, y, 1, x + size, y, 1, x + size, y + size, 1, x, y + size, 4};
}

std::vector<float> concat(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PathWords, ClosedTriangleFillsIntoOneTriangle) {
  load_words({0, 0, 0, 1, 10, 0, 1, 10, 10, 4});
  EXPECT_EQ(fill_path_buffer(0.1f, 0), 3);
  EXPECT_EQ(vertex_output_len(), 6u);
  EXPECT_EQ(index_output_len(), 3u);
  EXPECT_DOUBLE_EQ(summed_area(output_mesh()), 50.0);
}

TEST(PathWords, MalformedWordsAreRefusedAndOutputsKept) {
  load_words({0, 0, 0, 1, 10, 0, 1, 10, 10, 4});
  ASSERT_EQ(fill_path_buffer(0.1f, 0), 3);
  const Mesh before = output_mesh();
  const std::vector<std::vector<float>> bad = {
      {1, 10, 0},                   // line with no move
      {0, 0, 0, 4, 1, 5, 5},        // segment after close without a move
      {0, 0, 0, 6, 1, 1},           // unknown opcode
      {0, 0, 0, 2, 1, 1, 2, 2, 3},  // cubic cut short
      {4},                          // close with nothing open
  };
  for (const auto& words : bad) {
    load_words(words);
    EXPECT_EQ(fill_path_buffer(0.1f, 0), -1);
    EXPECT_EQ(stroke_path_buffer(1, 0.1f, 0, 0), -1);
  }
  EXPECT_EQ(output_mesh().vertices, before.vertices);
  EXPECT_EQ(output_mesh().indices, before.indices);
}

TEST(PathWords, EmptyPathGivesNoTrianglesAndOpenContoursFill) {
  load_words({});
  EXPECT_EQ(fill_path_buffer(0.1f, 0), 0);
  load_words({0, 0, 0, 1, 10, 0, 1, 10, 10});  // left open: filled as if closed
  EXPECT_EQ(fill_path_buffer(0.1f, 0), 3);
}

TEST(FillTessellation, ToleranceFloorAppliesToZeroAndNaN) {
  const std::vector<float> circleish = {0, 0, 0, 2, 0, -50, 100, -50, 100, 0, 4};
  load_words(circleish);
  ASSERT_GT(fill_path_buffer(0.001f, 0), 0);
  const Mesh reference = output_mesh();
  for (float t : {0.0f, -1.0f, NAN}) {
    ASSERT_GT(fill_path_buffer(t, 0), 0);
    EXPECT_EQ(output_mesh().indices, reference.indices);
  }
  ASSERT_GT(fill_path_buffer(5.0f, 0), 0);
  EXPECT_LT(output_mesh().indices.size(), reference.indices.size());
}

TEST(FillTessellation, OverlappingSquaresFollowTheFillRule) {
  load_words(concat(square(0, 0, 10), square(5, 5, 10)));
  ASSERT_GT(fill_path_buffer(0.1f, 0), 0);
  const Mesh nonzero = output_mesh();
  EXPECT_NEAR(summed_area(nonzero), 175.0, 1e-6);
  EXPECT_TRUE(covers(nonzero, 7.5, 7.5));
  ASSERT_GT(fill_path_buffer(0.1f, 1), 0);
  const Mesh evenodd = output_mesh();
  EXPECT_NEAR(summed_area(evenodd), 150.0, 1e-6);
  EXPECT_FALSE(covers(evenodd, 7.5, 7.5));
  EXPECT_TRUE(covers(evenodd, 2.5, 2.5));
}

TEST(FillTessellation, OppositeWindingCutsAHoleUnderBothRules) {
  load_words(concat(square(0, 0, 30), square(10, 10, 10, true)));
  for (int rule : {0, 1}) {
    ASSERT_GT(fill_path_buffer(0.1f, rule), 0);
    EXPECT_NEAR(summed_area(output_mesh()), 800.0, 1e-6);
    EXPECT_FALSE(covers(output_mesh(), 15, 15));
  }
}

TEST(FillTessellation, SelfIntersectingStarCentreDependsOnRule) {
  std::vector<float> star{0};
  for (int i = 0; i < 5; ++i) {
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.insert(star.end(), {static_cast<float>(50 * std::cos(a)), static_cast<float>(50 * std::sin(a)), 1});
  }
  star.back() = 4;
  load_words(star);
  ASSERT_GT(fill_path_buffer(0.1f, 0), 0);
  EXPECT_TRUE(covers(output_mesh(), 0, 0));
  ASSERT_GT(fill_path_buffer(0.1f, 1), 0);
  EXPECT_FALSE(covers(output_mesh(), 0, 0));
  EXPECT_TRUE(covers(output_mesh(), 0, -40));
}

TEST(FillTessellation, NonFiniteCoordinatesAreRefused) {
  load_words({0, 0, 0, 1, INFINITY, 0, 1, 10, 10, 4});
  EXPECT_EQ(fill_path_buffer(0.1f, 0), -1);
}

TEST(StrokeTessellation, NegativeAndNonFiniteWidthsAreRefusedAndOutputsKept) {
  // Move and line words read the same as path words and as polyline words.
  load_words({0, 0, 0, 1, 10, 0, 1, 10, 10});
  load_pattern({2, 2});
  ASSERT_GT(stroke_path_buffer(2, 0.1f, 0, 1), 0);
  const Mesh before = output_mesh();
  for (const float width : {-1.0f, -0.001f, NAN, INFINITY}) {
    EXPECT_EQ(stroke_path_buffer(width, 0.1f, 0, 1), -1) << width;
    EXPECT_EQ(dash_stroke_path_buffer(width, 0.1f, 0, 1, 0, 0), -1) << width;
    EXPECT_EQ(stroke_polyline_buffer(width, 0.1f, 0, 1), -1) << width;
    EXPECT_EQ(output_mesh().vertices, before.vertices) << width;
    EXPECT_EQ(output_mesh().indices, before.indices) << width;
  }
}

TEST(StrokeTessellation, CapsExtendTheLineByTheirShape) {
  load_words({0, 0, 0, 1, 10, 0});
  struct Case {
    int cap;
    double area;
  } cases[] = {{0, 20.0}, {7, 20.0}, {2, 24.0}, {1, 20.0 + std::numbers::pi}};
  for (const Case& c : cases) {
    ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, c.cap), 0);
    EXPECT_NEAR(sampled_area(output_mesh(), -2, -2, 12, 2, 0.02), c.area, 0.15) << "cap " << c.cap;
  }
}

TEST(StrokeTessellation, JoinsShapeTheOuterCorner) {
  load_words({0, 0, 0, 1, 10, 0, 1, 10, 10});  // right angle at (10, 0); outer corner towards (11, -1)
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, 0), 0);
  EXPECT_TRUE(covers(output_mesh(), 10.9, -0.9));  // miter reaches the corner
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 7, 0), 0);
  EXPECT_TRUE(covers(output_mesh(), 10.9, -0.9));  // unknown join code is miter
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 2, 0), 0);
  EXPECT_FALSE(covers(output_mesh(), 10.6, -0.6));  // bevel cuts it
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 1, 0), 0);
  EXPECT_TRUE(covers(output_mesh(), 10.6, -0.6));  // round keeps the arc
  EXPECT_FALSE(covers(output_mesh(), 10.9, -0.9));
}

TEST(StrokeTessellation, SharpMiterBeyondTheLimitBecomesBevel) {
  // About 20 degrees between the legs: miter ratio near 5.8, above the limit of 4.
  load_words({0, 0, 0, 1, 20, 0, 1, 0, 7});
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, 0), 0);
  EXPECT_FALSE(covers(output_mesh(), 23.0, -0.2));
  // A gentle turn keeps its miter tip.
  load_words({0, 0, 0, 1, 20, 0, 1, 40, 10});
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, 0), 0);
  const Mesh gentle = output_mesh();
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 2, 0), 0);
  EXPECT_GT(sampled_area(gentle, 15, -3, 25, 3, 0.01), sampled_area(output_mesh(), 15, -3, 25, 3, 0.01));
}

TEST(StrokeTessellation, ClosedContourJoinsAtItsStart) {
  load_words(square(0, 0, 10));
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, 1), 0);
  EXPECT_TRUE(covers(output_mesh(), -0.9, -0.9));  // the start corner is mitred, not capped
  EXPECT_FALSE(covers(output_mesh(), 5, 5));
}

TEST(StrokeTessellation, ClosedTwoPointContourTurnsBackWithJoins) {
  load_words({0, 0, 0, 1, 10, 0, 4});
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 1, 0), 0);
  EXPECT_TRUE(covers(output_mesh(), -0.8, 0));  // round joins where the ring turns back
  EXPECT_TRUE(covers(output_mesh(), 10.8, 0));
  ASSERT_GT(stroke_path_buffer(2, 0.01f, 0, 1), 0);
  EXPECT_FALSE(covers(output_mesh(), -0.5, 0));  // a closed ring has no caps; a miter this sharp is bevelled
}

TEST(PolylineStroke, RoundJoinOpcodeRoundsOnlyItsPoint) {
  load_words({0, 0, 0, 5, 10, 0, 1, 10, 10, 1, 20, 10});
  ASSERT_GT(stroke_polyline_buffer(2, 0.01f, 0, 0), 0);
  EXPECT_FALSE(covers(output_mesh(), 10.9, -0.9));  // round at (10, 0)
  EXPECT_TRUE(covers(output_mesh(), 9.1, 10.9));    // miter at (10, 10)
  for (const std::vector<float>& bad : {std::vector<float>{1, 1, 1}, {0, 0, 0, 2, 1, 1}, {0, 0, 0, 4, 4}, {0, 0}}) {
    load_words(bad);
    EXPECT_EQ(stroke_polyline_buffer(2, 0.01f, 0, 0), -1);
  }
}

std::vector<std::pair<double, double>> dash_spans(const std::vector<float>& pattern, double offset, double reference,
                                                  double length = 100) {
  Polyline line{{{0, 0}, {length, 0}}, {0, 0}, false};
  std::vector<std::pair<double, double>> spans;
  for (const Polyline& d : dash_contours(std::span(&line, 1), pattern, offset, reference)) {
    spans.push_back({d.points.front().x, d.points.back().x});
  }
  return spans;
}

TEST(Dashing, PatternScaleFollowsTheReferenceLength) {
  using Spans = std::vector<std::pair<double, double>>;
  const Spans tens{{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}};
  EXPECT_EQ(dash_spans({10, 10}, 0, 0), tens);
  EXPECT_EQ(dash_spans({10, 10}, 0, 100), tens);
  EXPECT_EQ(dash_spans({10, 10}, 0, 1), (Spans{{0, 100}}));
}

TEST(Dashing, OddPatternsDoubleTheirPeriodAndOffsetsShift) {
  using Spans = std::vector<std::pair<double, double>>;
  EXPECT_EQ(dash_spans({4, 2, 6}, 0, 0, 30), (Spans{{0, 4}, {6, 12}, {16, 18}, {24, 28}}));
  EXPECT_EQ(dash_spans({10, 10}, 5, 0, 40), (Spans{{0, 5}, {15, 25}, {35, 40}}));
  EXPECT_EQ(dash_spans({10, 10}, -5, 0, 40), dash_spans({10, 10}, 15, 0, 40));
}

TEST(Dashing, UnusablePatternsStrokeSolid) {
  load_words({0, 0, 0, 1, 100, 0});
  ASSERT_GT(stroke_path_buffer(2, 0.1f, 0, 0), 0);
  const Mesh solid = output_mesh();
  for (const std::vector<float>& pattern : {std::vector<float>{}, {0, 0}, {5, -1}}) {
    load_pattern(pattern);
    ASSERT_GT(dash_stroke_path_buffer(2, 0.1f, 0, 0, 0, 0), 0);
    EXPECT_EQ(output_mesh().indices, solid.indices);
    EXPECT_EQ(output_mesh().vertices, solid.vertices);
  }
}

TEST(Dashing, NothingLeftGivesZeroAndEmptyOutputs) {
  load_words({0, 5, 5, 0, 7, 7, 1, 7, 7});
  load_pattern({3, 1});
  EXPECT_EQ(dash_stroke_path_buffer(2, 0.1f, 0, 0, 0, 0), 0);
  EXPECT_EQ(vertex_output_len(), 0u);
  EXPECT_EQ(index_output_len(), 0u);
  load_words({0, 0, 0, 1});
  EXPECT_EQ(dash_stroke_path_buffer(2, 0.1f, 0, 0, 0, 0), -1);
}

TEST(Dashing, TinyElementsOnALongPathStayBounded) {
  load_words({0, 0, 0, 1, 1e7f, 0});
  load_pattern({1e-3f, 1e-3f});
  const std::int32_t n = dash_stroke_path_buffer(1e-4f, 0.1f, 0, 0, 0, 0);
  EXPECT_GT(n, 0);
  EXPECT_LE(index_output_len(), 50000u * 12u);
}

}  // namespace
}  // namespace lt::engine
