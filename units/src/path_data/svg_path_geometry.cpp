#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lt/units/design/number_values.hpp"
#include "lt/units/path_data/svg_path_data.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

constexpr double kPi = std::numbers::pi;
// Curved segments are sampled at k / 64 for the bounds.
constexpr int kBoundsSamples = 64;

std::string path_number_text(double x) { return plain_decimal_text(round_to_decimals(x, 6)); }

bool has_out_handle(const SvgNode& n) { return n.out_x != 0 || n.out_y != 0; }
bool has_in_handle(const SvgNode& n) { return n.in_x != 0 || n.in_y != 0; }

Json pair(double x, double y) { return Json::array({x, y}); }

}  // namespace

SvgPoint ArcCentre::at(double t) const {
  return SvgPoint{centre.x + cos_phi * rx * std::cos(t) - sin_phi * ry * std::sin(t),
                  centre.y + sin_phi * rx * std::cos(t) + cos_phi * ry * std::sin(t)};
}

ArcCentre arc_centre(SvgPoint from, double rx, double ry, double rotation_degrees, bool large_arc, bool sweep,
                     SvgPoint to) {
  ArcCentre arc;
  const double phi = rotation_degrees * kPi / 180;
  arc.cos_phi = std::cos(phi);
  arc.sin_phi = std::sin(phi);
  const double dx = (from.x - to.x) / 2;
  const double dy = (from.y - to.y) / 2;
  const double x1 = arc.cos_phi * dx + arc.sin_phi * dy;
  const double y1 = -arc.sin_phi * dx + arc.cos_phi * dy;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double coef =
      den > 0 ? std::sqrt(std::max(0.0, (rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1) / den)) : 0;
  if (large_arc == sweep) coef = -coef;
  const double cxp = coef * rx * y1 / ry;
  const double cyp = -coef * ry * x1 / rx;
  arc.centre = SvgPoint{arc.cos_phi * cxp - arc.sin_phi * cyp + (from.x + to.x) / 2,
                        arc.sin_phi * cxp + arc.cos_phi * cyp + (from.y + to.y) / 2};
  arc.rx = rx;
  arc.ry = ry;
  const double ux = (x1 - cxp) / rx;
  const double uy = (y1 - cyp) / ry;
  const double vx = (-x1 - cxp) / rx;
  const double vy = (-y1 - cyp) / ry;
  arc.theta1 = std::atan2(uy, ux);
  arc.delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  if (sweep && arc.delta < 0) arc.delta += 2 * kPi;
  if (!sweep && arc.delta > 0) arc.delta -= 2 * kPi;
  return arc;
}

std::vector<CubicPiece> arc_to_cubics(SvgPoint from, double rx, double ry, double rotation_degrees, bool large_arc,
                                      bool sweep, SvgPoint to) {
  std::vector<CubicPiece> pieces;
  if (rx == 0 || ry == 0 || (from.x == to.x && from.y == to.y)) return pieces;
  const ArcCentre arc = arc_centre(from, rx, ry, rotation_degrees, large_arc, sweep, to);
  const double delta = arc.delta;
  const double theta1 = arc.theta1;
  const double cos_phi = arc.cos_phi;
  const double sin_phi = arc.sin_phi;
  rx = arc.rx;
  ry = arc.ry;
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
  const double step = delta / n;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  const auto derivative = [&](double t) {
    return SvgPoint{-cos_phi * rx * std::sin(t) - sin_phi * ry * std::cos(t),
                    -sin_phi * rx * std::sin(t) + cos_phi * ry * std::cos(t)};
  };
  for (int j = 0; j < n; ++j) {
    const double ta = theta1 + j * step;
    const double tb = ta + step;
    const SvgPoint end = j == n - 1 ? to : arc.at(tb);
    const SvgPoint start = arc.at(ta);
    const SvgPoint da = derivative(ta);
    const SvgPoint db = derivative(tb);
    pieces.push_back(
        {SvgPoint{start.x + k * da.x, start.y + k * da.y}, SvgPoint{end.x - k * db.x, end.y - k * db.y}, end});
  }
  return pieces;
}

DesignResult<std::vector<SvgContour>> contour_from_points_px(const Json& value) {
  if (!value.is_array()) return refused(bad_path_refusal("pointsPx must be [[x, y], ...] in px"));
  SvgContour contour;
  for (const Json& point : value) {
    if (!point.is_array() || point.size() != 2) return refused(bad_path_refusal("each point is [x, y] in px"));
    if (!point[0].is_number()) return refused(bad_path_refusal("point x must be a number in px"));
    if (!point[1].is_number()) return refused(bad_path_refusal("point y must be a number in px"));
    contour.nodes.push_back({point[0].get<double>(), point[1].get<double>(), 0, 0, 0, 0});
  }
  return std::vector<SvgContour>{std::move(contour)};
}

