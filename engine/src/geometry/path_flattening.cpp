// Curve flattening and measurement along flattened contours.
#include <algorithm>
#include <cmath>

#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine {
namespace {

// Bound on pieces per curve, so a huge curve at a tiny tolerance stays affordable.
constexpr double kMaxCurvePieces = 4096;

double length_of(double x, double y) { return std::sqrt(x * x + y * y); }

// Wang's bound: pieces needed so a degree-d curve stays within tolerance of its chords.
std::size_t curve_pieces(double second_difference, double degree_factor, double tolerance) {
  const double n = std::ceil(std::sqrt(degree_factor * second_difference / tolerance));
  if (!std::isfinite(n) || n < 1) return 1;
  return static_cast<std::size_t>(std::min(n, kMaxCurvePieces));
}

void append_point(Polyline& line, PathPoint p) {
  line.points.push_back(p);
  line.round_join.push_back(0);
}

void flatten_segment(Polyline& line, PathPoint from, const PathSegment& s, double tolerance) {
  switch (s.kind) {
    case SegmentKind::Line:
      append_point(line, s.p[0]);
      return;
    case SegmentKind::Quadratic: {
      const PathPoint c = s.p[0], e = s.p[1];
      const double dd = length_of(from.x - 2 * c.x + e.x, from.y - 2 * c.y + e.y);
      const std::size_t n = curve_pieces(dd, 0.25, tolerance);
      for (std::size_t i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n), u = 1 - t;
        append_point(line, {u * u * from.x + 2 * u * t * c.x + t * t * e.x, u * u * from.y + 2 * u * t * c.y + t * t * e.y});
      }
      append_point(line, e);
      return;
    }
    case SegmentKind::Cubic: {
      const PathPoint a = s.p[0], b = s.p[1], e = s.p[2];
      const double dd = std::max(length_of(from.x - 2 * a.x + b.x, from.y - 2 * a.y + b.y),
                                 length_of(a.x - 2 * b.x + e.x, a.y - 2 * b.y + e.y));
      const std::size_t n = curve_pieces(dd, 0.75, tolerance);
      for (std::size_t i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n), u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        append_point(line, {w0 * from.x + w1 * a.x + w2 * b.x + w3 * e.x, w0 * from.y + w1 * a.y + w2 * b.y + w3 * e.y});
      }
      append_point(line, e);
      return;
    }
  }
}

PathPoint segment_end(const PathSegment& s) {
  switch (s.kind) {
    case SegmentKind::Line: return s.p[0];
    case SegmentKind::Quadratic: return s.p[1];
    case SegmentKind::Cubic: return s.p[2];
  }
  return s.p[0];
}

double segment_length(const Polyline& line, std::size_t i) {
  const PathPoint& a = line.points[i];
  const PathPoint& b = line.points[(i + 1) % line.points.size()];
  return length_of(b.x - a.x, b.y - a.y);
}

std::size_t segment_count(const Polyline& line) {
  if (line.points.size() < 2) return 0;
  return line.closed ? line.points.size() : line.points.size() - 1;
}

}  // namespace

std::vector<Polyline> flatten_path(const VectorPath& path, double tolerance) {
  std::vector<Polyline> lines;
  lines.reserve(path.contours.size());
  for (const PathContour& contour : path.contours) {
    Polyline line;
    line.closed = contour.closed;
    append_point(line, contour.start);
    PathPoint at = contour.start;
    for (const PathSegment& s : contour.segments) {
      flatten_segment(line, at, s, tolerance);
      at = segment_end(s);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

PolylineMeasure::PolylineMeasure(const Polyline& line) : line_(line) {
  const std::size_t count = segment_count(line);
  ends_.reserve(count);
  double walked = 0;
  for (std::size_t i = 0; i < count; ++i) {
    walked += segment_length(line, i);
    ends_.push_back(walked);
  }
}

Polyline PolylineMeasure::between(double from, double to) const {
  Polyline piece;
  // The first segment that ends at or after `from`.
  std::size_t i = static_cast<std::size_t>(std::lower_bound(ends_.begin(), ends_.end(), from) - ends_.begin());
  for (; i < ends_.size(); ++i) {
    const double walked = i == 0 ? 0.0 : ends_[i - 1];
    if (walked >= to) break;
    const double len = ends_[i] - walked;
    if (!(len > 0)) continue;
    const PathPoint& a = line_.points[i];
    const PathPoint& b = line_.points[(i + 1) % line_.points.size()];
    auto at = [&](double along) {
      const double t = std::clamp((along - walked) / len, 0.0, 1.0);
      return PathPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    if (piece.points.empty()) append_point(piece, at(std::max(from, walked)));
    append_point(piece, at(std::min(to, ends_[i])));
  }
  return piece;
}

}  // namespace lt::engine
