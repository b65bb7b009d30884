#include "lt/app/render/shape_outline.hpp"

#include <algorithm>
#include <cmath>

namespace lt::app::render {
namespace {

constexpr float kKappa = 0.5522848f;

double param_or(const ShapeSource& shape, std::string_view name, double fallback) {
  if (!shape.param) return fallback;
  auto value = shape.param(name);
  return value ? *value : fallback;
}

std::vector<float> contour_words(const std::vector<PathContour>& contours) {
  std::vector<float> words;
  for (const PathContour& c : contours) {
    if (c.points.empty()) continue;
    words.insert(words.end(), {0, c.points[0].x, c.points[0].y});
    for (size_t i = 1; i < c.points.size(); ++i) words.insert(words.end(), {1, c.points[i].x, c.points[i].y});
    if (c.closed) words.push_back(4);
  }
  return words;
}

}  // namespace

std::vector<float> ellipse_path(float x, float y, float w, float h) {
  const float rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  const float kx = kKappa * rx, ky = kKappa * ry;
  return {0, cx + rx, cy,
          2, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry,
          2, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy,
          2, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry,
          2, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy,
          4};
}

std::vector<float> rounded_rect_box_path(float x, float y, float w, float h, float r) {
  if (!(r > 0)) return {0, x, y, 1, x + w, y, 1, x + w, y + h, 1, x, y + h, 4};
  const float k = kKappa * r, right = x + w, bottom = y + h;
  return {0, x + r, y, 1, right - r, y, 2, right - r + k, y, right, y + r - k, right, y + r, 1, right, bottom - r,
          2, right, bottom - r + k, right - r + k, bottom, right - r, bottom, 1, x + r, bottom,
          2, x + r - k, bottom, x, bottom - r + k, x, bottom - r, 1, x, y + r, 2, x, y + r - k, x + r - k, y, x + r, y, 4};
}

std::vector<float> polygon_path_words(float x, float y, float w, float h, uint32_t sides, bool star, float inner_ratio) {
  // Far more points than any drawn shape needs would only exhaust memory.
  constexpr uint32_t kMostPoints = uint32_t{1} << 20;
  const uint32_t n = std::min(std::max(sides, 2u), kMostPoints) * (star ? 2u : 1u);
  const float cx = x + w / 2, cy = y + h / 2;
  std::vector<float> words;
  for (uint32_t i = 0; i < n; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
    const float scale = star && (i % 2 == 1) ? inner_ratio : 1.0f;
    words.insert(words.end(), {i == 0 ? 0.0f : 1.0f, cx + std::cos(angle) * w / 2 * scale, cy + std::sin(angle) * h / 2 * scale});
  }
  words.push_back(4);
  return words;
}

Result<ShapeOutline> shape_geometry_at(const ShapeSource& shape, std::string_view kind, float W, [[maybe_unused]] float H) {
  // Both sides are multiples of the composition width, so a square stays square in any aspect.
  ShapeOutline out;
  out.width = static_cast<float>(param_or(shape, ".width", 0.2)) * W;
  out.height = static_cast<float>(param_or(shape, ".height", 0.2)) * W;
  const float w = out.width, h = out.height;
  if (kind == "ellipse") {
    out.path = ellipse_path(-w / 2, -h / 2, w, h);
  } else if (kind == "path") {
    auto contours = shape.contours ? shape.contours() : std::nullopt;
    if (!contours) return failure("a path with no points stored");
    const bool drawable = std::any_of(contours->begin(), contours->end(), [](const PathContour& c) { return c.points.size() >= 2; });
    if (!drawable) return failure("a path with fewer than two points");
    float min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
    for (const PathContour& c : *contours) {
      for (const PathPoint& p : c.points) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
      }
    }
    out.width = std::max(max_x - min_x, 1.0f);
    out.height = std::max(max_y - min_y, 1.0f);
    out.path = contour_words(*contours);
  } else if (kind == "ngon" || kind == "star") {
    const double sides = std::clamp(param_or(shape, ".sides", 5), 3.0, 64.0);
    const double ratio = std::clamp(param_or(shape, ".innerRadius", 0.37), 0.01, 1.0);
    out.path = polygon_path_words(-w / 2, -h / 2, w, h, static_cast<uint32_t>(sides), kind == "star", static_cast<float>(ratio));
  } else {
    const float rounding = static_cast<float>(std::clamp(param_or(shape, ".cornerRadius", 0), 0.0, 1.0));
    const float smaller = std::isnan(h) ? w : std::min(w, h);
    out.path = rounded_rect_box_path(-w / 2, -h / 2, w, h, smaller * rounding * 0.5f);
  }
  return out;
}

}  // namespace lt::app::render
