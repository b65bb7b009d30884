// Shape strokes: the line is cut for trim and dashes, tessellated, and composited straight or through
// a masked, blurred picture when its alignment or the soft edge needs one.
#include "canvas_draw/stroke_draw.hpp"

#include <algorithm>
#include <cmath>

#include "canvas_draw/effect_chain.hpp"
#include "lt/app/render/shape_outline.hpp"
#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/geometry/tessellation.hpp"
#include "lt/engine/read_model/paint_values.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app::canvas_draw {
namespace {

constexpr std::string_view kStroke = "shape.stroke";
constexpr std::uint64_t kMostDashes = 512;

bool has_stroke_entry(const engine::ClipModel& clip) {
  return std::any_of(clip.entries.begin(), clip.entries.end(),
                     [](const engine::ClipEntryModel& e) { return e.cap == kStroke; });
}

std::optional<double> positive(const std::optional<Json>& value) {
  if (value && value->is_number() && value->get<double>() > 0) return value->get<double>();
  return std::nullopt;
}

int choice(const engine::ClipModel& clip, std::string_view suffix, double frame,
           const std::array<std::string_view, 3>& names) {
  const auto text = engine::paint_param_text_at(clip, kStroke, suffix, frame);
  if (!text) return 0;
  for (int i = 0; i < 3; ++i) {
    if (names[static_cast<std::size_t>(i)] == *text) return i;
  }
  return 0;
}

}  // namespace

void paint_mesh(render::Renderer& r, const render::RenderTarget& target, const engine::Mesh& mesh,
                const std::array<float, 4>& colour, const std::optional<engine::GradientPaint>& gradient,
                const Placement& placement, const std::array<float, 4>& box) {
  if (!gradient) {
    render::draw_shapes(r, target, mesh.vertices, mesh.indices, colour, placement.affine());
    return;
  }
  std::vector<render::GradientStop> stops;
  for (const auto& s : gradient->stops) stops.push_back({s.r, s.g, s.b, s.a, s.position});
  const render::GradientRamp ramp = render::create_gradient_ramp_texture(r, stops);
  std::array<float, 4> geometry{gradient->start[0], gradient->start[1], gradient->end[0], gradient->end[1]};
  if (gradient->radial) {
    geometry = {gradient->start[0], gradient->start[1],
                std::hypot(gradient->end[0] - gradient->start[0], gradient->end[1] - gradient->start[1]), 0};
  } else {
    geometry = render::corrected_linear_geometry(geometry, box);
  }
  render::draw_gradient_shapes(r, target, mesh.vertices, mesh.indices, placement.affine(), box, geometry,
                               gradient->radial, colour[3], ramp.view);
}

std::optional<std::string> shape_kind_of(const engine::ClipModel& clip) {
  if (const auto kind = engine::geometry_kind_of(clip)) return std::string(*kind);
  if (clip.shapeKind.empty()) return std::nullopt;
  if (clip.shapeKind == "rect") return std::string("rectangle");
  if (clip.shapeKind == "polygon") return std::string("ngon");
  return clip.shapeKind;
}

std::optional<std::vector<float>> shape_outline_words(const engine::ClipModel& clip, double frame, float W, float H,
                                                      std::string* refusal, float* width, float* height) {
  const auto kind = shape_kind_of(clip);
  if (!kind) return std::nullopt;
  render::ShapeSource source;
  source.param = [&](std::string_view name) -> std::optional<double> {
    const auto key = engine::source_param_key(clip, name);
    if (!key) return std::nullopt;
    const auto value = engine::animated_property_value_at(clip, *key, frame);
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
  };
  // Path points are fractions of the view, placed about its centre like every other shape's origin.
  source.contours = [&]() -> std::optional<std::vector<render::PathContour>> {
    const auto geometry = engine::object_path_geometry(clip, frame);
    if (!geometry) return std::nullopt;
    std::vector<render::PathContour> out;
    for (const auto& contour : engine::read_path_geometry(*geometry)) {
      render::PathContour drawn;
      drawn.closed = contour.closed;
      for (const auto& node : contour.points) {
        drawn.points.push_back({static_cast<float>(node.x * W - W / 2), static_cast<float>(node.y * H - H / 2)});
      }
      out.push_back(std::move(drawn));
    }
    return out;
  };
  auto outline = render::shape_geometry_at(source, *kind, W, H);
  if (!outline) {
    if (refusal != nullptr) *refusal = outline.error();
    return std::nullopt;
  }
  if (width != nullptr) *width = outline->width;
  if (height != nullptr) *height = outline->height;
  return std::move(outline->path);
}

