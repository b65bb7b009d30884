#pragma once
// The per-key rules of set_shape_key, split by family; each refuses or appends to `out`.
#include <string_view>

#include "lt/units/shape_keys/shape_key_setter.hpp"

namespace lt::units {

[[nodiscard]] DesignResult<ShapeKeyWrites> set_frame_length_key(std::string_view key, const Json& value,
                                                                 const ShapeDesignValues& values);
[[nodiscard]] DesignResult<ShapeKeyWrites> set_stroke_keyword_key(std::string_view key, const Json& value);
[[nodiscard]] DesignResult<ShapeKeyWrites> set_trim_key(std::string_view key, const Json& value,
                                                        const ShapeDesignValues& values);
[[nodiscard]] DesignResult<ShapeKeyWrites> set_dash_key(const Json& value, const ShapeDesignValues& values);

// Lengths are stored as fractions of the frame width, so a frame without a usable width refuses.
[[nodiscard]] std::optional<DesignRefusal> frame_width_refusal(std::string_view key, double frame_width);

}  // namespace lt::units
