#pragma once
// The one place new object clips are born: the whole clip (members, three containers with their
// entries, a stored default for every parameter) placed on the named track over the span it takes.
//
//   track before:   |------ A ------|
//   new clip at        [===== new =====]
//   track after:    |-A-|                    [new] appended last; A trimmed by clear_span
//
// Edge cases: a ppf of 0 or below refuses; a missing or non-number ppf counts as 1; a duration
// below 1 becomes 1; a text of white space only is named "Meow Meow"; the track may be an audio
// track or one inside a group; a locked target track refuses; a placement that is not finite
// refuses before anything is written; a piece cut off a clip takes an id no clip of the scene holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

enum class NewObjectKind : std::uint8_t {
  rectangle = 0,
  ellipse = 1,
  polygon = 2,
  star = 3,
  text = 4,
  adjustment = 5,
  background = 6,
  solid = 7,
  null = 8,
};

struct NewObjectPlacement {
  double x = 0.5;  // centre, in the composition's normalised units
  double y = 0.5;
  double width = 0;   // shapes, backgrounds and solids only
  double height = 0;
  double start_frame = 0;
  double duration = 1;
};

[[nodiscard]] EditOutcomeWithId create_object_clip(Json& scene, std::string_view track_id, NewObjectKind kind,
                                                   const NewObjectPlacement& placement,
                                                   const std::optional<std::string>& text = std::nullopt);

// The clip object create_object_clip places, built for a given id (no document is touched).
[[nodiscard]] Json build_object_clip(const std::string& clip_id, NewObjectKind kind, const NewObjectPlacement& placement,
                                     const std::optional<std::string>& text, double ppf);

}  // namespace lt::engine
