// Shapes, slots and backgrounds: the outline filled with its colour or gradient, a soft edge, the
// stroke over it, and small shapes smoothed so their edges do not shimmer as they move.
#include <algorithm>
#include <cmath>

#include "canvas_draw/effect_chain.hpp"
#include "canvas_draw/stroke_draw.hpp"
#include "lt/engine/geometry/tessellation.hpp"
#include "lt/engine/read_model/paint_values.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {
namespace {

constexpr std::string_view kFill = "shape.fill";

bool even_odd(const engine::ClipModel& clip) {
  if (!clip.pathParams || !clip.pathParams->is_object()) return false;
  const auto it = clip.pathParams->find("fillRule");
  return it != clip.pathParams->end() && it->is_string() && it->get<std::string>() == "evenOdd";
}

void draw_background(const ObjectDraw& object, float opacity) {
  const engine::ClipModel& clip = object.clip;
  std::array<float, 4> colour{1, 1, 1, opacity};
  if (clip.fillColor) {
    colour = {static_cast<float>((*clip.fillColor)[0]), static_cast<float>((*clip.fillColor)[1]),
              static_cast<float>((*clip.fillColor)[2]), opacity};
  }
  const ScopeView& v = object.view();
  const std::vector<float> words{0, 0, 0, 1, v.width, 0, 1, v.width, v.height, 1, 0, v.height, 4};
  const auto path = engine::parse_path_words(words);
  const auto mesh = path ? engine::tessellate_fill(*path, 0.25, engine::FillRule::NonZero) : std::nullopt;
  if (mesh) {
    render::draw_shapes(object.renderer(), object.target(), mesh->vertices, mesh->indices, colour,
                        render::kIdentityAffine);
    object.scope.report.drawn += 1;
  }
  const bool gradient = std::any_of(clip.properties.begin(), clip.properties.end(),
                                    [](const auto& p) { return p.first.find("gradient") != std::string::npos; });
  if (gradient) object.scope.report.report_note("a background's gradient is drawn flat");
}

// Edges of shapes under 60 composition pixels are softened a little, less as they grow.
float smoothing_sigma(float smaller_side) {
  const float m = std::max(smaller_side, 1.0f);
  if (m <= 19) return 0.52f;
  if (m < 42) return 0.52f - (m - 19) * 0.07f / 23;
  if (m < 60) return (60 - m) * 0.45f / 18;
  return 0;
}

}  // namespace

void draw_shape_object(const ObjectDraw& object) {
  const engine::ClipModel& clip = object.clip;
  DrawReport& report = object.scope.report;
  render::Renderer& r = object.renderer();
  const double t = object.local;
  const float opacity = object_opacity(object);
  if (!(opacity > 0)) return;
  const bool stroke = has_visible_stroke(clip, t);
  const bool no_fill = engine::paint_is_none(clip, kFill);
  if (no_fill && !stroke) {
    report.report_skip("fill: none");
    return;
  }
  const auto gradient = engine::gradient_at(clip, kFill, t);
  std::array<float, 4> colour = engine::paint_colour_at(clip, kFill, t);
  colour[3] *= opacity;
  const auto kind = shape_kind_of(clip);
  if (!kind) {
    report.report_skip("shape with no geometry anywhere");
    return;
  }
  if (*kind == "background") {
    draw_background(object, opacity);
    return;
  }
  const ScopeView& v = object.view();
  std::string refusal;
  float w = 0, h = 0;
  const auto words = shape_outline_words(clip, t, v.width, v.height, &refusal, &w, &h);
  if (!words) {
    report.report_skip(refusal);
    return;
  }
  const Placement placement = object_placement(object, w, h);
  const float sx = std::hypot(placement.m[0], placement.m[1]), sy = std::hypot(placement.m[2], placement.m[3]);
  const float tolerance = scaled_tolerance(sx, sy);
  const bool odd = even_odd(clip);
  const auto path = engine::parse_path_words(*words);
  const auto mesh = path ? engine::tessellate_fill(*path, tolerance,
                                                   odd ? engine::FillRule::EvenOdd : engine::FillRule::NonZero)
                         : std::nullopt;
  if (!mesh && !stroke) {
    report.report_skip("path did not tessellate");
    return;
  }
  const render::RenderTarget& target = object.target();
  const float stroke_width = static_cast<float>(std::max(
      engine::container_param_number_at(clip, "shape.stroke", ".width", t, 0), 0.0)) * 2 * v.width;
  const bool fits = w * sx + stroke_width <= static_cast<float>(target.width) &&
                    h * sy + stroke_width <= static_cast<float>(target.height);
  const float zoom = std::max(v.width / static_cast<float>(std::max(object.call.scene.width, 1.0)), 1.0f);
  const float sigma = smoothing_sigma(std::min(std::abs(w * sx), std::abs(h * sy)) / zoom);
  // Shapes that need no smoothing draw straight into the target.
  const bool smooth = !object.scope.snap && fits && sigma > 0.01f;
  std::optional<render::RenderTarget> smoothing;
  if (smooth) smoothing = take_layer(r, target);
  const render::RenderTarget& surface = smoothing ? *smoothing : target;
  const std::array<float, 4> box{-w / 2, -h / 2, w / 2, h / 2};
  StrokeCall stroke_call{surface, *words, v.width, v.height, opacity, placement, true, box, odd};
  draw_object_stroke(object, stroke_call);
  if (!no_fill && mesh && !mesh->empty()) {
    const float soft = static_cast<float>(engine::container_param_number_at(clip, kFill, ".softEdge", t, 0));
    if (soft > 0) {
      render::RenderTarget fill = take_layer(r, surface);
      paint_mesh(r, fill, *mesh, colour, gradient, placement, box);
      render::RenderTarget blurred = soft_edge_blur(r, fill, v.width * soft / 2.563f);
      draw_picture(r, surface, blurred);
      render::recycle_target(r, std::move(fill));
      render::recycle_target(r, std::move(blurred));
    } else {
      paint_mesh(r, surface, *mesh, colour, gradient, placement, box);
    }
  }
  stroke_call.behind = false;
  draw_object_stroke(object, stroke_call);
  if (smoothing) {
    const float s = sigma * zoom;
    render::RenderTarget blurred = blur_picture(r, *smoothing, s, s, false);
    draw_picture(r, target, blurred);
    render::recycle_target(r, std::move(blurred));
    render::recycle_target(r, std::move(*smoothing));
  }
  report.drawn += 1;
}

}  // namespace lt::app::canvas_draw