bool has_visible_stroke(const engine::ClipModel& clip, double frame) {
  if (!has_stroke_entry(clip) || engine::paint_is_none(clip, kStroke)) return false;
  return positive(engine::container_param_value_at(clip, kStroke, ".width", frame)).has_value();
}

std::optional<StrokeDashes> stroke_dash_pattern(const engine::ClipModel& clip, float W, float H) {
  if (clip.objectType != "shape" && clip.objectType != "slot") return std::nullopt;
  if (!engine::container_param_key(clip, kStroke, ".line")) return std::nullopt;
  const double first = clip.sourceIn;
  const auto line = engine::paint_param_text_at(clip, kStroke, ".line", first);
  if (!line || (*line != "dashed" && *line != "dotted")) return std::nullopt;
  const auto words = shape_outline_words(clip, first, W, H);
  if (!words) return std::nullopt;
  const auto path = engine::parse_path_words(*words);
  if (!path) return std::nullopt;
  const auto lines = engine::flatten_path(*path, 0.25);
  if (lines.empty()) return std::nullopt;
  const double length = engine::polyline_length(lines.front());
  const double dash = std::max(engine::container_param_number_at(clip, kStroke, ".dashLength", first, 0.02), 0.0);
  const double gap = std::max(engine::container_param_number_at(clip, kStroke, ".dashGap", first, 0.012), 1e-4);
  const bool dashed = *line == "dashed";
  const double period = (dashed ? dash + gap : gap) * W;
  if (!(length > 0 && period > 0)) return std::nullopt;
  const double count = std::clamp(std::round(length / period), 1.0, static_cast<double>(kMostDashes));
  return StrokeDashes{static_cast<std::uint64_t>(count), dashed ? dash / (dash + gap) : 0.0};
}

std::vector<std::pair<double, double>> stroke_intervals(const std::optional<engine::TrimWindow>& trim,
                                                        const std::optional<StrokeDashes>& dashes) {
  std::vector<std::pair<double, double>> kept;
  if (trim) {
    if (!(trim->length > 0)) return kept;
    double begin = trim->position - std::floor(trim->position);
    const double end = begin + std::min(trim->length, 1.0);
    if (end <= 1.0) {
      kept.emplace_back(begin, end);
    } else {
      kept.emplace_back(begin, 1.0);
      kept.emplace_back(0.0, end - 1.0);
    }
  } else {
    kept.emplace_back(0.0, 1.0);
  }
  if (!dashes) return kept;
  std::vector<std::pair<double, double>> out;
  const double n = static_cast<double>(dashes->count);
  for (std::uint64_t j = 0; j < dashes->count; ++j) {
    const double a = static_cast<double>(j) / n, b = (static_cast<double>(j) + dashes->duty) / n;
    for (const auto& [lo, hi] : kept) {
      const double s = std::max(a, lo), e = std::min(b, hi);
      if (e > s || (dashes->duty == 0 && a >= lo && a < hi)) out.emplace_back(s, std::max(e, s));
    }
  }
  return out;
}

render::RenderTarget soft_edge_blur(render::Renderer& renderer, const render::RenderTarget& picture, float radius) {
  return blur_picture(renderer, picture, radius, radius, false);
}

