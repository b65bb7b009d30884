#pragma once
// transformOrigin of a text object: its anchor is kept in half layout units of the laid-out text
// block, measured from the layout origin, not in fractions of its box.
#include <optional>
#include <string>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/design/origin_values.hpp"

namespace lt::units {

// With a measured box and a known text block: ax = (ox - bw/2 + X) / (ux/2), ay = -(oy - bh/2 + Y) / (uy/2),
// (ox, oy) the text offset, (ux, uy) the text block. Otherwise the per-axis box rule of
// origin_to_anchor, with its needs-box refusal for a px origin without a box.
[[nodiscard]] DesignResult<Anchor> text_transform_origin_to_anchor(const ParsedOrigin& origin,
                                                                   const ObjectDesignValues& values);

// "X% Y%" for a text with a measured box and text block of positive size; nothing otherwise.
[[nodiscard]] std::optional<std::string> text_anchor_to_transform_origin(const Anchor& anchor,
                                                                         const ObjectDesignValues& values);

}  // namespace lt::units
