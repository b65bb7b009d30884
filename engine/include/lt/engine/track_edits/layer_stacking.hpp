#pragma once
// Dropping a layer directly above or below another by moving the dragged object's whole video
// track within the level both objects share (index 0 is the bottom of the stack).
//
//   tracks A B C (bottom to top), one object each:
//     C's object below A's  →  C A B        A's above B's  →  B A C        A's above C's  →  B C A
//
// Edge cases: the dragged track must hold exactly one clip (the target's may hold many); a locked
// track may not change its index; objects at different levels or on audio tracks are refused.
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome stack_layer(Json& scene, std::string_view dragged_id, std::string_view target_id, bool above);

}  // namespace lt::engine
