#include "lt/engine/animation/spatial_edits.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "animation/key_access.hpp"
#include "lt/engine/animation/path_fitting.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

using detail::find_member;

constexpr const char* kNoKeyThere = "no key there";
constexpr const char* kNotNeighbours = "those keys are not neighbours";
constexpr const char* kHeldSpan = "a held span has no curve";
constexpr const char* kNotAPoint = "not a point";
constexpr const char* kOneChannelOnly = "that key is on one channel only";
constexpr const char* kKeyedApart =
    "X and Y are keyed at different times here: add the same key to both channels to curve this span";
constexpr const char* kNoXKeys = "no X keys";
constexpr const char* kNoYKeys = "no Y keys";
constexpr const char* kNoPositionKeys = "no Position keys";
constexpr const char* kNoKeys = "no keys";
constexpr double kDrawnCurveTolerance = 2.5e-4;

std::optional<std::size_t> first_key_at(const Json& keys, double frame) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::fabs(detail::key_frame(keys[i]) - frame) < kFrameMatch) return i;
  }
  return std::nullopt;
}

// The "keyframes" list of a clip property, when the property and a list exist.
template <class J>
J* property_keys(J& clip, const std::string& key) {
  J* properties = find_member(clip, "properties");
  J* property = properties ? find_member(*properties, key) : nullptr;
  J* list = property ? find_member(*property, "keyframes") : nullptr;
  return list && list->is_array() ? list : nullptr;
}

// The linked span's key indexes: keys at both frames, next to each other.
Result<std::pair<std::size_t, std::size_t>> linked_span(const Json& keys, double a, double b) {
  auto i = first_key_at(keys, a);
  if (!i) return failure(kNoKeyThere);
  auto j = first_key_at(keys, b);
  if (!j) return failure(kNoKeyThere);
  if (*j != *i + 1) return failure(kNotNeighbours);
  return std::make_pair(*i, *j);
}

Vec2 thirds_point(Vec2 p0, Vec2 p3, double fraction) {
  return {(p3.x - p0.x) * fraction + p0.x, (p3.y - p0.y) * fraction + p0.y};
}

double coordinate(Vec2 point, int axis) { return axis == 0 ? point.x : point.y; }

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Vec2 minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

Result<void> write_split_curve(Json& clip, const CenterPropertyKeys& keys, double a, double b, const SpanCurve& curve) {
  const Json* x_keys = property_keys(clip, keys.center_x);
  if (!x_keys) return failure(kNoXKeys);
  const Json* y_keys = property_keys(clip, keys.center_y);
  if (!y_keys) return failure(kNoYKeys);
  Json x_copy = *x_keys;
  Json y_copy = *y_keys;
  MotionSampler current = axis_sampler(x_copy, y_copy, {0.0, 0.0});
  DistanceTable table = motion_distance_table(current, a, b);
  MotionSampler along_curve = [&curve, &table](double f) { return eval_path_by_distance(curve, table, f); };
  std::vector<HermitePiece> pieces;
  fit_hermite_pieces(
      along_curve, a, b,
      [&along_curve](const HermitePiece& piece) {
        return piece_follows(piece, PieceReading::eased_axes, along_curve, kDrawnCurveTolerance);
      },
      pieces);
  if (pieces.empty()) return {};

  for (int axis = 0; axis < 2; ++axis) {
    Json* list = property_keys(clip, axis == 0 ? keys.center_x : keys.center_y);
    if (!list) return failure(kNoKeys);
    auto j = first_key_at(*list, b);
    if (!j) return failure(kNoKeyThere);
    std::size_t at = *j;
    for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
      const HermitePiece& piece = pieces[p];
      Json inserted = {{"frame", number_json(piece.end)}, {"value", number_json(coordinate(piece.p3, axis))}};
      set_custom_ease(inserted, axis_ease(coordinate(piece.p0, axis), coordinate(piece.p1, axis),
                                          coordinate(piece.p2, axis), coordinate(piece.p3, axis)));
      auto& array = list->get_ref<Json::array_t&>();
      array.insert(array.begin() + static_cast<std::ptrdiff_t>(at), std::move(inserted));
      ++at;
    }
    const HermitePiece& last = pieces.back();
    set_custom_ease((*list)[at], axis_ease(coordinate(last.p0, axis), coordinate(last.p1, axis),
                                           coordinate(last.p2, axis), coordinate(last.p3, axis)));
  }
  return {};
}

}  // namespace

