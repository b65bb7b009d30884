#include "lt/engine/transitions/transition_timing.hpp"

#include <algorithm>
#include <cmath>

namespace lt::engine {
namespace {

struct NamedEase {
  std::string_view name;
  EaseHandles handles;
};

constexpr double kThird = 1.0 / 3.0;
constexpr double kTwoThirds = 2.0 / 3.0;

constexpr std::array<NamedEase, 9> kEaseTable = {{
    {"linear", {kThird, kThird, kTwoThirds, kTwoThirds}},
    {"hold", {0, 0, 0, 0}},
    {"ease-in", {kThird, 0, kTwoThirds, kThird}},
    {"ease-out", {kThird, kTwoThirds, kTwoThirds, 1}},
    {"easy", {kThird, 0, kTwoThirds, 1}},
    {"back-in", {0.36, 0, 0.66, -0.56}},
    {"back-out", {0.34, 1.56, 0.64, 1}},
    {"expo-in", {0.7, 0, 0.84, 0}},
    {"expo-out", {0.16, 1, 0.3, 1}},
}};

double bezier(double t, double p1, double p2) {
  const double u = 1.0 - t;
  return 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t;
}

double distance(const PolylinePoint& a, const PolylinePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

float clamp_float(double value, double lo, double hi) { return static_cast<float>(std::clamp(value, lo, hi)); }

}  // namespace

bool is_transition_ease(std::string_view name) {
  return std::any_of(kEaseTable.begin(), kEaseTable.end(), [&](const NamedEase& e) { return e.name == name; });
}

TransitionWindow transition_span(double cut, double frames, TransitionAlign align) {
  double start = cut + (-0.5 * frames);
  if (align == TransitionAlign::Start) start = cut;
  if (align == TransitionAlign::End) start = cut - frames;
  return {start, start + frames};
}

double transition_progress(double frame, double window_start, const TransitionSpec& spec) {
  const double p = std::clamp((frame - window_start) / std::max(spec.frames, 1.0), 0.0, 1.0);
  return transition_ease_at(spec.ease, p);
}

EaseHandles transition_ease_handles(std::string_view name) {
  for (const NamedEase& e : kEaseTable) {
    if (e.name == name) return e.handles;
  }
  return kEaseTable[0].handles;
}

double transition_ease_at(std::string_view name, double x) {
  x = std::min(std::max(x, 0.0), 1.0);
  if (name == "hold") return x >= 1.0 ? 1.0 : 0.0;
  const EaseHandles h = transition_ease_handles(name);
  double lo = 0.0;
  double hi = 1.0;
  for (int round = 0; round < 50; ++round) {
    const double mid = (lo + hi) * 0.5;
    if (x > bezier(mid, h.x1, h.x2)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return bezier((lo + hi) * 0.5, h.y1, h.y2);
}

std::optional<TransitionLook> transition_look(const TransitionSpec& spec, double progress) {
  static constexpr std::array<std::string_view, 6> kKinds = {"dissolve", "wipe", "push", "slide", "iris", "zoom"};
  const auto kind = std::find(kKinds.begin(), kKinds.end(), spec.type);
  if (kind == kKinds.end()) return std::nullopt;
  TransitionLook look;
  look.kind = static_cast<std::uint32_t>(kind - kKinds.begin());

  const std::string dir = transition_param_text(spec, "dir");
  look.direction_x = -1.0f;
  look.direction_y = 0.0f;
  if (dir == "up") {
    look.direction_x = 0.0f;
    look.direction_y = -1.0f;
  } else if (dir == "down") {
    look.direction_x = 0.0f;
    look.direction_y = 1.0f;
  } else if (dir == "right") {
    look.direction_x = 1.0f;
  }
  if (spec.type == "wipe") {
    // Single precision on purpose: the shader receives these bits.
    const float radians = static_cast<float>(transition_param_number(spec, "angle")) * 0.017453292f;
    look.direction_x = std::cos(radians);
    look.direction_y = std::sin(radians);
  }
  look.centre_x = static_cast<float>(transition_param_number(spec, "cx"));
  look.centre_y = static_cast<float>(transition_param_number(spec, "cy"));
  look.progress = clamp_float(progress, 0.0, 1.0);
  look.softness = clamp_float(transition_param_number(spec, "soft"), 0.0, 1.0);
  look.box = transition_param_text(spec, "shape") == "box";
  look.amount = clamp_float(transition_param_number(spec, "amount"), 0.0, 0.9);
  look.blur = clamp_float(transition_param_number(spec, "blur"), 0.0, 1.0);
  look.over = transition_param_bool(spec, "over").value_or(false);
  look.inward = dir != "out";
  return look;
}

double transition_sample_frame(double frame, double first, double end, double lead, double tail) {
  if (frame < first) {
    const double earliest = first - std::max(lead, 0.0);
    return std::isnan(earliest) ? frame : std::max(frame, earliest);
  }
  if (frame >= end) {
    const double last = std::isnan(first) ? end - 1.0 : std::max(end - 1.0, first);
    const double limit = last + (std::isnan(tail) ? 0.0 : std::max(tail, 0.0));
    return std::isnan(limit) ? frame : std::min(frame, limit);
  }
  return frame;
}

std::optional<Json> mix_param_values(const Json& a, const Json& b, double t) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double mixed = (b.get<double>() - x) * t + x;
    if (!std::isfinite(mixed)) return std::nullopt;
    return Json(mixed);
  }
  if (a.is_array() && b.is_array() && !a.empty() && a.size() == b.size()) {
    Json out = Json::array();
    for (std::size_t i = 0; i < a.size(); ++i) {
      auto element = mix_param_values(a[i], b[i], t);
      if (!element) return std::nullopt;
      out.push_back(std::move(*element));
    }
    return out;
  }
  return std::nullopt;
}

std::vector<PolylinePoint> resample_polyline(const std::vector<PolylinePoint>& points, std::size_t n, bool closed) {
  if (points.empty() || n == 0) return {};
  if (points.size() == 1) return std::vector<PolylinePoint>(n, points[0]);
  std::vector<PolylinePoint> p = points;
  if (closed) p.push_back(points[0]);
  std::vector<double> cumulative(p.size(), 0.0);
  for (std::size_t k = 1; k < p.size(); ++k) {
    cumulative[k] = cumulative[k - 1] + distance(p[k - 1], p[k]);
  }
  const double total = cumulative.back();
  const double divisor = closed ? static_cast<double>(n) : (n == 1 ? 1.0 : static_cast<double>(n - 1));
  std::vector<PolylinePoint> out;
  out.reserve(n);
  std::size_t k = 0;
  for (std::size_t j = 0; j < n; ++j) {
    const double g = static_cast<double>(j) * total / divisor;
    while (k + 2 < p.size() && g > cumulative[k + 1]) ++k;
    double u = 0.0;
    if (cumulative[k] < cumulative[k + 1]) {
      u = std::clamp((g - cumulative[k]) / (cumulative[k + 1] - cumulative[k]), 0.0, 1.0);
    }
    out.push_back({p[k].x + u * (p[k + 1].x - p[k].x), p[k].y + u * (p[k + 1].y - p[k].y)});
  }
  return out;
}

}  // namespace lt::engine
