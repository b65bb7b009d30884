#pragma once
// Vector paths as the tessellators read them, and the flat "path words" form callers hand in.
//
// Path words: float opcodes followed by operands, compared for exact equality:
//   0 move to (x, y) | 1 line to (x, y) | 2 cubic to (c1x, c1y, c2x, c2y, x, y)
//   3 quadratic to (cx, cy, x, y) | 4 close
// Polyline words (strokes with per-point joins): 0 begin (x, y) | 1 line (x, y) | 5 line (x, y) with a
// round join at (x, y) | 4 close.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lt::engine {

struct PathPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

enum class SegmentKind : std::uint8_t { Line, Quadratic, Cubic };

// One segment from the previous end point; only the first 1, 2 or 3 points are used.
struct PathSegment {
  SegmentKind kind = SegmentKind::Line;
  PathPoint p[3];
};

struct PathContour {
  PathPoint start;
  std::vector<PathSegment> segments;
  bool closed = false;
};

struct VectorPath {
  std::vector<PathContour> contours;
};

// A flattened contour. round_join[i] asks for a round join at points[i] whatever the stroke's join.
struct Polyline {
  std::vector<PathPoint> points;
  std::vector<std::uint8_t> round_join;
  bool closed = false;
};

// Reads path words; nullopt for an unknown opcode, a command cut short, or a segment or close
// without an open contour. An open contour ends unclosed at a move or at the end.
[[nodiscard]] std::optional<VectorPath> parse_path_words(std::span<const float> words);

// Reads polyline words; nullopt when they do not form a polyline.
[[nodiscard]] std::optional<std::vector<Polyline>> parse_polyline_words(std::span<const float> words);

// Each contour flattened to straight segments within `tolerance` (curves only; lines stay as given).
[[nodiscard]] std::vector<Polyline> flatten_path(const VectorPath& path, double tolerance);

// Lengths along a flattened contour (its closing segment included when closed), measured once so
// that many pieces can be cut from it cheaply.
class PolylineMeasure {
 public:
  explicit PolylineMeasure(const Polyline& line);
  [[nodiscard]] double length() const { return ends_.empty() ? 0.0 : ends_.back(); }
  // The open piece between two lengths along the contour (0 <= from < to <= length).
  [[nodiscard]] Polyline between(double from, double to) const;

 private:
  const Polyline& line_;
  std::vector<double> ends_;  // length walked at the end of each segment
};

[[nodiscard]] inline double polyline_length(const Polyline& line) { return PolylineMeasure(line).length(); }
[[nodiscard]] inline Polyline polyline_between(const Polyline& line, double from, double to) {
  return PolylineMeasure(line).between(from, to);
}

}  // namespace lt::engine
