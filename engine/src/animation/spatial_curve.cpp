#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "animation/key_access.hpp"
#include "animation/spatial_span.hpp"
#include "lt/engine/animation/spatial.hpp"

namespace lt::engine {
namespace {

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double scaled_distance(Vec2 a, Vec2 b, Vec2 scale) {
  double dx = b.x * scale.x - a.x * scale.x;
  double dy = b.y * scale.y - a.y * scale.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Cumulative lengths at t = k/steps into `out` (steps + 1 entries).
template <std::size_t N>
void fill_length_table(const SpanCurve& curve, Vec2 scale, std::array<double, N>& out) {
  constexpr int steps = static_cast<int>(N) - 1;
  out[0] = 0.0;
  Vec2 previous = bezier_point(curve, 0.0);
  for (int k = 1; k <= steps; ++k) {
    Vec2 point = bezier_point(curve, static_cast<double>(k) / static_cast<double>(steps));
    out[static_cast<std::size_t>(k)] = out[static_cast<std::size_t>(k - 1)] + scaled_distance(previous, point, scale);
    previous = point;
  }
}

// Canvas, export and kelve evaluate the same curves frame after frame; one table per distinct
// curve and scale is kept per thread: 2048 sets of 4 (about 7 MB once a thread meets a curve),
// replaced first in, first out within a set.
constexpr std::size_t kArcCacheSets = 2048;
constexpr std::size_t kArcCacheWays = 4;
using CurveKey = std::array<std::uint64_t, 10>;

struct ArcCacheSlot {
  CurveKey key{};
  CoarseArcTable table{};
};

// The tags of a set share one cache line, so a lookup reads the full key and table of one way only.
struct ArcCacheSet {
  std::array<std::uint64_t, kArcCacheWays> tags{};  // 0: empty
  std::size_t next_victim = 0;
  std::array<ArcCacheSlot, kArcCacheWays> ways;
};

CurveKey curve_key(const SpanCurve& c, Vec2 s) {
  return {std::bit_cast<std::uint64_t>(c.p0.x), std::bit_cast<std::uint64_t>(c.p0.y),
          std::bit_cast<std::uint64_t>(c.p1.x), std::bit_cast<std::uint64_t>(c.p1.y),
          std::bit_cast<std::uint64_t>(c.p2.x), std::bit_cast<std::uint64_t>(c.p2.y),
          std::bit_cast<std::uint64_t>(c.p3.x), std::bit_cast<std::uint64_t>(c.p3.y),
          std::bit_cast<std::uint64_t>(s.x),    std::bit_cast<std::uint64_t>(s.y)};
}

std::uint64_t mix_bits(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t hash_of(const CurveKey& key) {
  std::uint64_t hash = 0;
  for (std::uint64_t word : key) hash = mix_bits(hash ^ word);
  return hash | 1u;  // never 0, which marks an empty way
}

double arc_param_from_table(const CoarseArcTable& table, double s) {
  double length = table[kCoarseArcSteps];
  s = std::clamp(s, 0.0, 1.0);
  if (length <= 1e-12) return s;
  double target = s * length;
  auto found = std::lower_bound(table.begin(), table.end(), target);
  auto i = static_cast<int>(found - table.begin());
  int k = i == 0 ? 1 : std::min(i, kCoarseArcSteps);
  double before = table[static_cast<std::size_t>(k - 1)];
  double width = table[static_cast<std::size_t>(k)] - before;
  double f = width > 1e-15 ? (target - before) / width : 0.0;
  return (static_cast<double>(k - 1) + f) / static_cast<double>(kCoarseArcSteps);
}

}  // namespace

namespace detail {

const CoarseArcTable& cached_arc_length_table(const SpanCurve& curve, Vec2 scale) {
  thread_local std::unique_ptr<ArcCacheSet[]> sets;
  if (!sets) sets = std::make_unique<ArcCacheSet[]>(kArcCacheSets);
  CurveKey key = curve_key(curve, scale);
  std::uint64_t hash = hash_of(key);
  ArcCacheSet& set = sets[(hash >> 1) % kArcCacheSets];
  for (std::size_t way = 0; way < kArcCacheWays; ++way) {
    if (set.tags[way] == hash && set.ways[way].key == key) return set.ways[way].table;
  }
  std::size_t victim = set.next_victim;
  set.next_victim = (victim + 1) % kArcCacheWays;
  ArcCacheSlot& slot = set.ways[victim];
  fill_length_table(curve, scale, slot.table);
  slot.key = key;
  set.tags[victim] = hash;
  return slot.table;
}

std::optional<SpanCurve> curve_from_handles(const std::optional<Vec2>& out, const std::optional<Vec2>& in,
                                            const Json& value_a, const Json& value_b) {
  if (!out && !in) return std::nullopt;
  auto p0 = read_point(value_a);
  auto p3 = read_point(value_b);
  if (!p0 || !p3) return std::nullopt;
  SpanCurve curve{*p0, *p0, *p3, *p3};
  if (out) curve.p1 = {p0->x + out->x, p0->y + out->y};
  if (in) curve.p2 = {p3->x + in->x, p3->y + in->y};
  return curve;
}

Vec2 spatial_point(const SpanCurve& curve, bool uniform, double aspect, double e) {
  Vec2 scale{aspect, 1.0};
  double t = uniform ? std::clamp(e, 0.0, 1.0) : arc_param_from_table(cached_arc_length_table(curve, scale), e);
  Vec2 p = bezier_point(curve, t);
  if (e < 0.0 || e > 1.0) {
    double length = cached_arc_length_table(curve, scale)[kCoarseArcSteps];
    bool before_start = e < 0.0;
    Vec2 end = before_start ? curve.p0 : curve.p3;
    Vec2 near = bezier_point(curve, before_start ? 0.01 : 0.99);
    double overshoot = before_start ? -e : e - 1.0;
    Vec2 d{end.x - near.x, end.y - near.y};
    double d_length = std::sqrt(d.x * d.x + d.y * d.y);
    if (d_length > 1e-12) {
      double reach = length * overshoot / d_length;
      p = {p.x + d.x * reach, p.y + d.y * reach};
    }
  }
  return p;
}

}  // namespace detail

std::optional<Vec2> read_point(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  Vec2 point{value[0].get<double>(), value[1].get<double>()};
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  return point;
}

std::optional<Vec2> read_handle(const Json& key, std::string_view member) {
  return detail::handle_of(detail::find_member(key, member));
}

double read_spatial_aspect(const Json& key) { return detail::key_aspect(key); }
bool read_spatial_uniform(const Json& key) { return detail::key_uniform(key); }

std::optional<SpanCurve> span_curve(const Json& a, const Json& b) { return detail::key_span_curve(a, b); }

std::optional<Json> eval_spatial_span(const Json& a, const Json& b, double e) {
  auto curve = span_curve(a, b);
  if (!curve) return std::nullopt;
  Vec2 p = detail::spatial_point(*curve, detail::key_uniform(b), detail::key_aspect(b), e);
  return Json::array({number_json(p.x), number_json(p.y)});
}

Vec2 bezier_point(const SpanCurve& curve, double t) {
  Vec2 a = lerp(curve.p0, curve.p1, t);
  Vec2 b = lerp(curve.p1, curve.p2, t);
  Vec2 c = lerp(curve.p2, curve.p3, t);
  Vec2 d = lerp(a, b, t);
  Vec2 f = lerp(b, c, t);
  return lerp(d, f, t);
}

CoarseArcTable arc_length_table(const SpanCurve& curve, Vec2 scale) {
  CoarseArcTable table{};
  fill_length_table(curve, scale, table);
  return table;
}

double arc_param_at(const SpanCurve& curve, double s, Vec2 scale) {
  return arc_param_from_table(detail::cached_arc_length_table(curve, scale), s);
}

FineArcTable fine_arc_length_table(const SpanCurve& curve, double sx, double sy) {
  FineArcTable fine;
  fill_length_table(curve, {sx, sy}, fine.lengths);
  double last = fine.lengths[kFineArcSteps];
  fine.total = last > 1e-12 ? last : 1e-12;
  return fine;
}

double bezier_length(const SpanCurve& curve, Vec2 scale) {
  double length = 0.0;
  Vec2 previous = bezier_point(curve, 0.0);
  for (int k = 1; k <= kFineArcSteps; ++k) {
    Vec2 point = bezier_point(curve, static_cast<double>(k) / static_cast<double>(kFineArcSteps));
    length += scaled_distance(previous, point, scale);
    previous = point;
  }
  return length;
}

}  // namespace lt::engine
