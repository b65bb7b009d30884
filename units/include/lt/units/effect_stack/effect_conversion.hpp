#pragma once
// One effect key's typed value turned into what an effect entry stores: its params in order, an
// explanation in the user's own units that ends with the key's fidelity on the two hosts, the
// model's kind of the entry, and the caller's ordinal. Ranges are checked here.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

using EffectParam = std::pair<std::string, Json>;

struct EffectConversion {
  std::vector<EffectParam> params;  // in the order the entry takes them; numbers keep their float form
  Json explanation;                 // one member, named by the design key; its last member is "kelve"
  std::string_view kind;            // "blur", "shadow", "colour" ...
  std::uint64_t ordinal = 0;        // which entry of the kind, as the caller passed it
};

// The caller writes `params` into the object's entry of `kind` at `ordinal` (adding entries of the
// kind until it exists). Sizes in px are stored against a 1920 px wide frame: pass the frame's
// width and height (1920 by 1080 without a composition). Refuses out-of-range values with
// "out-of-range", a translucent tint colour and an input black not below the input white with
// "bad-value". Pure.
[[nodiscard]] DesignResult<EffectConversion> convert_effect_value(const EffectValue& value, std::uint64_t ordinal,
                                                                  double frame_width, double frame_height);

}  // namespace lt::units
