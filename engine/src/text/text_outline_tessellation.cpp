// Text outlines filled, stroked and dashed through the tessellation outputs.
#include <algorithm>
#include <array>

#include "geometry/mesh_output.hpp"
#include "lt/engine/geometry/tessellation.hpp"
#include "lt/engine/geometry/tessellation_entry_points.hpp"
#include "lt/engine/text/text_entry_points.hpp"

namespace lt::engine {
namespace {

// Pattern elements in multiples of the stroke width, dash first; an empty pattern is solid.
std::span<const float> text_dash_pattern(std::uint32_t style) {
  static constexpr std::array<float, 2> kDashes{2, 2};
  static constexpr std::array<float, 2> kDots{0, 2};
  static constexpr std::array<float, 4> kDashDot{2, 2, 0, 2};
  static constexpr std::array<float, 6> kDashDotDot{2, 2, 0, 2, 0, 2};
  switch (style) {
    case 1:
      return kDashes;
    case 2:
      return kDots;
    case 3:
      return kDashDot;
    case 4:
      return kDashDotDot;
    default:
      return {};
  }
}

// Dots must stay visible under round caps, so no dash is shorter than this.
constexpr double kMinTextDash = 0.05;
constexpr std::size_t kMaxTextDashElements = 100000;

std::vector<Polyline> dash_text_contours(std::span<const Polyline> contours, std::span<const float> pattern,
                                         double width) {
  std::vector<Polyline> dashes;
  for (const Polyline& contour : contours) {
    const PolylineMeasure measure(contour);
    const double length = measure.length();
    if (!(length > 0)) continue;
    double sum = 0;
    for (std::size_t j = 0; j < kMaxTextDashElements; ++j) {
      const double element = pattern[j % pattern.size()] * width;
      if (j % 2 == 0) {
        const double end = std::min(std::max(element, kMinTextDash) + sum, length);
        if (sum < end) dashes.push_back(measure.between(sum, end));
      }
      sum += element;
      if (sum >= length) break;
    }
  }
  return dashes;
}

std::int32_t stroke_text(float size, float tolerance, float width, LineJoin join, LineCap cap,
                         std::span<const float> pattern) {
  if (!(width > 0)) return -1;
  return detail::refusing_exhaustion([&] {
    const auto outline = glyph_outline_path(size);
    if (!outline) return -1;
    const StrokeStyle style{width, join, cap, kStrokeMiterLimit, effective_tolerance(tolerance)};
    const std::vector<Polyline> contours = flatten_path(*outline, style.tolerance);
    if (pattern.empty()) return detail::store_mesh_output(tessellate_polyline_stroke(contours, style));
    return detail::store_mesh_output(tessellate_polyline_stroke(dash_text_contours(contours, pattern, width), style));
  });
}

}  // namespace

std::int32_t fill_text_outline(float size, float tolerance) {
  return detail::refusing_exhaustion([&] {
    const auto outline = glyph_outline_path(size);
    if (!outline) return -1;
    return detail::store_mesh_output(tessellate_fill(*outline, effective_tolerance(tolerance), FillRule::NonZero));
  });
}

std::int32_t stroke_text_outline(float size, float tolerance, float width) {
  return stroke_text(size, tolerance, width, LineJoin::Round, LineCap::Round, {});
}

std::int32_t stroke_text_outline_joined(float size, float tolerance, float width, std::int32_t join, std::int32_t cap) {
  return stroke_text(size, tolerance, width, line_join_from_code(join), line_cap_from_code(cap), {});
}

std::int32_t dash_text_outline(float size, float tolerance, float width, std::int32_t join, std::uint32_t style) {
  return stroke_text(size, tolerance, width, line_join_from_code(join), LineCap::Round, text_dash_pattern(style));
}

}  // namespace lt::engine