CenterPropertyKeys center_property_keys(const Json& clip) {
  return {clip_param_key(clip, "center"), clip_param_key(clip, "centerX"), clip_param_key(clip, "centerY")};
}

bool center_is_split(const Json& clip, const CenterPropertyKeys& keys) {
  const Json* properties = find_member(clip, "properties");
  return properties && properties->is_object() && find_member(*properties, keys.center_x) &&
         find_member(*properties, keys.center_y);
}

std::optional<std::pair<double, double>> axis_span_handles(const Json& a, const Json& b) {
  if (detail::key_is_hold(b)) return std::nullopt;
  const Json& va = detail::key_value(a);
  const Json& vb = detail::key_value(b);
  if (!va.is_number() || !vb.is_number()) return std::nullopt;
  double from = va.get<double>();
  double to = vb.get<double>();
  double delta = to - from;
  EaseCurve ease = read_custom_ease(b);
  double h1 = from + delta * (ease.y1 / std::max(ease.x1, 0.001)) / 3.0;
  double h2 = to - delta * ((1.0 - ease.y2) / std::max(1.0 - ease.x2, 0.001)) / 3.0;
  return std::make_pair(h1, h2);
}

Result<std::pair<std::size_t, std::size_t>> find_axis_span(const Json& keys, double a, double b) {
  if (!keys.is_array()) return failure(kOneChannelOnly);
  auto i = first_key_at(keys, a);
  if (!i) return failure(kOneChannelOnly);
  auto j = first_key_at(keys, b);
  if (!j) return failure(kOneChannelOnly);
  if (*j != *i + 1) return failure(kKeyedApart);
  return std::make_pair(*i, *j);
}

Result<SpanCurve> span_control_points(const Json& x_keys, const Json& y_keys, double a, double b) {
  auto x_span = find_axis_span(x_keys, a, b);
  if (!x_span) return failure(x_span.error());
  auto y_span = find_axis_span(y_keys, a, b);
  if (!y_span) return failure(y_span.error());
  auto hx = axis_span_handles(x_keys[x_span->first], x_keys[x_span->second]);
  auto hy = axis_span_handles(y_keys[y_span->first], y_keys[y_span->second]);
  if (!hx || !hy) return failure(kHeldSpan);
  auto value = [](const Json& key) { return detail::key_value(key).get<double>(); };
  return SpanCurve{{value(x_keys[x_span->first]), value(y_keys[y_span->first])},
                   {hx->first, hy->first},
                   {hx->second, hy->second},
                   {value(x_keys[x_span->second]), value(y_keys[y_span->second])}};
}

Result<SpanCurve> span_control_points(const Json& keys, double a, double b) {
  if (!keys.is_array()) return failure(kNoKeyThere);
  auto span = linked_span(keys, a, b);
  if (!span) return failure(span.error());
  const Json& key_a = keys[span->first];
  const Json& key_b = keys[span->second];
  if (detail::key_is_hold(key_b)) return failure(kHeldSpan);
  auto p0 = read_point(detail::key_value(key_a));
  auto p3 = read_point(detail::key_value(key_b));
  if (!p0 || !p3) return failure(kNotAPoint);
  if (auto curve = span_curve(key_a, key_b)) return *curve;
  return SpanCurve{*p0, thirds_point(*p0, *p3, 1.0 / 3.0), thirds_point(*p0, *p3, 2.0 / 3.0), *p3};
}

