#pragma once
// The tracks of a composition as one instance of it shows them: the instance's overrides (path
// "clip_4/clip_7/<property key>" → value) replace the typed properties of the clips they name.
//
//   override  inst_2/clip_9/src.C.content = "Hi"   (inst_2 is itself an instance)
//   → not applied here: inst_2's own overrides gain clip_9/src.C.content = "Hi"
//
// Edge cases: a path without "/" or whose first id names no clip changes nothing (the others still
// apply); an object value with a `keyframes` list is read as a property, any other value becomes
// a static; text content, font family and style also set the clip's typed text fields.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

using InstanceOverrides = std::vector<std::pair<std::string, Json>>;

// A changed copy of the tracks; none when there is nothing to apply.
[[nodiscard]] std::optional<std::vector<TrackModel>> apply_instance_overrides(const std::vector<TrackModel>& tracks,
                                                                              const InstanceOverrides& overrides);

}  // namespace lt::engine
