#include <algorithm>
#include <cmath>

#include "document_edits/keyframes/segment_easing.hpp"
#include "lt/engine/animation/spatial.hpp"

namespace lt::engine {
namespace {

Vec2 mix(Vec2 a, Vec2 b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

Json offset_json(Vec2 handle, Vec2 key) { return Json::array({handle.x - key.x, handle.y - key.y}); }

const Json& value_of(const Json& key) {
  static const Json kNone;
  if (!key.is_object()) return kNone;
  const auto it = key.find("value");
  return it == key.end() ? kNone : *it;
}

}  // namespace

void split_spatial_tangents(Json& keyframes, std::size_t n, double p) {
  if (!keyframes.is_array() || n == 0 || n + 1 >= keyframes.size() || !std::isfinite(p)) return;
  Json& before = keyframes[n - 1];
  Json& inserted = keyframes[n];
  Json& after = keyframes[n + 1];
  if (!before.is_object() || !inserted.is_object() || !after.is_object()) return;
  const auto curve = span_curve(before, after);
  const auto point = read_point(value_of(inserted));
  if (!curve || !point) return;

  const bool uniform = read_spatial_uniform(after);
  const double aspect = read_spatial_aspect(after);
  const double t = uniform ? std::clamp(p, 0.0, 1.0) : arc_param_at(*curve, p, Vec2{aspect, 1.0});
  const Vec2 on_path = bezier_point(*curve, t);
  if (!(std::fabs(on_path.x - point->x) <= 1e-6 && std::fabs(on_path.y - point->y) <= 1e-6)) return;

  // de Casteljau: the two halves meet at the cut, where the inserted key already sits.
  const Vec2 p01 = mix(curve->p0, curve->p1, t);
  const Vec2 p12 = mix(curve->p1, curve->p2, t);
  const Vec2 p23 = mix(curve->p2, curve->p3, t);
  const Vec2 p012 = mix(p01, p12, t);
  const Vec2 p123 = mix(p12, p23, t);

  before["spatialOut"] = offset_json(p01, curve->p0);
  inserted["spatialIn"] = offset_json(p012, *point);
  inserted["spatialOut"] = offset_json(p123, *point);
  after["spatialIn"] = offset_json(p23, curve->p3);
  if (uniform) inserted["spatialUniform"] = true;
  if (const auto aspect_member = after.find("spatialAspect"); aspect_member != after.end()) {
    inserted["spatialAspect"] = *aspect_member;
  }
}

}  // namespace lt::engine
