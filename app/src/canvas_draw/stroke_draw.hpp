#pragma once
// The line of a shape's "shape.stroke" entry: width, paint, joins, caps, dashes, trim, alignment and
// soft edge, drawn through the object's transform.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "canvas_draw/object_draw.hpp"
#include "lt/engine/geometry/mesh.hpp"
#include "lt/engine/read_model/paint_values.hpp"

namespace lt::app::canvas_draw {

struct StrokeDashes {
  std::uint64_t count = 1;  // 1..512 periods fitted to the first contour
  double duty = 0;          // the drawn fraction of a period; 0 for dots
};

struct StrokeCall {
  const render::RenderTarget& destination;
  std::span<const float> outline;  // path words, object-local pixels
  float view_width = 0, view_height = 0;
  float opacity = 1;
  Placement transform;
  bool behind = false;
  std::array<float, 4> box{0, 0, 0, 0};  // min x, min y, max x, max y
  bool even_odd = false;
};

// A tessellated mesh in a straight colour, or in the gradient over the box with the colour's alpha.
void paint_mesh(render::Renderer& r, const render::RenderTarget& target, const engine::Mesh& mesh,
                const std::array<float, 4>& colour, const std::optional<engine::GradientPaint>& gradient,
                const Placement& placement, const std::array<float, 4>& box);

void draw_object_stroke(const ObjectDraw& object, const StrokeCall& call);
[[nodiscard]] bool has_visible_stroke(const engine::ClipModel& clip, double frame);
[[nodiscard]] std::optional<StrokeDashes> stroke_dash_pattern(const engine::ClipModel& clip, float view_width,
                                                              float view_height);
// The stretches [begin, end) of the contour, as fractions of its length, that trim and dashes keep.
[[nodiscard]] std::vector<std::pair<double, double>> stroke_intervals(const std::optional<engine::TrimWindow>& trim,
                                                                      const std::optional<StrokeDashes>& dashes);
// A new picture of the same size, blurred with sigma `radius` on both axes.
[[nodiscard]] render::RenderTarget soft_edge_blur(render::Renderer& renderer, const render::RenderTarget& picture,
                                                  float radius);
// The outline words of a shape object at its local frame for a view of this size.
[[nodiscard]] std::optional<std::vector<float>> shape_outline_words(const engine::ClipModel& clip, double frame,
                                                                    float view_width, float view_height,
                                                                    std::string* refusal = nullptr,
                                                                    float* width = nullptr, float* height = nullptr);
[[nodiscard]] std::optional<std::string> shape_kind_of(const engine::ClipModel& clip);

}  // namespace lt::app::canvas_draw
