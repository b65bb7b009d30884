#include "document_edits/keyframes/segment_easing.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "document_edits/list_helpers/list_ordering.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/document_edits/reading/document_access.hpp"

namespace lt::engine {
namespace {

struct Point {
  double x;
  double y;
};

Point lerp(Point a, Point b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

bool near(double a, double b) { return std::fabs(a - b) <= 1e-9; }

bool all_finite(const EaseCurve& c) {
  return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

bool is_hold_any_case(const Json& key) {
  const std::string* easing = fields::text_member(key, "easing");
  if (easing == nullptr || easing->size() != 4) return false;
  std::string lower = *easing;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "hold";
}

bool is_hold_exact(const Json& key) {
  const std::string* easing = fields::text_member(key, "easing");
  return easing != nullptr && *easing == "Hold";
}

void make_hold(Json& key) {
  fields::set_member(key, "easing", "Hold");
  remove_member_moving_last(key, "customEase");
}

}  // namespace

std::optional<std::string_view> named_easing_for(const EaseCurve& curve) {
  if (!near(curve.x1, kOneThird) || !near(curve.x2, kTwoThirds)) return std::nullopt;
  for (const NamedEaseCurve& named : NAMED_EASE_CURVES) {
    if (near(curve.y1, named.curve.y1) && near(curve.y2, named.curve.y2)) return named.name;
  }
  return std::nullopt;
}

void write_ease_curve(Json& key, const EaseCurve& curve) {
  if (!key.is_object()) return;
  if (const auto name = named_easing_for(curve)) {
    fields::set_member(key, "easing", std::string(*name));
    remove_member_moving_last(key, "customEase");
    return;
  }
  fields::set_member(key, "easing", "Custom");
  fields::set_member(key, "customEase", Json::array({curve.x1, curve.y1, curve.x2, curve.y2}));
}

void split_segment_easing(Json& keyframes, std::size_t n) {
  if (!keyframes.is_array() || n == 0 || n + 1 >= keyframes.size()) return;
  const double a = fields::number_or(keyframes[n - 1], "frame", 0.0);
  const double b = fields::number_or(keyframes[n], "frame", 0.0);
  const double d = fields::number_or(keyframes[n + 1], "frame", 0.0);
  if (!(a < b && b < d)) return;
  if (is_hold_exact(keyframes[n + 1])) {
    make_hold(keyframes[n]);
    return;
  }
  const EaseCurve curve = read_custom_ease(keyframes[n + 1]);
  const double l = (b - a) / (d - a);
  split_spatial_tangents(keyframes, n, eval_cubic_bezier(l, curve));
  double lo = 0.0;
  double hi = 1.0;
  for (int i = 0; i < 60; ++i) {
    const double t = (lo + hi) / 2;
    const double x = t * t * t + 3 * (1 - t) * t * t * curve.x2 + 3 * (1 - t) * (1 - t) * t * curve.x1;
    if (x < l)
      lo = t;
    else
      hi = t;
  }
  const double t = (lo + hi) / 2;
  const Point p1{curve.x1, curve.y1};
  const Point p2{curve.x2, curve.y2};
  const Point p3{1.0, 1.0};
  const Point p01{t * p1.x, t * p1.y};
  const Point p23 = lerp(p2, p3, t);
  const Point p12 = lerp(p1, p2, t);
  const Point p012 = lerp(p01, p12, t);
  const Point p123 = lerp(p12, p23, t);
  const Point cut = lerp(p012, p123, t);
  EaseCurve first = kLinearEase;
  if (cut.x > 1e-9 && std::fabs(cut.y) > 1e-6) {
    first = {p01.x / cut.x, p01.y / cut.y, p012.x / cut.x, p012.y / cut.y};
  }
  EaseCurve second = kLinearEase;
  if (1 - cut.x > 1e-9 && std::fabs(1 - cut.y) > 1e-6) {
    second = {(p123.x - cut.x) / (1 - cut.x), (p123.y - cut.y) / (1 - cut.y), (p23.x - cut.x) / (1 - cut.x),
              (p23.y - cut.y) / (1 - cut.y)};
  }
  if (all_finite(first)) write_ease_curve(keyframes[n], first);
  if (all_finite(second)) write_ease_curve(keyframes[n + 1], second);
}

void merge_segment_easing(Json& keyframes, std::size_t n) {
  if (!keyframes.is_array() || n == 0 || n + 1 >= keyframes.size()) return;
  Json& next = keyframes[n + 1];
  if (is_hold_any_case(keyframes[n])) {
    if (!is_hold_any_case(next)) make_hold(next);
    return;
  }
  if (is_hold_any_case(next)) return;
  const EaseCurve a = read_custom_ease(keyframes[n]);
  const EaseCurve b = read_custom_ease(next);
  if (near(a.x1, b.x1) && near(a.y1, b.y1)) return;
  write_ease_curve(next, EaseCurve{a.x1, a.y1, b.x2, b.y2});
}

void add_keys_at_frame(Json& value, double frame) {
  if (value.is_array()) {
    for (Json& element : value) add_keys_at_frame(element, frame);
    return;
  }
  if (!value.is_object()) return;
  if (Json* keys = fields::array_member(value, "keyframes"); keys != nullptr && !keys->empty()) {
    const auto first = fields::number_member(keys->front(), "frame");
    const auto last = fields::number_member(keys->back(), "frame");
    if (first && last && *first < frame && frame < *last && !keyframe_position_at_frame(*keys, frame)) {
      if (auto sampled = evaluate_property_at(*keys, frame)) {
        Json key = Json::object();
        key["frame"] = frame;
        key["value"] = std::move(*sampled);
        key["easing"] = "S-curve";
        keys->push_back(std::move(key));
        sort_keyframes_missing_first(*keys);
        if (const auto at = keyframe_position_at_frame(*keys, frame); at && *at > 0 && *at + 1 < keys->size()) {
          split_segment_easing(*keys, *at);
        }
      }
    }
  }
  for (auto& [name, member] : value.items()) {
    if (name == "keyframes" || name == "tracks" || name == "audioTracks") continue;
    add_keys_at_frame(member, frame);
  }
}

}  // namespace lt::engine
