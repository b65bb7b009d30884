#include <algorithm>
#include <cmath>

#include "lt/units/layout/layout_geometry.hpp"

namespace lt::units {
namespace {

double right_of(const LayoutRect& r) { return r.x + r.width; }
double bottom_of(const LayoutRect& r) { return r.y + r.height; }

double linear_channel(double channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const RgbColour& c) {
  return 0.2126 * linear_channel(c.red) + 0.7152 * linear_channel(c.green) + 0.0722 * linear_channel(c.blue);
}

}  // namespace

std::optional<LayoutRect> bounds_union(std::span<const LayoutRect> rects) {
  if (rects.empty()) return std::nullopt;
  double left = rects.front().x;
  double top = rects.front().y;
  double right = right_of(rects.front());
  double bottom = bottom_of(rects.front());
  for (const auto& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, right_of(r));
    bottom = std::max(bottom, bottom_of(r));
  }
  return LayoutRect{left, top, right - left, bottom - top};
}

std::optional<LayoutRect> rect_intersection(const LayoutRect& a, const LayoutRect& b) {
  const double left = std::max(a.x, b.x);
  const double top = std::max(a.y, b.y);
  const double right = std::min(right_of(a), right_of(b));
  const double bottom = std::min(bottom_of(a), bottom_of(b));
  if (!(right > left) || !(bottom > top)) return std::nullopt;
  return LayoutRect{left, top, right - left, bottom - top};
}

Json rect_distance_json(const LayoutRect& a, const LayoutRect& b) {
  const double gap_x = std::max({b.x - right_of(a), a.x - right_of(b), 0.0});
  const double gap_y = std::max({b.y - bottom_of(a), a.y - bottom_of(b), 0.0});
  const double dx = (b.x + b.width * 0.5) - (a.x + a.width * 0.5);
  const double dy = (b.y + b.height * 0.5) - (a.y + a.height * 0.5);
  return Json{{"gapX", round_micro(gap_x)},
              {"gapY", round_micro(gap_y)},
              {"edge", round_micro(std::sqrt(gap_x * gap_x + gap_y * gap_y))},
              {"center", round_micro(std::sqrt(dx * dx + dy * dy))},
              {"centerDx", round_micro(dx)},
              {"centerDy", round_micro(dy)},
              {"overlaps", rect_intersection(a, b).has_value()}};
}

std::optional<Json> safe_area_overflow(const LayoutRect& object, const LayoutRect& safe, double tolerance) {
  const double left = std::max(safe.x - object.x, 0.0);
  const double top = std::max(safe.y - object.y, 0.0);
  const double right = std::max(right_of(object) - right_of(safe), 0.0);
  const double bottom = std::max(bottom_of(object) - bottom_of(safe), 0.0);
  if (!(left > tolerance) && !(top > tolerance) && !(right > tolerance) && !(bottom > tolerance)) return std::nullopt;
  return Json{{"left", round_micro(left)},
              {"top", round_micro(top)},
              {"right", round_micro(right)},
              {"bottom", round_micro(bottom)}};
}

double contrast_ratio(const RgbColour& foreground, double opacity, const RgbColour& background) {
  const double a = std::clamp(opacity, 0.0, 1.0);
  const RgbColour laid{foreground.red * a + background.red * (1 - a), foreground.green * a + background.green * (1 - a),
                       foreground.blue * a + background.blue * (1 - a)};
  const double l1 = luminance(laid);
  const double l2 = luminance(background);
  return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

Json contrast_levels_json(double ratio) {
  return Json{{"AA", ratio >= 4.5}, {"AALarge", ratio >= 3.0}, {"AAA", ratio >= 7.0}, {"AAALarge", ratio >= 4.5}};
}

}  // namespace lt::units
