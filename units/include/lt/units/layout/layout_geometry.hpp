#pragma once
// Pure geometry behind the agent's layout and measuring helpers: fit, stack, grid, distribute,
// align, safe areas, and the boxes, distances, overflow and contrast they report.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// Frame pixels, top-left corner and size.
struct LayoutRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct FitPlacement {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double scale_x = 1;
  double scale_y = 1;
};

struct Offset {
  double dx = 0;
  double dy = 0;
};

struct CellSize {
  double width = 0;
  double height = 0;
};

// round(v * 1e6) / 1e6 with halves away from zero; never minus zero.
[[nodiscard]] double round_micro(double value);
[[nodiscard]] double resolve_percent(bool is_percent, double value, double reference);
[[nodiscard]] Json rect_to_json(const LayoutRect& rect);

// 0 for x / row / horizontal, 1 for y / column / vertical.
[[nodiscard]] DesignResult<int> parse_stack_axis(std::string_view text);
// 0 start, 0.5 centre, 1 end.
[[nodiscard]] DesignResult<double> parse_align_items(std::string_view text);
[[nodiscard]] DesignResult<LayoutRect> safe_area_rect(double frame_width, double frame_height, std::string_view name);
[[nodiscard]] DesignResult<FitPlacement> fit_into_box(double width, double height, const LayoutRect& box,
                                                      std::string_view mode);
[[nodiscard]] std::vector<Offset> stack_offsets(std::span<const LayoutRect> rects, int axis, double gap,
                                                double alignment);
[[nodiscard]] DesignResult<std::vector<Offset>> grid_offsets(std::span<const LayoutRect> rects, std::size_t columns,
                                                             double column_gap, double row_gap,
                                                             std::optional<CellSize> cell);
[[nodiscard]] std::vector<Offset> distribute_offsets(std::span<const LayoutRect> rects, int axis,
                                                     std::optional<double> gap);
[[nodiscard]] DesignResult<std::vector<Offset>> align_offsets(std::span<const LayoutRect> rects, std::string_view mode,
                                                              const LayoutRect& target);

// Measurement.
struct RgbColour {
  double red = 0;  // 0..255
  double green = 0;
  double blue = 0;
};

[[nodiscard]] std::optional<LayoutRect> bounds_union(std::span<const LayoutRect> rects);
// Boxes that only touch do not intersect.
[[nodiscard]] std::optional<LayoutRect> rect_intersection(const LayoutRect& a, const LayoutRect& b);
[[nodiscard]] Json rect_distance_json(const LayoutRect& a, const LayoutRect& b);
// How far the object sticks out of the safe box on each side; nothing when no side exceeds the tolerance.
[[nodiscard]] std::optional<Json> safe_area_overflow(const LayoutRect& object, const LayoutRect& safe,
                                                     double tolerance);
// WCAG 2 relative-luminance contrast of the foreground laid over the background at an opacity.
[[nodiscard]] double contrast_ratio(const RgbColour& foreground, double opacity, const RgbColour& background);
[[nodiscard]] Json contrast_levels_json(double ratio);

}  // namespace lt::units