Result<SpanCurve> clip_span_control_points(const Json& clip, const CenterPropertyKeys& keys, double a, double b) {
  if (center_is_split(clip, keys)) {
    const Json* x_keys = property_keys(clip, keys.center_x);
    if (!x_keys) return failure(kNoXKeys);
    const Json* y_keys = property_keys(clip, keys.center_y);
    if (!y_keys) return failure(kNoYKeys);
    return span_control_points(*x_keys, *y_keys, a, b);
  }
  const Json* linked = property_keys(clip, keys.center);
  if (!linked) return failure(kNoPositionKeys);
  return span_control_points(*linked, a, b);
}

Result<void> spatial_handles(Json& clip, const CenterPropertyKeys& keys, double a, double b, const SpanCurve& curve) {
  if (center_is_split(clip, keys)) {
    auto current = clip_span_control_points(clip, keys, a, b);
    if (!current) return failure(current.error());
    return write_split_curve(clip, keys, a, b, curve);
  }
  Json* linked = property_keys(clip, keys.center);
  if (!linked) return failure(kNoPositionKeys);
  auto span = linked_span(*linked, a, b);
  if (!span) return failure(span.error());
  set_key_handle((*linked)[span->first], "spatialOut", minus(curve.p1, curve.p0));
  set_key_handle((*linked)[span->second], "spatialIn", minus(curve.p2, curve.p3));
  return {};
}

Result<void> straighten_span(Json& clip, const CenterPropertyKeys& keys, double a, double b) {
  auto current = clip_span_control_points(clip, keys, a, b);
  if (!current) return failure(current.error());
  SpanCurve straight{current->p0, thirds_point(current->p0, current->p3, 1.0 / 3.0),
                     thirds_point(current->p0, current->p3, 2.0 / 3.0), current->p3};
  return spatial_handles(clip, keys, a, b, straight);
}

void set_spatial_aspect(Json& clip, const CenterPropertyKeys& keys, double aspect) {
  if (!(std::isfinite(aspect) && aspect > 0.0)) return;
  if (center_is_split(clip, keys)) return;
  Json* list = property_keys(clip, keys.center);
  if (!list) return;
  for (std::size_t j = 1; j < list->size(); ++j) {
    Json& key = (*list)[j];
    if (!key.is_object() || detail::key_uniform(key) || !span_curve((*list)[j - 1], key)) continue;
    detail::set_member(key, "spatialAspect", number_json(aspect));
  }
}

void split_span_at_key(Json& keys, std::size_t n, double e) {
  if (!keys.is_array() || n < 1 || n + 1 >= keys.size()) return;
  Json& before = keys[n - 1];
  Json& inserted = keys[n];
  Json& after = keys[n + 1];
  auto curve = span_curve(before, after);
  if (!curve) return;
  double aspect = detail::key_aspect(after);
  bool uniform = detail::key_uniform(after);
  double t = uniform ? e : arc_param_at(*curve, e, {aspect, 1.0});
  auto value = read_point(detail::key_value(inserted));
  if (!value) return;
  Vec2 pa = lerp(curve->p0, curve->p1, t);
  Vec2 pb = lerp(curve->p1, curve->p2, t);
  Vec2 pc = lerp(curve->p2, curve->p3, t);
  Vec2 pd = lerp(pa, pb, t);
  Vec2 pf = lerp(pb, pc, t);
  Vec2 p = lerp(pd, pf, t);
  double off = std::sqrt((value->x - p.x) * (value->x - p.x) + (value->y - p.y) * (value->y - p.y));
  if (!(off <= 1e-6)) return;
  set_key_handle(before, "spatialOut", minus(pa, curve->p0));
  set_key_handle(inserted, "spatialIn", minus(pd, p));
  set_key_handle(inserted, "spatialOut", minus(pf, p));
  set_key_handle(after, "spatialIn", minus(pc, curve->p3));
  if (uniform) detail::set_member(inserted, "spatialUniform", true);
  if (const Json* aspect_member = find_member(after, "spatialAspect")) {
    Json copy = *aspect_member;
    detail::set_member(inserted, "spatialAspect", std::move(copy));
  }
}

}  // namespace lt::engine
