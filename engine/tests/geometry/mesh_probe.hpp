#pragma once
// Test helpers that read a mesh: covered area and whether a point is covered.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "lt/engine/geometry/mesh.hpp"

namespace lt::engine::testing {

inline double triangle_area(const Mesh& m, std::size_t t) {
  const auto p = [&](std::size_t k) {
    const std::uint32_t i = m.indices[t * 3 + k];
    return std::pair<double, double>{m.vertices[i * 2], m.vertices[i * 2 + 1]};
  };
  const auto [ax, ay] = p(0);
  const auto [bx, by] = p(1);
  const auto [cx, cy] = p(2);
  return std::abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
}

// Sum of triangle areas: the covered area when the triangles do not overlap (fills).
inline double summed_area(const Mesh& m) {
  double a = 0;
  for (std::size_t t = 0; t < m.triangle_count(); ++t) a += triangle_area(m, t);
  return a;
}

inline bool covers(const Mesh& m, double x, double y) {
  for (std::size_t t = 0; t < m.triangle_count(); ++t) {
    double px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = m.indices[t * 3 + k];
      px[k] = m.vertices[i * 2];
      py[k] = m.vertices[i * 2 + 1];
    }
    const double d1 = (x - px[1]) * (py[0] - py[1]) - (px[0] - px[1]) * (y - py[1]);
    const double d2 = (x - px[2]) * (py[1] - py[2]) - (px[1] - px[2]) * (y - py[2]);
    const double d3 = (x - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (y - py[0]);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// Covered area estimated on a grid of sample points (strokes, whose triangles overlap).
inline double sampled_area(const Mesh& m, double x0, double y0, double x1, double y1, double step) {
  std::size_t hits = 0;
  for (double y = y0 + step / 2; y < y1; y += step) {
    for (double x = x0 + step / 2; x < x1; x += step) hits += covers(m, x, y) ? 1 : 0;
  }
  return static_cast<double>(hits) * step * step;
}

}  // namespace lt::engine::testing
