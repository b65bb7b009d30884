#pragma once
// The fourteen shape design keys, and the SVG stroke attributes the shape model refuses.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

// In code order: the number is the key's ShapeKeyKind.
inline constexpr std::array<std::string_view, 14> kShapeKeyNames{
    "borderRadius",    "sides",         "points",         "innerRadius", "softEdge",  "strokeSoftEdge", "strokeWidth",
    "strokeDasharray", "strokeLinecap", "strokeLinejoin", "strokeAlign", "trimStart", "trimEnd",        "trimOffset"};

// The code of a shape key name (exact, case-sensitive), or nothing.
[[nodiscard]] std::optional<std::uint8_t> shape_key_kind(std::string_view name);

// The unsupported refusal for strokeDashoffset, strokeMiterlimit and pathLength; nothing otherwise.
[[nodiscard]] std::optional<DesignRefusal> shape_key_info(std::string_view name);

}  // namespace lt::units
