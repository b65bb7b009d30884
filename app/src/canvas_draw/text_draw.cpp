// Text objects: laid out into one mesh, placed by alignment in their box, clipped to it when asked,
// and drawn outline first, fill over it.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas_draw/stroke_draw.hpp"
#include "lt/app/text/engine_face.hpp"
#include "lt/app/text/text_direction.hpp"
#include "lt/app/text/text_layout.hpp"
#include "lt/engine/read_model/object_transform.hpp"
#include "lt/engine/read_model/paint_values.hpp"
#include "lt/engine/read_model/property_reading.hpp"
#include "lt/engine/read_model/text_paint.hpp"
#include "lt/engine/read_model/text_settings.hpp"

namespace lt::app::canvas_draw {
namespace {

void shift(engine::Mesh& mesh, float dx, float dy) {
  for (std::size_t i = 0; i + 1 < mesh.vertices.size(); i += 2) {
    mesh.vertices[i] += dx;
    mesh.vertices[i + 1] += dy;
  }
}

// Keeps the triangles of the lines that fit the box; each line's triangles are its index range.
engine::Mesh clip_lines(const TextLayout& layout, float box_height, float shift_y, float advance) {
  engine::Mesh kept;
  kept.vertices = layout.fill.vertices;
  const std::size_t n = std::max<std::size_t>(layout.line_count, 1);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const auto [first, last] = layout.lines[i];
    float top = std::numeric_limits<float>::infinity();
    for (std::size_t k = first; k < last && k < layout.fill.indices.size(); ++k) {
      top = std::min(top, layout.fill.vertices[2 * std::size_t{layout.fill.indices[k]} + 1]);
    }
    const float baseline = shift_y + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * advance +
                           layout.centring_shift;
    if (top >= -box_height / 2 - 0.5f && baseline <= box_height / 2 + 0.5f) {
      kept.indices.insert(kept.indices.end(), layout.fill.indices.begin() + static_cast<std::ptrdiff_t>(first),
                          layout.fill.indices.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(last, layout.fill.indices.size())));
    }
  }
  return kept;
}

}  // namespace

