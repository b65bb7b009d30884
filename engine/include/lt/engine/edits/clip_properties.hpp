#pragma once
// Setting one parameter of a clip: its static value, or a key at the frame when the property is
// already animated. Understands the position pair and its axes, and keeps a text's `textProps` box
// size and mode in step with its layout parameters.
//
//   linked position:   center [x, y]            set "centerX" 0.3  →  [0.3, y]
//   split position:    centerX x, centerY y     set "center" [a, b] →  centerX a, centerY b
//
// Edge cases: an integer static and the same value as a float differ (the stored form counts);
// an axis within 1e-12 of the value is "already that"; a box size follows into `textProps`
// clamped to 0.01..4 while the layout parameter keeps the value as given.
#include <string_view>
#include <utility>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome set_clip_property(Json& scene, std::string_view clip_id, std::string_view name, double frame,
                                            const Json& value);
// Adds a property the clip does not have yet, under the key as given.
[[nodiscard]] EditOutcome add_clip_property(Json& scene, std::string_view clip_id, std::string_view key,
                                            const Json& value);
// Writes the number as the static of the name's key and of the name itself where stored, and, for
// scaleX/scaleY kept inside the scale pair, into that pair's component.
void set_static_number(Json& clip, std::string_view name, double number);
// The first two numbers of the stored pair ("center" or "anchor"); (0.5, 0.5) or (0, 0) when none.
[[nodiscard]] std::pair<double, double> static_pair(const Json& clip, std::string_view name);

}  // namespace lt::engine
