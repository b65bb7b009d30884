#pragma once
// The filter design key: a CSS filter list ("blur(12px) drop-shadow(0 4px 8px #0008) brightness(1.2)")
// read into effect values in the order written. saturate(), grayscale() and hue-rotate() become
// hueSaturation values; names CSS knows but this program refuses (invert, sepia, url, opacity,
// backdrop-filter) are refused with advice.
#include <vector>

#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// The values in order (a kind may repeat), or the first refusal. "none" and blank text give an
// empty list.
[[nodiscard]] DesignResult<std::vector<EffectValue>> parse_filter_list(const Json& value);

// The three CSS functions without a kind of their own, each as a hueSaturation value.
[[nodiscard]] EffectParse parse_saturate_function(const Json& value);
// The amount must lie within 0..1; saturation is 1 - amount.
[[nodiscard]] EffectParse parse_grayscale_function(const Json& value);
// The angle folded into -180..180.
[[nodiscard]] EffectParse parse_hue_rotate_function(const Json& value);

}  // namespace lt::units