void draw_text_object(const ObjectDraw& object) {
  const engine::ClipModel& clip = object.clip;
  DrawReport& report = object.scope.report;
  render::Renderer& r = object.renderer();
  const double t = object.local;
  const ScopeView& v = object.view();
  const float W = v.width;
  const float opacity = object_opacity(object);
  if (!(opacity > 0)) return;
  const float em = static_cast<float>(engine::text_size_at(clip, t)) * W;
  const bool outline_visible = engine::text_outline_width_at(clip, t) > 0 && em > 0;
  const bool no_fill = engine::paint_is_none(clip, "text.fill");
  if (no_fill && !outline_visible) {
    report.report_skip("fill: none");
    return;
  }
  const auto gradient = engine::gradient_at(clip, "text.fill", t);
  std::array<float, 4> colour = engine::paint_colour_at(clip, "text.fill", t);
  if (clip.text.empty()) {
    report.report_skip("a text object carrying no text");
    return;
  }
  if (!(em * 0.597f > 0)) {
    report.report_skip("text at zero size");
    return;
  }
  FontCatalogue* fonts = object.scope.fonts;
  if (fonts == nullptr || !fonts->ready()) {
    report.report_skip("resolving the installed fonts");
    return;
  }
  const auto face = fonts->resolve_font_face(clip.font, clip.style, clip.text);
  if (!face) {
    report.report_skip("no installed face can draw this text");
    return;
  }
  if (!face->style_matched && !clip.font.empty()) {
    report.report_note(fmt::format("{} substituted for {}", face->family, clip.font));
  }

  const bool paragraphs = engine::text_mode_of(clip) == "paragraphs";
  const float align = engine::text_align_of(clip);
  const float valign = engine::text_valign_of(clip);
  const float box_width = static_cast<float>(engine::text_box_dimension_of(clip, "boxWidth", "width")) * W;
  const float box_height = static_cast<float>(engine::text_box_dimension_of(clip, "boxHeight", "height")) * W;
  const float f = em * 0.597f * face_size_factor(*face);
  const float advance = engine::text_line_advance_at(clip, t, W);
  const auto outline_style = engine::text_outline_style_at(clip, t, W);
  const auto decorations = engine::text_decorations(clip);
  const engine::ObjectTransform own = engine::own_transform_at(clip, t);

  TextLayoutInput in;
  in.font_size = f;
  in.rtl = text_is_rtl(engine::reading_direction_of(clip), clip.text);
  in.tracking = static_cast<float>(engine::property_number_at(clip, "tracking", t, 1.0) - 1.0) * em;
  in.wrap = paragraphs;
  in.box_width = box_width;
  in.line_advance = advance;
  in.outline = OutlineStyle{outline_style.width, outline_style.join, 0};
  in.tolerance = scaled_tolerance(static_cast<float>(own.scale.first), static_cast<float>(own.scale.second));
  in.underline = decorations.underline;
  in.strikeout = decorations.strikeout;
  in.alignment = static_cast<std::int8_t>(align);
  auto layout = shape_text_layout(*face, clip.text, in);
  if (!layout) {
    report.report_skip("text did not shape");
    return;
  }

  float lo = std::numeric_limits<float>::infinity(), hi = -lo;
  for (std::size_t i = 0; i < layout->fill.vertices.size(); i += 2) {
    lo = std::min(lo, layout->fill.vertices[i]);
    hi = std::max(hi, layout->fill.vertices[i]);
  }
  const float span = hi >= lo ? hi - lo : 1.0f;
  const float dx = paragraphs ? align * std::max(box_width - span, 0.0f) / 2 : -align * span / 2;
  const std::size_t n = std::max<std::size_t>(layout->line_count, 1);
  const float c = layout->centring_shift;
  const float top = first_line_top(*face, n, advance, c, f);
  const float last = c + static_cast<float>(n - 1) / 2 * advance;
  float dy = -(top + last) / 2;
  if (valign < 0) dy = paragraphs ? -box_height / 2 - top : -top;
  if (valign > 0) dy = paragraphs ? box_height / 2 - last : -last;
  shift(layout->fill, dx, dy);
  if (layout->outline) shift(*layout->outline, dx, dy);

  float block_w = box_width, block_h = box_height;
  if (!paragraphs) {
    float y0 = std::numeric_limits<float>::infinity(), y1 = -y0;
    for (std::size_t i = 1; i < layout->fill.vertices.size(); i += 2) {
      y0 = std::min(y0, layout->fill.vertices[i]);
      y1 = std::max(y1, layout->fill.vertices[i]);
    }
    block_w = span;
    block_h = y1 >= y0 ? y1 - y0 : 0;
  }
  engine::Mesh fill = layout->fill;
  if (paragraphs && engine::clip_to_box_of(clip)) {
    fill = clip_lines(*layout, box_height, dy, advance);
    if (fill.indices.empty()) {
      report.report_skip("the text box is too short to show a line");
      return;
    }
  }
  const Placement placement = object_placement(object, block_w, block_h);
  const std::array<float, 4> box{-block_w / 2, -block_h / 2, block_w / 2, block_h / 2};
  const render::RenderTarget& target = object.target();

  const engine::TextOutlinePaint outline = engine::text_outline_at(clip, t, opacity);
  const std::array<float, 4> outline_colour{outline.colour[0], outline.colour[1], outline.colour[2], outline.strength};
  if (layout->outline && !engine::paint_is_none(clip, "text.outline") && outline.strength > 0.001f) {
    const auto outline_gradient = engine::gradient_at(clip, "text.outline", t);
    if (engine::text_outline_is_outside(clip, t)) {
      render::RenderTarget line = take_layer(r, target);
      paint_mesh(r, line, *layout->outline, outline_colour, outline_gradient, placement, box);
      render::RenderTarget letters = take_layer(r, target);
      render::draw_shapes(r, letters, fill.vertices, fill.indices, {1, 1, 1, 1}, placement.affine());
      render::RenderTarget outside = take_layer(r, target);
      render::blend_into_target(r, outside, letters, line, 17);
      draw_picture(r, target, outside);
      for (render::RenderTarget* p : {&line, &letters, &outside}) render::recycle_target(r, std::move(*p));
    } else {
      paint_mesh(r, target, *layout->outline, outline_colour, outline_gradient, placement, box);
    }
  }
  if (!no_fill) {
    colour[3] *= opacity;
    paint_mesh(r, target, fill, colour, gradient, placement, box);
  }
  report.drawn += 1;
}

}  // namespace lt::app::canvas_draw
