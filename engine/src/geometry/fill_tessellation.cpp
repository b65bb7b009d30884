// Fills: crossings and the fill rule resolved by Clipper, then the resolved polygons cut into
// trapezoids by horizontal slabs. Rounding crossings onto the grid can leave hair-thin slivers and,
// on degenerate input, holes that overlap; slabs filled by winding stay exact through both, where
// triangulating "outer minus holes" did not.
#include <algorithm>
#include <cmath>
#include <exception>

#include <clipper.hpp>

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
    ClipperLib::Clipper clipper;
    clipper.AddPaths(rings, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctUnion, tree, fill, fill)) return std::nullopt;
    // Each top-level polygon with everything nested in it is filled on its own, so the slabs of one
    // glyph never cross the edges of its neighbours.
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
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return mesh;
}

}  // namespace lt::engine
