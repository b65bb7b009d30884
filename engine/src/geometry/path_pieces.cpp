#include "lt/engine/geometry/path_pieces.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine {
namespace {

std::size_t operand_count(float tag) {
  if (tag == 0 || tag == 1) return 2;
  if (tag == 2) return 6;
  if (tag == 3) return 4;
  return 0;
}

class PieceBuilder {
 public:
  explicit PieceBuilder(double tolerance) : tolerance_(tolerance) {}

  void move(PathPoint p) {
    finish(false);
    current_.push_back(p);
  }
  void line(PathPoint p) { current_.push_back(p); }
  void curve(PathSegment segment) {
    const PathPoint from = current_.empty() ? PathPoint{0, 0} : current_.back();
    VectorPath path{{PathContour{from, {segment}, false}}};
    const auto lines = flatten_path(path, tolerance_);
    if (lines.empty() || lines.front().points.empty()) {
      current_.push_back(segment.kind == SegmentKind::Cubic ? segment.p[2] : segment.p[1]);
      return;
    }
    const auto& points = lines.front().points;
    current_.insert(current_.end(), points.begin() + 1, points.end());
  }
  void close() {
    if (current_.size() >= 3 &&
        std::hypot(current_.back().x - current_.front().x, current_.back().y - current_.front().y) <= 0.001) {
      current_.pop_back();
    }
    finish(true);
  }
  std::vector<PathPiece> take() {
    finish(false);
    return std::move(pieces_);
  }

 private:
  void finish(bool closed) {
    if (current_.size() >= 2) {
      PathPiece piece;
      piece.closed = closed;
      for (const PathPoint& p : current_) piece.points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
      pieces_.push_back(std::move(piece));
    }
    current_.clear();
  }

  double tolerance_;
  std::vector<PathPoint> current_;
  std::vector<PathPiece> pieces_;
};

}  // namespace

std::vector<PathPiece> flatten_path_pieces(std::span<const float> words, float tolerance) {
  PieceBuilder builder(std::max(tolerance, 0.01f));
  std::size_t at = 0;
  while (at < words.size()) {
    const float tag = words[at];
    if (tag == 4) {
      builder.close();
      ++at;
      continue;
    }
    const std::size_t count = operand_count(tag);
    if (count == 0 || at + 1 + count > words.size()) break;
    const auto v = [&](std::size_t i) { return static_cast<double>(words[at + 1 + i]); };
    if (tag == 0) builder.move({v(0), v(1)});
    if (tag == 1) builder.line({v(0), v(1)});
    if (tag == 2) builder.curve({SegmentKind::Cubic, {{v(0), v(1)}, {v(2), v(3)}, {v(4), v(5)}}});
    if (tag == 3) builder.curve({SegmentKind::Quadratic, {{v(0), v(1)}, {v(2), v(3)}, {}}});
    at += 1 + count;
  }
  return builder.take();
}

}  // namespace lt::engine
