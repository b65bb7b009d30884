#include "lt/engine/animation/path_fitting.hpp"

#include <algorithm>
#include <cmath>

#include "animation/key_access.hpp"
#include "lt/engine/animation/sampling.hpp"

namespace lt::engine {
namespace {

// Outside documents may hold spans of any length; these bound the work of one fit. A span longer
// than about an hour at 30 fps is taken as one unchecked piece.
constexpr double kMostSamplesPerCheck = 1 << 20;
constexpr std::size_t kMostPieces = 1 << 16;
constexpr double kLongestCheckedSpan = 1e5;

Vec2 add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
double distance(Vec2 a, Vec2 b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

// (1/(2d))·(4·near − 3·end − far)·(span/3): a one-sided three-point tangent scaled to a handle.
Vec2 end_tangent(Vec2 end, Vec2 near, Vec2 far, double d, double span) {
  double k = 1.0 / (2.0 * d);
  double third = span / 3.0;
  return {k * (4.0 * near.x - 3.0 * end.x - far.x) * third, k * (4.0 * near.y - 3.0 * end.y - far.y) * third};
}

void fit_range(const MotionSampler& sampler, double a, double b, const PieceTest& accept,
               std::vector<HermitePiece>& out) {
  double d = std::min(0.125 * (b - a), 0.25);
  Vec2 sa = sampler(a);
  Vec2 sa1 = sampler(a + d);
  Vec2 sa2 = sampler(a + 2.0 * d);
  Vec2 sb = sampler(b);
  Vec2 sb1 = sampler(b - d);
  Vec2 sb2 = sampler(b - 2.0 * d);
  HermitePiece piece;
  piece.p0 = sa;
  piece.p3 = sb;
  piece.p1 = add(end_tangent(sa, sa1, sa2, d, b - a), piece.p0);
  piece.p2 = add(piece.p3, end_tangent(sb, sb1, sb2, d, b - a));
  piece.start = a;
  piece.end = b;
  double m = std::round((a + b) * 0.5);
  // Written so that a NaN frame accepts rather than recursing.
  bool too_short = !(m < b) || !(b - a >= 2.0) || !(a < m);
  bool beyond_bounds = out.size() >= kMostPieces || b - a > kLongestCheckedSpan;
  if (too_short || beyond_bounds || accept(piece)) {
    out.push_back(piece);
    return;
  }
  fit_range(sampler, a, m, accept, out);
  fit_range(sampler, m, b, accept, out);
}

double eased_coordinate(double p0, double p1, double p2, double p3, double x) {
  return p0 + (p3 - p0) * eval_cubic_bezier(x, axis_ease(p0, p1, p2, p3));
}

}  // namespace

void fit_hermite_pieces(const MotionSampler& sampler, double a, double b, const PieceTest& accept,
                        std::vector<HermitePiece>& out) {
  fit_range(sampler, a, b, accept, out);
}

EaseCurve axis_ease(double p0, double p1, double p2, double p3) {
  double delta = p3 - p0;
  if (!(std::fabs(delta) >= 1e-9)) return kLinearEase;
  return {kOneThird, (p1 - p0) / delta, kTwoThirds, (p2 - p0) / delta};
}

Vec2 eval_eased_piece(const HermitePiece& piece, double f) {
  double x = (f - piece.start) / (piece.end - piece.start);
  return {eased_coordinate(piece.p0.x, piece.p1.x, piece.p2.x, piece.p3.x, x),
          eased_coordinate(piece.p0.y, piece.p1.y, piece.p2.y, piece.p3.y, x)};
}

SpanCurve piece_curve(const HermitePiece& piece) { return {piece.p0, piece.p1, piece.p2, piece.p3}; }

bool piece_follows(const HermitePiece& piece, PieceReading reading, const MotionSampler& reference, double tolerance) {
  double s = piece.start;
  double t = piece.end;
  double c = std::ceil(2.0 * (t - s));
  if (!(c >= 0.0)) c = 0.0;
  double n = c < 3.0 ? 2.0 : std::min(c, kMostSamplesPerCheck);
  SpanCurve curve = piece_curve(piece);
  for (double i = 0.0; i <= n; i += 1.0) {
    double f = i * (t - s) / n + s;
    Vec2 own =
        reading == PieceReading::eased_axes ? eval_eased_piece(piece, f) : bezier_point(curve, (f - s) / (t - s));
    Vec2 want = reference(f);
    if (!(distance(own, want) <= tolerance)) return false;
  }
  return true;
}

DistanceTable motion_distance_table(const MotionSampler& sampler, double a, double b) {
  double c = std::ceil(8.0 * (b - a));
  if (!(c >= 0.0)) c = 0.0;
  auto n = static_cast<std::size_t>(std::clamp(c, 1.0, kMostSamplesPerCheck));
  DistanceTable table;
  table.start = a;
  table.step = (b - a) / static_cast<double>(n);
  table.values.assign(n + 1, 0.0);
  Vec2 previous = sampler(a);
  for (std::size_t k = 1; k <= n; ++k) {
    Vec2 q = sampler(static_cast<double>(k) * table.step + a);
    table.values[k] = table.values[k - 1] + distance(previous, q);
    previous = q;
  }
  double total = table.values[n];
  for (std::size_t k = 0; k <= n; ++k) {
    table.values[k] = total <= 1e-12 ? static_cast<double>(k) / static_cast<double>(n) : table.values[k] / total;
  }
  return table;
}

Vec2 eval_path_by_distance(const SpanCurve& curve, const DistanceTable& table, double f) {
  if (table.values.size() < 2) return bezier_point(curve, 0.0);
  auto n = static_cast<double>(table.values.size() - 1);
  double u = (f - table.start) / table.step;
  u = std::isnan(u) ? 0.0 : std::clamp(u, 0.0, n);
  double k = std::min(std::floor(u), n - 1.0);
  auto index = static_cast<std::size_t>(k);
  double s = table.values[index] + (u - k) * (table.values[index + 1] - table.values[index]);
  return bezier_point(curve, arc_param_at(curve, s, {1.0, 1.0}));
}

MotionSampler position_sampler(const Json& keys) {
  return [&keys, order = key_order(keys)](double frame) {
    auto value = evaluate_property_at(keys, frame, ScalarHint::unset, order);
    auto point = value ? read_point(*value) : std::nullopt;
    return point ? *point : Vec2{};
  };
}

MotionSampler axis_sampler(const Json& x_keys, const Json& y_keys, Vec2 defaults) {
  return [&x_keys, &y_keys, defaults, x_order = key_order(x_keys), y_order = key_order(y_keys)](double frame) {
    auto axis = [frame](const Json& keys, KeyOrder order, double fallback) {
      auto value = evaluate_property_at(keys, frame, ScalarHint::yes, order);
      return value && value->is_number() ? value->get<double>() : fallback;
    };
    return Vec2{axis(x_keys, x_order, defaults.x), axis(y_keys, y_order, defaults.y)};
  };
}

void set_key_handle(Json& key, std::string_view name, std::optional<Vec2> handle) {
  if (!key.is_object()) return;
  if (handle && std::sqrt(handle->x * handle->x + handle->y * handle->y) > 1e-12) {
    detail::set_member(key, name, Json::array({number_json(handle->x), number_json(handle->y)}));
  } else {
    remove_member_moving_last(key, name);
  }
}

void set_custom_ease(Json& key, const EaseCurve& curve) {
  if (!key.is_object()) return;
  detail::set_member(key, "easing", "Custom");
  detail::set_member(key, "customEase", ease_curve_json(curve));
}

Json axis_key_from_position_key(const Json& key, int axis) {
  Json copy = key;
  if (!copy.is_object()) return copy;
  const Json& value = detail::key_value(key);
  Json coordinate = read_point(value) ? value[axis == 0 ? 0 : 1] : Json(0.0);
  detail::set_member(copy, "value", std::move(coordinate));
  for (std::string_view name : {"spatialIn", "spatialOut", "spatialUniform", "spatialAspect"}) {
    remove_member_moving_last(copy, name);
  }
  return copy;
}

const Json* find_following_key(const Json& keys, double a, double b) {
  if (!keys.is_array()) return nullptr;
  auto matches = [](const Json& key, double frame) { return std::fabs(detail::key_frame(key) - frame) < kFrameMatch; };
  auto first_a = std::find_if(keys.begin(), keys.end(), [&](const Json& key) { return matches(key, a); });
  auto first_b = std::find_if(keys.begin(), keys.end(), [&](const Json& key) { return matches(key, b); });
  if (first_a == keys.end() || first_b == keys.end() || first_b - first_a != 1) return nullptr;
  return &*first_b;
}

}  // namespace lt::engine
