#pragma once
// transformOrigin: CSS-like origins (keywords, percentages, px lengths, or [x, y]) read into two
// lengths, turned into the stored anchor of a placement (-1..1 of the box, y up) and printed back.
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

enum class OriginUnit { Px, Percent };

// One axis of an origin: px, or percent of the box along that axis. No range is enforced.
struct OriginLength {
  OriginUnit unit = OriginUnit::Percent;
  double value = 50;

  friend bool operator==(const OriginLength&, const OriginLength&) = default;
};

// x from the box's left edge, y from its top edge.
struct ParsedOrigin {
  OriginLength x;
  OriginLength y;

  friend bool operator==(const ParsedOrigin&, const ParsedOrigin&) = default;
};

// A box size in px; absent when the caller has no box.
struct OriginBoxSize {
  double width = 0;
  double height = 0;
};
using OriginBox = std::optional<OriginBoxSize>;

// The stored anchor: x -1 at the left edge, +1 at the right; y +1 at the top, -1 at the bottom.
struct Anchor {
  double x = 0;
  double y = 0;

  friend bool operator==(const Anchor&, const Anchor&) = default;
};

[[nodiscard]] DesignResult<ParsedOrigin> parse_transform_origin(const Json& value);

// x is converted first; its refusal is returned without trying y. Never gives minus zero.
[[nodiscard]] DesignResult<Anchor> origin_to_anchor(const ParsedOrigin& origin, const OriginBox& box);

// One axis as a fraction from the low edge (-1 there, +1 at the far edge). A px length needs a box
// with an extent above 0; `axis` ("x" or "y") names it in the refusal.
[[nodiscard]] DesignResult<double> origin_axis_fraction(const OriginLength& length, bool has_box, double extent,
                                                        std::string_view axis);

// "X% Y%" with X = (x + 1) * 50 and Y = (1 - y) * 50, rounded to 4 decimals; the centre is "50% 50%".
[[nodiscard]] std::string anchor_to_origin_text(const Anchor& anchor);

// -v, but +0 for either zero.
[[nodiscard]] double negate_without_minus_zero(double v);

}  // namespace lt::units
