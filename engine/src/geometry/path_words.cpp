// Reading path and polyline words.
#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine {
namespace {

PathPoint point_at(std::span<const float> words, std::size_t i) { return {words[i], words[i + 1]}; }

}  // namespace

std::optional<VectorPath> parse_path_words(std::span<const float> words) {
  VectorPath path;
  bool open = false;
  std::size_t i = 0;
  while (i < words.size()) {
    const float op = words[i];
    const std::size_t left = words.size() - i;
    if (op == 0.0f) {
      if (left < 3) return std::nullopt;
      path.contours.push_back(PathContour{point_at(words, i + 1), {}, false});
      open = true;
      i += 3;
    } else if (op == 1.0f) {
      if (left < 3 || !open) return std::nullopt;
      path.contours.back().segments.push_back({SegmentKind::Line, {point_at(words, i + 1)}});
      i += 3;
    } else if (op == 2.0f) {
      if (left < 7 || !open) return std::nullopt;
      path.contours.back().segments.push_back(
          {SegmentKind::Cubic, {point_at(words, i + 1), point_at(words, i + 3), point_at(words, i + 5)}});
      i += 7;
    } else if (op == 3.0f) {
      if (left < 5 || !open) return std::nullopt;
      path.contours.back().segments.push_back({SegmentKind::Quadratic, {point_at(words, i + 1), point_at(words, i + 3)}});
      i += 5;
    } else if (op == 4.0f) {
      if (!open) return std::nullopt;
      path.contours.back().closed = true;
      open = false;
      i += 1;
    } else {
      return std::nullopt;
    }
  }
  return path;
}

std::optional<std::vector<Polyline>> parse_polyline_words(std::span<const float> words) {
  std::vector<Polyline> lines;
  bool open = false;
  std::size_t i = 0;
  while (i < words.size()) {
    const float op = words[i];
    const std::size_t left = words.size() - i;
    if (op == 0.0f) {
      if (left < 3) return std::nullopt;
      lines.push_back(Polyline{{point_at(words, i + 1)}, {0}, false});
      open = true;
      i += 3;
    } else if (op == 1.0f || op == 5.0f) {
      if (left < 3 || !open) return std::nullopt;
      lines.back().points.push_back(point_at(words, i + 1));
      lines.back().round_join.push_back(op == 5.0f ? 1 : 0);
      i += 3;
    } else if (op == 4.0f) {
      if (!open) return std::nullopt;
      lines.back().closed = true;
      open = false;
      i += 1;
    } else {
      return std::nullopt;
    }
  }
  return lines;
}

}  // namespace lt::engine
