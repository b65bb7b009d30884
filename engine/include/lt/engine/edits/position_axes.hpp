#pragma once
// Splitting a clip's position pair into two axis properties, and joining them back, carrying the
// static values and every key so the clip keeps moving as it did.
//
//   linked:   position [x, y] keys k1 k2 k3
//   unlink:   positionX x keys k1 k2 k3 · positionY y keys k1 k2 k3 · position keeps its static, no keys
//   link:     positionX / positionY removed · position [x, y] keys on the leading axis' frames
//
// Edge cases: a curved pair segment gains extra axis keys so x and y still follow the curve; axes
// keyed on different frames (or integer against float frames) are merged key by key; a static that
// is not a number links as 0.5.
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome unlink_position_axes(Json& scene, std::string_view clip_id, std::string_view name);
// `y_leads`: the command's axis argument was "y" (or "1").
[[nodiscard]] EditOutcome link_position_axes(Json& scene, std::string_view clip_id, std::string_view name, bool y_leads);

}  // namespace lt::engine
