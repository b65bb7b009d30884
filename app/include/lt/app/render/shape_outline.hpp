#pragma once
// The outline of a shape object at a frame, in composition pixels centred on the object's origin: the
// path the scene draw fills and strokes and the editor draws as the on-canvas outline.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/result.hpp"

namespace lt::app::render {

// Path words: 0 move (x, y), 1 line, 2 cubic (c1, c2, end), 3 quadratic, 4 close.
[[nodiscard]] std::vector<float> ellipse_path(float x, float y, float w, float h);
[[nodiscard]] std::vector<float> rounded_rect_box_path(float x, float y, float w, float h, float r);
// A regular polygon or star inscribed in the box, from angle 0 in steps of 2π ÷ points.
[[nodiscard]] std::vector<float> polygon_path_words(float x, float y, float w, float h, uint32_t sides, bool star, float inner_ratio);

struct ShapeOutline {
  std::vector<float> path;
  float width = 0;
  float height = 0;
};

struct PathPoint {
  float x = 0, y = 0;
};
struct PathContour {
  std::vector<PathPoint> points;  // composition pixels
  bool closed = false;
};

// What the outline reads of the object: its keyed size parameters at the frame and, for a path
// object, its contours (already in composition pixels; none when it stores no points).
struct ShapeSource {
  std::function<std::optional<double>(std::string_view name)> param;
  std::function<std::optional<std::vector<PathContour>>()> contours;
};

// Refusals: "a path with no points stored", "a path with fewer than two points".
[[nodiscard]] Result<ShapeOutline> shape_geometry_at(const ShapeSource& shape, std::string_view kind, float comp_width, float comp_height);

}  // namespace lt::app::render