DesignResult<Json> object_path_from_contours(const std::vector<SvgContour>& contours, double frame_width,
                                             double frame_height) {
  if (contours.size() != 1) {
    return refused({refusal_codes::bad_path,
                    fmt::format("object.path draws one contour; this path data has {} subpaths (M)", contours.size()),
                    Json{{"hint", "send one object.path per subpath, then combine them with path.combine"}},
                    "M 0 0 L 100 0 L 100 100 Z"});
  }
  const SvgContour& contour = contours.front();
  if (contour.nodes.size() < 2) return refused(bad_path_refusal("a path needs at least two points"));
  const double W = frame_width;
  const double H = frame_height;
  Json points = Json::array();
  Json handles = Json::array();
  for (const SvgNode& node : contour.nodes) {
    points.push_back(pair(node.x / W, node.y / H));
    Json handle = Json::object();
    handle["in"] = pair(node.in_x / W, node.in_y / H);
    handle["out"] = pair(node.out_x / W, node.out_y / H);
    handle["corner"] = true;
    handles.push_back(std::move(handle));
  }
  Json out = Json::object();
  out["points"] = std::move(points);
  out["handles"] = std::move(handles);
  out["closed"] = contour.closed;
  return out;
}

void write_svg_segment(const SvgNode& a, const SvgNode& b, std::string& out) {
  if (!has_out_handle(a) && !has_in_handle(b)) {
    out += fmt::format(" L {} {}", path_number_text(b.x), path_number_text(b.y));
    return;
  }
  out += fmt::format(" C {} {} {} {} {} {}", path_number_text(a.x + a.out_x), path_number_text(a.y + a.out_y),
                     path_number_text(b.x + b.in_x), path_number_text(b.y + b.in_y), path_number_text(b.x),
                     path_number_text(b.y));
}

std::string path_to_svg_data(const std::vector<SvgContour>& contours) {
  std::string out;
  for (const SvgContour& contour : contours) {
    const auto& nodes = contour.nodes;
    if (nodes.empty()) continue;
    if (!out.empty()) out += ' ';
    out += fmt::format("M {} {}", path_number_text(nodes.front().x), path_number_text(nodes.front().y));
    for (std::size_t i = 1; i < nodes.size(); ++i) write_svg_segment(nodes[i - 1], nodes[i], out);
    if (!contour.closed) continue;
    if (nodes.size() >= 2 && (has_out_handle(nodes.back()) || has_in_handle(nodes.front()))) {
      write_svg_segment(nodes.back(), nodes.front(), out);
    }
    out += " Z";
  }
  return out;
}

std::optional<SvgBounds> contour_bounds(const std::vector<SvgContour>& contours) {
  std::optional<SvgBounds> bounds;
  const auto take = [&](double x, double y) {
    if (!bounds) {
      bounds = SvgBounds{x, y, x, y};
    }
    if (!std::isnan(x)) {
      bounds->min_x = std::isnan(bounds->min_x) ? x : std::min(bounds->min_x, x);
      bounds->max_x = std::isnan(bounds->max_x) ? x : std::max(bounds->max_x, x);
    }
    if (!std::isnan(y)) {
      bounds->min_y = std::isnan(bounds->min_y) ? y : std::min(bounds->min_y, y);
      bounds->max_y = std::isnan(bounds->max_y) ? y : std::max(bounds->max_y, y);
    }
  };
  for (const SvgContour& contour : contours) {
    const auto& nodes = contour.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const SvgNode& a = nodes[i];
      take(a.x, a.y);
      const bool closing = i + 1 == nodes.size();
      if (closing && !(contour.closed && nodes.size() >= 2)) continue;
      const SvgNode& b = closing ? nodes.front() : nodes[i + 1];
      if (!has_out_handle(a) && !has_in_handle(b)) continue;
      const SvgPoint c1{a.x + a.out_x, a.y + a.out_y};
      const SvgPoint c2{b.x + b.in_x, b.y + b.in_y};
      for (int k = 1; k < kBoundsSamples; ++k) {
        const double t = static_cast<double>(k) / kBoundsSamples;
        const double s = 1 - t;
        const double w0 = s * s * s;
        const double w1 = 3 * s * s * t;
        const double w2 = 3 * s * t * t;
        const double w3 = t * t * t;
        take(w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y);
      }
    }
  }
  return bounds;
}

}  // namespace lt::units
