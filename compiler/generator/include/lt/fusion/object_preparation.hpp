#pragma once
// Payload objects placed in frames of the compiled range before the scene is built: `_gate_start`
// and `_gate_end` added, `start_frame` and `source_in` dropped, every key list moved by the object's
// offset and the keyed members prepared for splines. Children of groups likewise, with the group's offset.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

// The keyed members that writers read as splines, in the order they are prepared.
[[nodiscard]] std::span<const char* const> keyed_members();

// Elements that are not objects are left out. A key list with two keys on one frame is reported in
// `warnings` ("angle_keyframes: Two keyframes land on frame 12.") and removed, so the object keeps
// its still value and no spline is written from a broken list.
[[nodiscard]] Json prepare_scene_objects(const Json& objects, int64_t parent_offset, int64_t trim_start,
                                         std::vector<std::string>& warnings);

// Moves the key lists held under paramKeyframes, param_keyframes and endpoint_keyframes anywhere inside.
void shift_param_keyframes(Json& value, double delta);

}  // namespace lt::fusion
