#include <algorithm>
#include <cmath>
#include <numeric>

#include "lt/units/layout/layout_geometry.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

DesignRefusal layout_refusal(std::string why, Json valid, Json example) {
  return DesignRefusal{refusal_codes::bad_layout, std::move(why), std::move(valid), std::move(example)};
}

double position_on(const LayoutRect& r, int axis) { return axis == 0 ? r.x : r.y; }
double size_on(const LayoutRect& r, int axis) { return axis == 0 ? r.width : r.height; }

Offset offset_on(int axis, double along, double across) {
  return axis == 0 ? Offset{along, across} : Offset{across, along};
}

struct NamedArea {
  std::string_view names[2];
  double margin_x;  // of the width
  double top;       // of the height
  double bottom;    // of the height
};

constexpr NamedArea kSafeAreas[] = {
    {{"none", "frame"}, 0, 0, 0},
    {{"title", "title-safe"}, 0.05, 0.05, 0.05},
    {{"action", "action-safe"}, 0.035, 0.035, 0.035},
    {{"social", "social-safe"}, 0.05, 0.13, 0.2},
};

}  // namespace

double round_micro(double value) {
  const double rounded = std::round(value * 1000000.0) / 1000000.0;
  return rounded == 0.0 ? 0.0 : rounded;
}

double resolve_percent(bool is_percent, double value, double reference) {
  return is_percent ? value / 100.0 * reference : value;
}

Json rect_to_json(const LayoutRect& rect) {
  return Json{{"x", round_micro(rect.x)},
              {"y", round_micro(rect.y)},
              {"width", round_micro(rect.width)},
              {"height", round_micro(rect.height)}};
}

DesignResult<int> parse_stack_axis(std::string_view text) {
  if (text == "x" || text == "row" || text == "horizontal") return 0;
  if (text == "y" || text == "column" || text == "vertical") return 1;
  return refused(layout_refusal("axis " + quoted_text(text) + " is x (row) or y (column)", Json{{"axis", {"x", "y"}}},
                                Json{{"axis", "x"}}));
}

DesignResult<double> parse_align_items(std::string_view text) {
  if (text == "start" || text == "left" || text == "top") return 0.0;
  if (text == "center" || text == "middle") return 0.5;
  if (text == "end" || text == "right" || text == "bottom") return 1.0;
  return refused(layout_refusal("alignItems " + quoted_text(text) + " is start, center or end",
                                Json{{"alignItems", {"start", "center", "end"}}}, Json{{"alignItems", "center"}}));
}

DesignResult<LayoutRect> safe_area_rect(double frame_width, double frame_height, std::string_view name) {
  for (const auto& area : kSafeAreas) {
    if (name != area.names[0] && name != area.names[1]) continue;
    const double mx = area.margin_x * frame_width;
    const double top = area.top * frame_height;
    const double bottom = area.bottom * frame_height;
    return LayoutRect{mx, top, frame_width - 2 * mx, frame_height - top - bottom};
  }
  return refused(layout_refusal(
      "safe area " + quoted_text(name) + " is title, action, social, frame, or a margin in px",
      Json{{"safe", {"title", "action", "social", "frame"}}, {"margin", "a number of px"}}, Json{{"safe", "title"}}));
}

DesignResult<FitPlacement> fit_into_box(double width, double height, const LayoutRect& box, std::string_view mode) {
  if (!(width > 0) || !(height > 0)) {
    return refused(layout_refusal("the object has no size to fit", Json::object(), Json::object()));
  }
  double sx = 1;
  double sy = 1;
  if (mode == "contain") {
    sx = sy = std::min(box.width / width, box.height / height);
  } else if (mode == "cover") {
    sx = sy = std::max(box.width / width, box.height / height);
  } else if (mode == "fill") {
    sx = box.width / width;
    sy = box.height / height;
  } else if (mode != "none") {
    return refused(layout_refusal("fit mode " + quoted_text(mode) + " is one of contain, cover, fill, none",
                                  Json{{"mode", {"contain", "cover", "fill", "none"}}}, Json{{"mode", "contain"}}));
  }
  return FitPlacement{box.x + box.width * 0.5 - width * sx * 0.5,
                      box.y + box.height * 0.5 - height * sy * 0.5,
                      width * sx,
                      height * sy,
                      sx,
                      sy};
}

