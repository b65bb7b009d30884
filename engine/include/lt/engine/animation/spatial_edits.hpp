#pragma once
// Edits of one object's motion path, on its placement center, linked ([x, y] keys) or split
// ("centerX" and "centerY" keys). Each edit works in place on one clip's JSON object and either
// succeeds or refuses with one short sentence, changing nothing; the caller records the undo step.
//
//   linked:  k0 ──────╮                 k0 ─╮  handles written on the   ╭─ k1
//                     ╰───── k1   →          ╰─ span's two end keys ───╯
//   split:   X: a ─────── b             X: a ── · ── · ── b   (keys at whole frames between,
//            Y: a ─────── b             Y: a ── · ── · ── b    Custom eases on each)
//
// Edge cases: keys must sit at both frames (within 1e-6) and be neighbours; a held span has no
// curve; a split center must be keyed at the same frames on both axes. UI thread only.
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "lt/engine/animation/spatial.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::engine {

// The property keys of a clip's center: the linked pair property and its two axis properties
// (as the clip's parameter lookup names "center", "centerX" and "centerY").
struct CenterPropertyKeys {
  std::string center;
  std::string center_x;
  std::string center_y;
};

// The clip's own center keys, as its parameter lookup names them.
[[nodiscard]] CenterPropertyKeys center_property_keys(const Json& clip);
// True when the clip's "properties" object holds both axis properties.
[[nodiscard]] bool center_is_split(const Json& clip, const CenterPropertyKeys& keys);

// The inner control values (h1, h2) of a one-axis span seen as a Bézier in time; none when the end
// key is held or a value is not a number.
[[nodiscard]] std::optional<std::pair<double, double>> axis_span_handles(const Json& a, const Json& b);
// The indexes (i, i + 1) of the axis keys at frames a and b.
[[nodiscard]] Result<std::pair<std::size_t, std::size_t>> find_axis_span(const Json& keys, double a, double b);

// The four control points of the span between the keys at frames a and b: from one linked list,
// or from an X list and a Y list.
[[nodiscard]] Result<SpanCurve> span_control_points(const Json& keys, double a, double b);
[[nodiscard]] Result<SpanCurve> span_control_points(const Json& x_keys, const Json& y_keys, double a, double b);
[[nodiscard]] Result<SpanCurve> clip_span_control_points(const Json& clip, const CenterPropertyKeys& keys, double a,
                                                         double b);

// Gives the span from a to b the curve: handles on a linked center; refitted axis keys (the old
// distance profile kept along the new path) on a split one.
[[nodiscard]] Result<void> spatial_handles(Json& clip, const CenterPropertyKeys& keys, double a, double b,
                                           const SpanCurve& curve);
// Puts the span's handles on its chord (thirds), keeping its timing.
[[nodiscard]] Result<void> straighten_span(Json& clip, const CenterPropertyKeys& keys, double a, double b);
// Records the width-to-height ratio a path was drawn with on the end key of every curved,
// non-uniform span of a linked center. Nothing for a ratio that is not positive and finite.
void set_spatial_aspect(Json& clip, const CenterPropertyKeys& keys, double aspect);
// After key n was inserted between keys n − 1 and n + 1 at eased progress e of the old span,
// splits the old curve there so the path stays the same. Nothing when the key is off the curve.
void split_span_at_key(Json& keys, std::size_t n, double e);

}  // namespace lt::engine
