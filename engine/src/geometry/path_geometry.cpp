#include "lt/engine/geometry/path_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "lt/engine/animation/easing.hpp"
#include "lt/engine/read_model/model_values.hpp"

namespace lt::engine {
namespace {

double number_member(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool flag_member(const Json& object, const char* name, bool fallback) {
  auto it = object.find(name);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<PathNode> read_nodes(const Json& points) {
  std::vector<PathNode> nodes;
  if (!points.is_array()) return nodes;
  for (const Json& point : points) {
    if (!point.is_object()) continue;
    nodes.push_back({number_member(point, "x"), number_member(point, "y"), number_member(point, "inX"),
                     number_member(point, "inY"), number_member(point, "outX"), number_member(point, "outY"),
                     flag_member(point, "corner", false)});
  }
  return nodes;
}

std::string default_name(size_t position) { return position == 1 ? "Main Path" : "Path " + std::to_string(position); }

// Adding 0 turns a minus zero (a handle scaled down to nothing) into 0.
Json number_or_null(double value) { return std::isfinite(value) ? Json(value + 0.0) : Json(nullptr); }

PathNode mix(const PathNode& a, const PathNode& b, double t) {
  const auto m = [t](double x, double y) { return x + (y - x) * t; };
  return {m(a.x, b.x),
          m(a.y, b.y),
          m(a.inX, b.inX),
          m(a.inY, b.inY),
          m(a.outX, b.outX),
          m(a.outY, b.outY),
          t < 0.5 ? a.corner : b.corner};
}

bool same_layout(const std::vector<PathGeometryContour>& a, const std::vector<PathGeometryContour>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].points.size() != b[i].points.size() || a[i].closed != b[i].closed) return false;
  }
  return true;
}

}  // namespace

std::vector<PathGeometryContour> read_path_geometry(const Json& value) {
  std::vector<PathGeometryContour> contours;
  if (!value.is_object()) return contours;
  if (auto list = value.find("contours"); list != value.end() && list->is_array()) {
    size_t position = 0;
    for (const Json& stored : *list) {
      ++position;
      if (!stored.is_object()) continue;
      PathGeometryContour contour;
      contour.points = read_nodes(stored.value("points", Json::array()));
      if (contour.points.empty()) continue;
      auto id = stored.find("id");
      contour.id = id != stored.end() && id->is_string() ? id->get<std::string>() : "part-" + std::to_string(position);
      auto name = stored.find("name");
      contour.name = name != stored.end() && name->is_string() ? name->get<std::string>() : default_name(position);
      contour.visible = flag_member(stored, "visible", true);
      contour.locked = flag_member(stored, "locked", false);
      contour.closed = flag_member(stored, "closed", true);
      contours.push_back(std::move(contour));
    }
    if (!contours.empty()) return contours;
  }
  PathGeometryContour single;
  single.points = read_nodes(value.value("points", Json::array()));
  if (single.points.empty()) return contours;
  single.id = "part-1";
  single.name = "Main Path";
  single.closed = flag_member(value, "closed", true);
  contours.push_back(std::move(single));
  return contours;
}

Json path_node_json(const PathNode& node) {
  Json out = Json::object();
  out["x"] = number_or_null(node.x);
  out["y"] = number_or_null(node.y);
  out["inX"] = number_or_null(node.inX);
  out["inY"] = number_or_null(node.inY);
  out["outX"] = number_or_null(node.outX);
  out["outY"] = number_or_null(node.outY);
  out["corner"] = node.corner;
  return out;
}

Json write_path_geometry(const std::vector<PathGeometryContour>& contours, bool even_odd) {
  const auto points_of = [](const PathGeometryContour& contour) {
    Json points = Json::array();
    for (const PathNode& node : contour.points) points.push_back(path_node_json(node));
    return points;
  };
  Json out = Json::object();
  out["closed"] = contours.empty() ? true : contours.front().closed;
  out["points"] = contours.empty() ? Json::array() : points_of(contours.front());
  out["fillRule"] = even_odd ? "evenOdd" : "nonZero";
  Json list = Json::array();
  for (size_t i = 0; i < contours.size(); ++i) {
    const PathGeometryContour& contour = contours[i];
    Json stored = Json::object();
    stored["id"] = contour.id.empty() ? "part-" + std::to_string(i + 1) : contour.id;
    stored["name"] = contour.name.empty() ? default_name(i + 1) : contour.name;
    stored["visible"] = contour.visible;
    stored["locked"] = contour.locked;
    stored["closed"] = contour.closed;
    stored["points"] = points_of(contour);
    list.push_back(std::move(stored));
  }
  out["contours"] = std::move(list);
  return out;
}