void draw_object_stroke(const ObjectDraw& object, const StrokeCall& call) {
  const engine::ClipModel& clip = object.clip;
  const double frame = object.local;
  if (!has_stroke_entry(clip) || engine::paint_is_none(clip, kStroke)) return;
  auto width = positive(engine::container_param_value_at(clip, kStroke, ".width", frame));
  if (!width) width = positive(engine::container_param_value_at(clip, kStroke, ".thickness", frame));
  if (!width) return;
  const float w = static_cast<float>(*width) * call.view_width;
  const auto gradient = engine::gradient_at(clip, kStroke, frame);
  std::array<float, 4> colour{1, 1, 1, 1};
  bool own_alpha = false;
  if (const auto c = engine::container_param_value_at(clip, kStroke, ".color", frame); c && c->is_array() && c->size() >= 3) {
    for (std::size_t i = 0; i < 3; ++i) colour[i] = (*c)[i].is_number() ? (*c)[i].get<float>() : 1.0f;
    if (c->size() >= 4 && (*c)[3].is_number() && (*c)[3].get<float>() < 1.0f) {
      colour[3] = (*c)[3].get<float>();
      own_alpha = true;
    }
  }
  if (!own_alpha) {
    const auto o = engine::container_param_value_at(clip, kStroke, ".opacity", frame);
    colour[3] = o && o->is_number() ? o->get<float>() : 1.0f;
  }
  colour[3] *= call.opacity;
  if (colour[3] <= 0.001f) return;
  const int join = choice(clip, ".corners", frame, {"sharp", "round", "bevel"});
  int cap = choice(clip, ".cap", frame, {"butt", "round", "square"});
  const int line = choice(clip, ".line", frame, {"solid", "dashed", "dotted"});
  if (line == 2) cap = 1;
  const auto align = engine::paint_param_text_at(clip, kStroke, ".align", frame);
  if (call.behind) return;

  const float sx = std::hypot(call.transform.m[0], call.transform.m[1]);
  const float sy = std::hypot(call.transform.m[2], call.transform.m[3]);
  const float tolerance = scaled_tolerance(sx, std::isnan(sy) ? sx : sy);
  const auto path = engine::parse_path_words(call.outline);
  if (!path) return;
  const auto lines = engine::flatten_path(*path, std::min(tolerance, 0.25f));
  if (lines.empty()) return;
  const auto trim = engine::active_trim_at(clip, frame);
  const auto dashes = stroke_dash_pattern(clip, call.view_width, call.view_height);
  std::vector<engine::Polyline> pieces;
  if (!trim && !dashes) {
    pieces = lines;
  } else {
    const auto intervals = stroke_intervals(trim, dashes);
    if (intervals.empty()) return;
    const engine::Polyline& first = lines.front();
    if (intervals.size() == 1 && first.closed && intervals[0].second - intervals[0].first >= 1) {
      pieces = lines;
    } else {
      const engine::PolylineMeasure measure(first);
      const double length = std::max(measure.length(), 0.001);
      for (auto [a, b] : intervals) {
        b = std::max(b, a + 0.05 / length);
        pieces.push_back(measure.between(a * length, std::min(b, 1.0) * length));
      }
    }
  }
  const float soft = static_cast<float>(std::max(engine::container_param_number_at(clip, "shape.fill", ".softEdge", frame, 0), 0.0));
  const bool inside = align && *align == "inside", outside = align && *align == "outside";
  const bool masked = lines.front().closed && (inside || outside);
  const float line_width = masked ? 2 * w : w;

  render::Renderer& r = object.renderer();
  std::optional<render::RenderTarget> picture;
  if (masked || soft > 0) picture = take_layer(r, call.destination);
  const render::RenderTarget& surface = picture ? *picture : call.destination;
  engine::StrokeStyle style;
  style.width = line_width;
  style.join = engine::line_join_from_code(join);
  style.cap = engine::line_cap_from_code(cap);
  style.tolerance = tolerance;
  const auto mesh = engine::tessellate_polyline_stroke(pieces, style);
  if (!mesh) {
    object.scope.report.report_note("stroke did not tessellate");
  } else {
    paint_mesh(r, surface, *mesh, colour, gradient, call.transform, call.box);
  }
  if (!picture) return;
  if (masked) {
    render::RenderTarget mask = take_layer(r, call.destination);
    const auto fill = engine::tessellate_fill(*path, tolerance,
                                              call.even_odd ? engine::FillRule::EvenOdd : engine::FillRule::NonZero);
    if (fill) render::draw_shapes(r, mask, fill->vertices, fill->indices, {1, 1, 1, 1}, call.transform.affine());
    render::RenderTarget kept = take_layer(r, call.destination);
    render::blend_into_target(r, kept, mask, *picture, inside ? 16 : 17);
    render::recycle_target(r, std::move(mask));
    render::recycle_target(r, std::move(*picture));
    picture = std::move(kept);
  }
  if (soft > 0) {
    render::RenderTarget blurred = soft_edge_blur(r, *picture, call.view_width * soft / 2.563f);
    render::recycle_target(r, std::move(*picture));
    picture = std::move(blurred);
  }
  draw_picture(r, call.destination, *picture);
  render::recycle_target(r, std::move(*picture));
}

}  // namespace lt::app::canvas_draw
