#pragma once
// The text design values of a text object, read back from its stored size, tracking, line
// spacing and layout settings, plus what was measured (the drawing face, the lines, the ink box).
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// fontSize, lineHeight, lineHeightPx (only with a measured face), letterSpacing, fontFamily,
// fontWeight, fontStyle, textAlign, verticalAlign, whiteSpace, overflow, face, lines and inkBox, in
// this order; numbers in six-decimal form. Empty for an object that is not text.
[[nodiscard]] Json read_text_keys(const ObjectDesignValues& values);

}  // namespace lt::units