bool read_fill_rule(const Json& value) {
  if (!value.is_object()) return false;
  auto rule = value.find("fillRule");
  return rule != value.end() && rule->is_string() && rule->get<std::string>() == "evenOdd";
}

namespace {

constexpr double kSharpest = 0.002;    // radians: turns below this, or within it of a reversal, stay
constexpr double kSmallestCut = 1e-6;  // pixels, so that a kept topology splits every corner

struct Vec {
  double x = 0, y = 0;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double length(Vec a) { return std::hypot(a.x, a.y); }
bool is_zero(Vec a) { return a.x == 0 && a.y == 0; }

void scale_nodes(std::vector<PathGeometryContour>& contours, double sx, double sy) {
  for (auto& contour : contours) {
    for (auto& node : contour.points) {
      node.x *= sx, node.inX *= sx, node.outX *= sx;
      node.y *= sy, node.inY *= sy, node.outY *= sy;
    }
  }
}

std::vector<PathNode> round_contour(const PathGeometryContour& contour, double radius, bool keep_topology) {
  const auto& points = contour.points;
  const size_t n = points.size();
  std::vector<PathNode> out;
  for (size_t i = 0; i < n; ++i) {
    const PathNode& node = points[i];
    const bool end_point = !contour.closed && (i == 0 || i + 1 == n);
    const Vec p{node.x, node.y};
    const PathNode& prev = points[(i + n - 1) % n];
    const PathNode& next = points[(i + 1) % n];
    const Vec in_handle{node.inX, node.inY};
    const Vec out_handle{node.outX, node.outY};
    const Vec arriving = is_zero(in_handle) ? p - Vec{prev.x, prev.y} : in_handle * -1.0;
    const Vec leaving = is_zero(out_handle) ? Vec{next.x, next.y} - p : out_handle;
    const double la = length(arriving), ll = length(leaving);
    if (end_point || la == 0 || ll == 0) {
      out.push_back(node);
      continue;
    }
    const double cosine = std::clamp((arriving.x * leaving.x + arriving.y * leaving.y) / (la * ll), -1.0, 1.0);
    const double turn = std::acos(cosine);
    const double cross = arriving.x * leaving.y - arriving.y * leaving.x;
    const bool aligned = !is_zero(in_handle) && !is_zero(out_handle) && std::abs(cross) < 1e-9 * la * ll && cosine > 0;
    if (!(turn > kSharpest && turn < std::numbers::pi - kSharpest) || (!node.corner && aligned)) {
      out.push_back(node);
      continue;
    }
    const double to_prev = length(p - Vec{prev.x, prev.y});
    const double to_next = length(Vec{next.x, next.y} - p);
    double cut = std::min({radius * std::tan(turn / 2), to_prev / 2, to_next / 2});
    if (keep_topology) cut = std::max(cut, kSmallestCut);
    if (!(cut > 0)) {
      out.push_back(node);
      continue;
    }
    const Vec ua = arriving * (1 / la), ul = leaving * (1 / ll);
    const double arc_radius = cut / std::tan(turn / 2);
    const double handle = 4.0 / 3.0 * std::tan(turn / 4) * arc_radius;
    const Vec a = p - ua * cut, b = p + ul * cut;
    PathNode first{a.x, a.y, node.inX, node.inY, ua.x * handle, ua.y * handle, false};
    PathNode second{b.x, b.y, -ul.x * handle, -ul.y * handle, node.outX, node.outY, false};
    out.push_back(first);
    out.push_back(second);
  }
  return out;
}

}  // namespace

std::vector<PathGeometryContour> round_path_corners(std::vector<PathGeometryContour> contours, double radius,
                                                    float width, float height, bool keep_topology) {
  if (!(width > 0) || !(height > 0) || (!(radius > 0) && !keep_topology)) return contours;
  scale_nodes(contours, width, height);
  double lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
  for (const auto& contour : contours) {
    for (const auto& node : contour.points) {
      for (Vec v : {Vec{node.x, node.y}, Vec{node.x + node.inX, node.y + node.inY},
                    Vec{node.x + node.outX, node.y + node.outY}}) {
        lo_x = std::min(lo_x, v.x), hi_x = std::max(hi_x, v.x);
        lo_y = std::min(lo_y, v.y), hi_y = std::max(hi_y, v.y);
      }
    }
  }
  const double pixels = lo_x <= hi_x ? std::max(radius, 0.0) * 0.5 * std::min(hi_x - lo_x, hi_y - lo_y) : 0.0;
  for (auto& contour : contours) {
    if (contour.points.size() >= 3) contour.points = round_contour(contour, pixels, keep_topology);
  }
  scale_nodes(contours, 1.0 / width, 1.0 / height);
  return contours;
}

namespace {

// The parameters in (0, 1) where one coordinate of a cubic has a turning point.
void cubic_turns(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  const auto keep = [&](double t) {
    if (t > 0 && t < 1) ts.push_back(t);
  };
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) keep(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double root = std::sqrt(disc);
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
}

double cubic_at(double p0, double p1, double p2, double p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

std::optional<std::array<double, 4>> path_bounds(const std::vector<PathGeometryContour>& contours) {
  std::array<double, 4> box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  const auto take = [&](double x, double y) {
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
  };
  bool any = false;
  for (const PathGeometryContour& contour : contours) {
    const auto& pts = contour.points;
    const std::size_t segments = pts.size() < 2 ? 0 : (contour.closed ? pts.size() : pts.size() - 1);
    for (const PathNode& p : pts) take(p.x, p.y), any = true;
    for (std::size_t i = 0; i < segments; ++i) {
      const PathNode& a = pts[i];
      const PathNode& b = pts[(i + 1) % pts.size()];
      const double xs[] = {a.x, a.x + a.outX, b.x + b.inX, b.x};
      const double ys[] = {a.y, a.y + a.outY, b.y + b.inY, b.y};
      std::vector<double> ts;
      cubic_turns(xs[0], xs[1], xs[2], xs[3], ts);
      cubic_turns(ys[0], ys[1], ys[2], ys[3], ts);
      for (const double t : ts) take(cubic_at(xs[0], xs[1], xs[2], xs[3], t), cubic_at(ys[0], ys[1], ys[2], ys[3], t));
    }
  }
  if (!any) return std::nullopt;
  return box;
}

std::optional<std::string_view> geometry_kind_of(const ClipModel& clip) {
  if (clip.pathParams) return "path";
  static constexpr std::pair<std::string_view, std::string_view> kMarks[] = {{"geometry_rectangle", "rectangle"},
                                                                             {"geometry_ellipse", "ellipse"},
                                                                             {"geometry_ngon", "ngon"},
                                                                             {"geometry_star", "star"}};
  for (const auto& [key, property] : clip.properties) {
    if (key.size() <= 3 || !key.starts_with("src.")) continue;
    for (const auto& [mark, kind] : kMarks) {
      if (key.find(mark) != std::string::npos) return kind;
    }
  }
  return std::nullopt;
}

std::optional<std::string> geometry_kind_string(const ClipModel& clip) {
  const auto kind = geometry_kind_of(clip);
  if (!kind) return std::nullopt;
  return std::string(*kind);
}

std::vector<PathGeometryContour> blend_contours(const std::vector<PathGeometryContour>& earlier,
                                                const std::vector<PathGeometryContour>& later, double eased) {
  std::vector<PathGeometryContour> mixed = earlier;
  for (size_t c = 0; c < mixed.size() && c < later.size(); ++c) {
    for (size_t p = 0; p < mixed[c].points.size() && p < later[c].points.size(); ++p) {
      mixed[c].points[p] = mix(earlier[c].points[p], later[c].points[p], eased);
    }
  }
  return mixed;
}

std::optional<Json> object_path_geometry(const ClipModel& clip, double frame) {
  if (!clip.pathParams) return std::nullopt;
  auto property = clip.properties.find("path.geometry");
  if (property == clip.properties.end()) return clip.pathParams;
  if (property->second.keyframes.empty()) {
    if (property->second.static_value) return property->second.static_value;
    return clip.pathParams;
  }
  const std::vector<Keyframe> keys = keys_in_frame_order(property->second);
  if (frame <= keys.front().frame) return keys.front().value;
  if (frame >= keys.back().frame) return keys.back().value;
  if (std::isnan(frame)) return std::nullopt;
  // A frame on an inner key ends the segment before it.
  size_t later = 1;
  while (later < keys.size() && keys[later].frame < frame) ++later;
  const Keyframe& a = keys[later - 1];
  const Keyframe& b = keys[later];
  if (b.easing == "Hold") return a.value;
  const auto from = read_path_geometry(a.value);
  const auto to = read_path_geometry(b.value);
  if (!same_layout(from, to)) return a.value;
  const double span = std::max(b.frame - a.frame, std::numeric_limits<double>::epsilon());
  const double progress = std::clamp((frame - a.frame) / span, 0.0, 1.0);
  const double t = eval_cubic_bezier(progress, read_custom_ease(keyframe_to_json(b)));
  return write_path_geometry(blend_contours(from, to, t), read_fill_rule(a.value));
}

}  // namespace lt::engine
