#pragma once
// Value arithmetic for moving an object's own transform keys onto the text's relative rows (as
// offsets from where it rests) and back, the resting value of a keyed property, and the tolerant
// value comparison the Stagger code shares. Pure.
#include <optional>
#include <span>

#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/animation/sampling.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Relative row params: 0 position, 1 scale, 2 rotation, 3 anchor, 4 opacity.
enum class RelativeParam : int { Position = 0, Scale = 1, Rotation = 2, Anchor = 3, Opacity = 4 };

struct RelativePlacement {
  double rotation_degrees = 0.0;
  double scale = 1.0;
  double aspect = 1.0;  // turns a horizontal difference into the unit of a vertical one
};

[[nodiscard]] std::optional<Json> relative_from_absolute(RelativeParam param, const Json& value, const Json& rest,
                                                         const RelativePlacement& placement);
[[nodiscard]] std::optional<Json> absolute_from_relative(RelativeParam param, const Json& relative, const Json& base,
                                                         const RelativePlacement& placement);
// What stands for the object's own property when it has no value of its own.
[[nodiscard]] Json relative_twin_default(RelativeParam param);

}  // namespace lt::engine
