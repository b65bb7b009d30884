// Fills: intersections and the fill rule resolved by Clipper, the resulting simple polygons with
// holes triangulated by ear clipping.
#include <algorithm>
#include <cmath>
#include <exception>

#include <clipper.hpp>

#include "geometry/ear_clipping.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

// Clipper's fast integer range is 2^30; a power-of-two scale keeps whole coordinates exact.
double integer_scale(std::span<const Polyline> lines) {
  double max_abs = 0;
  for (const Polyline& line : lines) {
    for (const PathPoint& p : line.points) max_abs = std::max({max_abs, std::abs(p.x), std::abs(p.y)});
  }
  if (max_abs == 0) return 1;
  int exponent = 0;
  std::frexp(max_abs, &exponent);
  return std::ldexp(1.0, std::clamp(29 - exponent, -200, 200));
}

bool all_finite(std::span<const Polyline> lines) {
  for (const Polyline& line : lines) {
    for (const PathPoint& p : line.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
  }
  return true;
}

void triangulate_tree(const ClipperLib::PolyNode& node, double scale, Mesh& mesh) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    std::vector<PathPoint> points;
    std::vector<std::size_t> hole_starts;
    for (const ClipperLib::IntPoint& p : outer->Contour) {
      points.push_back({static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale});
    }
    for (const ClipperLib::PolyNode* hole : outer->Childs) {
      hole_starts.push_back(points.size());
      for (const ClipperLib::IntPoint& p : hole->Contour) {
        points.push_back({static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale});
      }
    }
    const auto base = static_cast<std::uint32_t>(mesh.vertex_count());
    for (const PathPoint& p : points) mesh.vertices.insert(mesh.vertices.end(), {static_cast<float>(p.x), static_cast<float>(p.y)});
    detail::triangulate_polygon(points, hole_starts, base, mesh.indices);
    // Islands inside holes are outer polygons again.
    for (const ClipperLib::PolyNode* hole : outer->Childs) triangulate_tree(*hole, scale, mesh);
  }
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
    clipper.StrictlySimple(true);
    clipper.AddPaths(rings, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctUnion, tree, fill, fill)) return std::nullopt;
    triangulate_tree(tree, scale, mesh);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return mesh;
}

}  // namespace lt::engine
