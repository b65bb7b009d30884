#pragma once
// An object's placement in design terms: its box in frame px, its turn, scale, opacity and origin
// in CSS-like form, its colours as displayed, and for text its text design values. Reading never
// refuses: what cannot be given is left out, and a number that is not finite is written null.
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// x, y, width, height, naturalWidth, naturalHeight, rotate, scale, opacity, transformOrigin, the
// text keys, fill, stroke; numbers in six-decimal form.
[[nodiscard]] Json read_placement_keys(const ObjectDesignValues& values);

// {system, space, frame {width, height, fps}, box, relativeTo (when parented), values}.
[[nodiscard]] Json placement_values_reply(const ObjectDesignValues& values);

}  // namespace lt::units
