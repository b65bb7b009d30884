// Strokes: a quad per segment, joins on the outer side of each turn, caps on open ends.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine {
namespace {

struct Vec {
  double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Vec left_normal(Vec d) { return {-d.y, d.x}; }
Vec unit(Vec v) {
  const double len = std::sqrt(dot(v, v));
  return len > 0 ? v * (1 / len) : Vec{0, 0};
}
Vec as_vec(const PathPoint& p) { return {p.x, p.y}; }

class StrokeBuilder {
 public:
  StrokeBuilder(const StrokeStyle& style, Mesh& mesh) : style_(style), half_(style.width / 2), mesh_(mesh) {}

  void add(const Polyline& line) {
    std::vector<Vec> pts;
    std::vector<std::uint8_t> round;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
      const Vec p = as_vec(line.points[i]);
      const bool r = i < line.round_join.size() && line.round_join[i] != 0;
      if (!pts.empty() && p.x == pts.back().x && p.y == pts.back().y) {
        round.back() = round.back() || r;
        continue;
      }
      pts.push_back(p);
      round.push_back(r ? 1 : 0);
    }
    const bool closed = line.closed;
    if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) {
      pts.pop_back();
      round.pop_back();
    }
    if (pts.empty()) return;
    if (pts.size() == 1) {
      dot_cap(pts[0]);
      return;
    }
    const std::size_t n = pts.size();
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) segment_quad(pts[i], pts[(i + 1) % n]);
    const std::size_t first_join = closed ? 0 : 1;
    const std::size_t last_join = closed ? n : n - 1;
    for (std::size_t i = first_join; i < last_join; ++i) {
      const Vec prev = pts[(i + n - 1) % n], at = pts[i], next = pts[(i + 1) % n];
      join(at, unit(at - prev), unit(next - at), round[i] ? LineJoin::Round : style_.join);
    }
    if (!closed) {
      cap(pts[0], unit(pts[0] - pts[1]));
      cap(pts[n - 1], unit(pts[n - 1] - pts[n - 2]));
    }
  }

 private:
  std::uint32_t vertex(Vec p) {
    const auto index = static_cast<std::uint32_t>(mesh_.vertex_count());
    mesh_.vertices.insert(mesh_.vertices.end(), {static_cast<float>(p.x), static_cast<float>(p.y)});
    return index;
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void quad(Vec a, Vec b, Vec c, Vec d) {
    const std::uint32_t ia = vertex(a), ib = vertex(b), ic = vertex(c), id = vertex(d);
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
  }

  void segment_quad(Vec a, Vec b) {
    const Vec offset = left_normal(unit(b - a)) * half_;
    quad(a + offset, b + offset, b - offset, a - offset);
  }

  // Steps of a round arc so that its chords stay within the tolerance.
  std::size_t arc_steps(double angle) const {
    if (half_ <= 0) return 1;
    const double ratio = std::clamp(1 - style_.tolerance / half_, -1.0, 1.0);
    const double step = std::max(2 * std::acos(ratio), 1e-3);
    const double steps = std::ceil(std::abs(angle) / step);
    return static_cast<std::size_t>(std::clamp(std::isfinite(steps) ? steps : 1.0, 1.0, 1024.0));
  }

  // A fan around `center` from direction `from`, turning by `angle` (radians, either sign).
  void fan(Vec center, Vec from, double angle) {
    const std::size_t steps = arc_steps(angle);
    const std::uint32_t c = vertex(center);
    std::uint32_t previous = vertex(center + from * half_);
    for (std::size_t s = 1; s <= steps; ++s) {
      const double a = angle * static_cast<double>(s) / static_cast<double>(steps);
      const double cs = std::cos(a), sn = std::sin(a);
      const Vec d{from.x * cs - from.y * sn, from.x * sn + from.y * cs};
      const std::uint32_t next = vertex(center + d * half_);
      triangle(c, previous, next);
      previous = next;
    }
  }

  void join(Vec at, Vec d0, Vec d1, LineJoin kind) {
    const double turn = cross(d0, d1);
    const double along = dot(d0, d1);
    if (std::abs(turn) < 1e-12 && along > 0) return;  // straight on
    // The outer side is opposite to the turn.
    const double side = turn > 0 ? -1.0 : 1.0;
    const Vec o0 = left_normal(d0) * side, o1 = left_normal(d1) * side;
    if (kind == LineJoin::Round) {
      if (std::abs(turn) < 1e-12) {
        fan(at, left_normal(d0), -std::numbers::pi);  // doubling back: half a circle ahead of the point
      } else {
        fan(at, o0, std::atan2(cross(o0, o1), dot(o0, o1)));
      }
      return;
    }
    const Vec bisector = unit(o0 + o1);
    const double cos_half = dot(bisector, o0);
    if (kind == LineJoin::Miter && cos_half > 0 && 1 / cos_half <= style_.miter_limit) {
      const Vec tip = at + bisector * (half_ / cos_half);
      const std::uint32_t c = vertex(at), a = vertex(at + o0 * half_), t = vertex(tip), b = vertex(at + o1 * half_);
      triangle(c, a, t);
      triangle(c, t, b);
      return;
    }
    triangle(vertex(at), vertex(at + o0 * half_), vertex(at + o1 * half_));
  }

  // outward: unit direction pointing away from the line at this end.
  void cap(Vec end, Vec outward) {
    const Vec side = left_normal(outward) * half_;
    switch (style_.cap) {
      case LineCap::Butt:
        return;
      case LineCap::Square:
        quad(end + side, end + side + outward * half_, end - side + outward * half_, end - side);
        return;
      case LineCap::Round:
        fan(end, unit(side), -std::numbers::pi);
        return;
    }
  }

  // A contour that never leaves its point: round and square caps still mark it.
  void dot_cap(Vec p) {
    if (style_.cap == LineCap::Round) {
      fan(p, {1, 0}, 2 * std::numbers::pi);
    } else if (style_.cap == LineCap::Square) {
      quad(p + Vec{-half_, -half_}, p + Vec{half_, -half_}, p + Vec{half_, half_}, p + Vec{-half_, half_});
    }
  }

  const StrokeStyle& style_;
  double half_;
  Mesh& mesh_;
};

bool finite_polylines(std::span<const Polyline> lines) {
  for (const Polyline& line : lines) {
    for (const PathPoint& p : line.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
  }
  return true;
}

}  // namespace

LineJoin line_join_from_code(std::int64_t code) {
  return code == 1 ? LineJoin::Round : code == 2 ? LineJoin::Bevel : LineJoin::Miter;
}
LineCap line_cap_from_code(std::int64_t code) {
  return code == 1 ? LineCap::Round : code == 2 ? LineCap::Square : LineCap::Butt;
}
float effective_tolerance(float tolerance) { return tolerance > kMinTolerance ? tolerance : kMinTolerance; }
bool stroke_width_usable(double width) { return std::isfinite(width) && width >= 0; }

std::optional<Mesh> tessellate_polyline_stroke(std::span<const Polyline> lines, const StrokeStyle& style) {
  if (!finite_polylines(lines) || !stroke_width_usable(style.width)) return std::nullopt;
  Mesh mesh;
  mesh.vertices.reserve(1024);
  mesh.indices.reserve(1024);
  StrokeBuilder builder(style, mesh);
  for (const Polyline& line : lines) builder.add(line);
  return mesh;
}

std::optional<Mesh> tessellate_stroke(const VectorPath& path, const StrokeStyle& style) {
  const std::vector<Polyline> lines = flatten_path(path, style.tolerance);
  return tessellate_polyline_stroke(lines, style);
}

}  // namespace lt::engine