std::vector<Offset> stack_offsets(std::span<const LayoutRect> rects, int axis, double gap, double alignment) {
  std::vector<Offset> offsets;
  if (rects.empty()) return offsets;
  const int cross_axis = 1 - axis;
  double cross = 0;
  for (const auto& r : rects) cross = std::max(cross, size_on(r, cross_axis));
  const double cross_start = position_on(rects.front(), cross_axis);
  double cursor = position_on(rects.front(), axis);
  for (const auto& r : rects) {
    const double along = cursor;
    const double across = cross_start + (cross - size_on(r, cross_axis)) * alignment;
    offsets.push_back(offset_on(axis, along - position_on(r, axis), across - position_on(r, cross_axis)));
    cursor += size_on(r, axis) + gap;
  }
  return offsets;
}

DesignResult<std::vector<Offset>> grid_offsets(std::span<const LayoutRect> rects, std::size_t columns,
                                               double column_gap, double row_gap, std::optional<CellSize> cell) {
  if (columns == 0) {
    return refused(layout_refusal("cols must be at least 1", Json{{"cols", ">= 1"}}, Json{{"cols", 3}, {"gap", 24}}));
  }
  std::vector<Offset> offsets;
  if (rects.empty()) return offsets;
  // Not (size + columns - 1) / columns: that wraps for a column count near the largest size_t.
  const std::size_t rows = rects.size() / columns + (rects.size() % columns != 0 ? 1 : 0);
  std::vector<double> widths(std::min(columns, rects.size()), 0.0);
  std::vector<double> heights(rows, 0.0);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    double& width = widths[i % columns];
    double& height = heights[i / columns];
    width = std::max(width, cell ? cell->width : rects[i].width);
    height = std::max(height, cell ? cell->height : rects[i].height);
  }
  std::vector<double> column_x(widths.size());
  std::vector<double> row_y(rows);
  column_x[0] = rects.front().x;
  for (std::size_t k = 1; k < column_x.size(); ++k) column_x[k] = column_x[k - 1] + widths[k - 1] + column_gap;
  row_y[0] = rects.front().y;
  for (std::size_t k = 1; k < rows; ++k) row_y[k] = row_y[k - 1] + heights[k - 1] + row_gap;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    offsets.push_back({column_x[i % columns] - rects[i].x, row_y[i / columns] - rects[i].y});
  }
  return offsets;
}

std::vector<Offset> distribute_offsets(std::span<const LayoutRect> rects, int axis, std::optional<double> gap) {
  std::vector<Offset> offsets(rects.size());
  if (rects.size() < 2) return offsets;
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return position_on(rects[a], axis) < position_on(rects[b], axis);
  });
  const LayoutRect& first = rects[order.front()];
  const LayoutRect& last = rects[order.back()];
  double spacing = 0;
  if (gap) {
    spacing = *gap;
  } else {
    double sizes = 0;
    for (const auto& r : rects) sizes += size_on(r, axis);
    spacing = (position_on(last, axis) + size_on(last, axis) - position_on(first, axis) - sizes) /
              static_cast<double>(rects.size() - 1);
  }
  double cursor = position_on(first, axis);
  for (std::size_t index : order) {
    offsets[index] = offset_on(axis, cursor - position_on(rects[index], axis), 0);
    cursor += size_on(rects[index], axis) + spacing;
  }
  return offsets;
}

DesignResult<std::vector<Offset>> align_offsets(std::span<const LayoutRect> rects, std::string_view mode,
                                                const LayoutRect& to) {
  constexpr std::string_view kModes[] = {"left", "right", "top", "bottom", "centerX", "centerY", "center"};
  if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes)) {
    Json modes = Json::array();
    for (auto m : kModes) modes.push_back(m);
    return refused(layout_refusal(
        "align mode " + quoted_text(mode) + " is not one of left, right, top, bottom, centerX, centerY, center",
        Json{{"mode", modes}}, Json{{"mode", "centerX"}, {"to", "frame"}}));
  }
  std::vector<Offset> offsets;
  for (const auto& r : rects) {
    const double centre_x = to.x + to.width * 0.5 - (r.x + r.width * 0.5);
    const double centre_y = to.y + to.height * 0.5 - (r.y + r.height * 0.5);
    Offset offset;
    if (mode == "left")
      offset.dx = to.x - r.x;
    else if (mode == "right")
      offset.dx = to.x + to.width - (r.x + r.width);
    else if (mode == "top")
      offset.dy = to.y - r.y;
    else if (mode == "bottom")
      offset.dy = to.y + to.height - (r.y + r.height);
    else if (mode == "centerX")
      offset.dx = centre_x;
    else if (mode == "centerY")
      offset.dy = centre_y;
    else
      offset = {centre_x, centre_y};
    offsets.push_back(offset);
  }
  return offsets;
}

}  // namespace lt::units
