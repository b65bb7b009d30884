#pragma once
// The spatial rule on either key form, shared by the sampler and the spatial operations.
#include <optional>

#include "animation/key_access.hpp"
#include "lt/engine/animation/spatial.hpp"

namespace lt::engine::detail {

// The curve from P0 = a's value with handle `out` to P3 = b's value with handle `in`; none when no
// handle counts or a value is not a point.
[[nodiscard]] std::optional<SpanCurve> curve_from_handles(const std::optional<Vec2>& out, const std::optional<Vec2>& in,
                                                          const Json& value_a, const Json& value_b);

// The point at eased progress e on a curve traversed uniformly or by arc length (x scaled by
// aspect), continued along the end chord past either end.
[[nodiscard]] Vec2 spatial_point(const SpanCurve& curve, bool uniform, double aspect, double e);

// The coarse table of the curve, from the calling thread's cache; valid until the next call.
[[nodiscard]] const CoarseArcTable& cached_arc_length_table(const SpanCurve& curve, Vec2 scale);

template <class Key>
[[nodiscard]] std::optional<SpanCurve> key_span_curve(const Key& a, const Key& b) {
  return curve_from_handles(key_spatial_out(a), key_spatial_in(b), key_value(a), key_value(b));
}

}  // namespace lt::engine::detail
