// Fills: crossings and the fill rule resolved by Clipper, then the resolved polygons cut into
// trapezoids by horizontal slabs. Rounding crossings onto the grid can leave hair-thin slivers and,
// on degenerate input, holes that overlap; slabs filled by winding stay exact through both, where
// triangulating "outer minus holes" did not. Clipper's cost grows with the square of the edges side
// by side, so rings are resolved in clusters of touching bounds (a glyph, a shape with its holes).
#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <exception>

#include "geometry/bound_clusters.hpp"
#include "geometry/trapezoid_fill.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

// Coordinates go onto an integer grid of at most 2^24 either side: fine enough for any drawing, and
// slab heights and crossings stay exact in doubles. A power-of-two scale keeps whole coordinates exact.
double integer_scale(std::span<const Polyline> lines) {
  double max_abs = 0;
  for (const Polyline& line : lines) {
    for (const PathPoint& p : line.points) max_abs = std::max({max_abs, std::abs(p.x), std::abs(p.y)});
  }
  if (max_abs == 0) return 1;
  int exponent = 0;
  std::frexp(max_abs, &exponent);
  return std::ldexp(1.0, std::clamp(24 - exponent, -200, 200));
}

bool all_finite(std::span<const Polyline> lines) {
  for (const Polyline& line : lines) {
    for (const PathPoint& p : line.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
  }
  return true;
}

std::vector<PathPoint> grid_ring(const ClipperLib::Path& path) {
  std::vector<PathPoint> ring;
  ring.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path) ring.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
  return ring;
}

detail::RingBounds ring_bounds(const ClipperLib::Path& ring) {
  detail::RingBounds b{ring.front().X, ring.front().Y, ring.front().X, ring.front().Y};
  for (const ClipperLib::IntPoint& p : ring) {
    b.min_x = std::min<std::int64_t>(b.min_x, p.X);
    b.max_x = std::max<std::int64_t>(b.max_x, p.X);
    b.min_y = std::min<std::int64_t>(b.min_y, p.Y);
    b.max_y = std::max<std::int64_t>(b.max_y, p.Y);
  }
  return b;
}

// Resolves one cluster of rings and fills each resulting polygon with everything nested in it on its
// own, so the slabs of one shape never cross the edges of its neighbours. Throws what Clipper throws.
bool resolve_and_fill(const ClipperLib::Paths& rings, ClipperLib::PolyFillType fill, double scale, Mesh& mesh) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(rings, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  if (!clipper.Execute(ClipperLib::ctUnion, tree, fill, fill)) return false;
  std::vector<std::vector<PathPoint>> group;
  for (const ClipperLib::PolyNode* outer : tree.Childs) {
    group.clear();
    std::vector<const ClipperLib::PolyNode*> pending{outer};
    while (!pending.empty()) {
      const ClipperLib::PolyNode* n = pending.back();
      pending.pop_back();
      group.push_back(grid_ring(n->Contour));
      pending.insert(pending.end(), n->Childs.begin(), n->Childs.end());
    }
    detail::fill_by_slabs(group, detail::SlabRule::NonZero, scale, mesh);
  }
  return true;
}

}  // namespace

std::optional<Mesh> tessellate_fill(const VectorPath& path, double tolerance, FillRule rule) {
  const std::vector<Polyline> lines = flatten_path(path, tolerance);
  if (!all_finite(lines)) return std::nullopt;
  const double scale = integer_scale(lines);
  ClipperLib::Paths rings;
  for (const Polyline& line : lines) {
    if (line.points.size() < 3) continue;
    ClipperLib::Path ring;
    ring.reserve(line.points.size());
    for (const PathPoint& p : line.points) {
      ring.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
    }
    rings.push_back(std::move(ring));
  }
  Mesh mesh;
  mesh.vertices.reserve(1024);
  mesh.indices.reserve(1024);
  if (rings.empty()) return mesh;
  const auto fill = rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
  try {
    std::vector<detail::RingBounds> bounds;
    bounds.reserve(rings.size());
    for (const ClipperLib::Path& ring : rings) bounds.push_back(ring_bounds(ring));
    ClipperLib::Paths cluster_rings;
    for (const std::vector<std::size_t>& cluster : detail::touching_bound_clusters(bounds)) {
      cluster_rings.clear();
      for (const std::size_t i : cluster) cluster_rings.push_back(std::move(rings[i]));
      if (!resolve_and_fill(cluster_rings, fill, scale, mesh)) return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return mesh;
}

}  // namespace lt::engine
