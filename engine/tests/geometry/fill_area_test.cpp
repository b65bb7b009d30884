// Fills of random self-intersecting polygons must cover exactly the area the fill rule gives.
#include <algorithm>
#include <cmath>
#include <random>

#include <clipper.hpp>
#include <gtest/gtest.h>

#include "geometry/mesh_probe.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

// Reference area on the same integer grid the fill snaps crossings to: 2^24 across the largest coordinate.
double resolved_area(const VectorPath& path, FillRule rule, double max_abs) {
  int exponent = 0;
  std::frexp(max_abs, &exponent);
  const double kScale = std::ldexp(1.0, 24 - exponent);
  ClipperLib::Paths rings;
  for (const PathContour& c : path.contours) {
    ClipperLib::Path ring{{static_cast<ClipperLib::cInt>(c.start.x * kScale), static_cast<ClipperLib::cInt>(c.start.y * kScale)}};
    for (const PathSegment& s : c.segments) {
      ring.push_back({static_cast<ClipperLib::cInt>(s.p[0].x * kScale), static_cast<ClipperLib::cInt>(s.p[0].y * kScale)});
    }
    rings.push_back(ring);
  }
  ClipperLib::Clipper clipper;
  clipper.AddPaths(rings, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  const auto fill = rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  clipper.Execute(ClipperLib::ctUnion, tree, fill, fill);
  // Each polygon less its holes, by nesting depth. Degenerate input can give a filled polygon the
  // orientation (and flag) of a hole; sampling the winding of such inputs agrees with the nesting.
  double area = 0;
  for (const ClipperLib::PolyNode* n = tree.GetFirst(); n != nullptr; n = n->GetNext()) {
    int depth = 0;
    for (const ClipperLib::PolyNode* p = n->Parent; p != nullptr && p != &tree; p = p->Parent) ++depth;
    area += (depth % 2 == 0 ? 1 : -1) * std::abs(ClipperLib::Area(n->Contour));
  }
  return area / (kScale * kScale);
}

// Winding area by sampling a grid of points: slow, but independent of any polygon library.
double sampled_area(const VectorPath& path, FillRule rule, double extent, int steps) {
  std::size_t hits = 0;
  const double cell = 2 * extent / steps;
  for (int iy = 0; iy < steps; ++iy) {
    const double py = -extent + (iy + 0.5) * cell;
    for (int ix = 0; ix < steps; ++ix) {
      const double px = -extent + (ix + 0.5) * cell;
      int winding = 0;
      for (const PathContour& c : path.contours) {
        PathPoint a = c.start;
        for (std::size_t k = 0; k <= c.segments.size(); ++k) {
          const PathPoint b = k < c.segments.size() ? c.segments[k].p[0] : c.start;
          const double side = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
          if (a.y <= py && b.y > py && side > 0) ++winding;
          if (a.y > py && b.y <= py && side < 0) --winding;
          a = b;
        }
      }
      hits += (rule == FillRule::EvenOdd ? winding % 2 != 0 : winding != 0) ? 1 : 0;
    }
  }
  return static_cast<double>(hits) * cell * cell;
}

TEST(FillArea, DegenerateOverlapsMatchTheSampledWinding) {
  // Tiny whole coordinates: many collinear, overlapping and touching edges.
  std::mt19937 random(65);
  std::uniform_int_distribution<int> coordinate(-3, 3);
  const auto next = [&] { return static_cast<double>(coordinate(random)); };
  for (int round = 0; round < 12; ++round) {
    VectorPath path;
    for (int r = 0; r < 3; ++r) {
      PathContour c{{next(), next()}, {}, true};
      for (int k = 0; k < 30; ++k) c.segments.push_back({SegmentKind::Line, {{next(), next()}}});
      path.contours.push_back(std::move(c));
    }
    for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
      const auto mesh = tessellate_fill(path, 0.1, rule);
      ASSERT_TRUE(mesh);
      EXPECT_NEAR(testing::summed_area(*mesh), sampled_area(path, rule, 3, 300), 0.15) << "round " << round;
    }
  }
}

TEST(FillArea, RandomTangledPolygonsTriangulateCompletely) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> points(3, 60);
  std::uniform_int_distribution<int> rings(1, 4);
  for (int round = 0; round < 300; ++round) {
    // Whole coordinates at two magnitudes, so crossings land on grids of different fineness.
    const int extent = round % 2 == 0 ? 200 : 100000;
    std::uniform_int_distribution<int> coordinate(-extent, extent);
    const auto next = [&] { return static_cast<double>(coordinate(random)); };
    VectorPath path;
    double max_abs = 1;
    for (int r = rings(random); r > 0; --r) {
      PathContour c{{next(), next()}, {}, true};
      for (int k = points(random); k > 1; --k) c.segments.push_back({SegmentKind::Line, {{next(), next()}}});
      max_abs = std::max({max_abs, std::abs(c.start.x), std::abs(c.start.y)});
      for (const PathSegment& s : c.segments) max_abs = std::max({max_abs, std::abs(s.p[0].x), std::abs(s.p[0].y)});
      path.contours.push_back(std::move(c));
    }
    for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
      const auto mesh = tessellate_fill(path, 0.1, rule);
      ASSERT_TRUE(mesh);
      const double expected = std::abs(resolved_area(path, rule, max_abs));
      EXPECT_NEAR(testing::summed_area(*mesh), expected, 1e-5 * std::max(1.0, expected))
          << "round " << round << " rule " << static_cast<int>(rule);
    }
  }
}

TEST(FillArea, CurvesStayWithinTolerance) {
  // A circle of radius 100 from four cubic arcs.
  constexpr double k = 55.228474983;
  VectorPath circle{{PathContour{{100, 0},
                                 {{SegmentKind::Cubic, {{100, k}, {k, 100}, {0, 100}}},
                                  {SegmentKind::Cubic, {{-k, 100}, {-100, k}, {-100, 0}}},
                                  {SegmentKind::Cubic, {{-100, -k}, {-k, -100}, {0, -100}}},
                                  {SegmentKind::Cubic, {{k, -100}, {100, -k}, {100, 0}}}},
                                 true}}};
  const auto fine = tessellate_fill(circle, 0.01, FillRule::NonZero);
  const auto coarse = tessellate_fill(circle, 2.0, FillRule::NonZero);
  ASSERT_TRUE(fine && coarse);
  EXPECT_NEAR(testing::summed_area(*fine), 31415.9, 20);
  EXPECT_NEAR(testing::summed_area(*coarse), 31415.9, 2 * 2.0 * 628.3);
  EXPECT_LT(coarse->vertex_count(), fine->vertex_count());
}

}  // namespace
}  // namespace lt::engine
