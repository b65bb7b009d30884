#pragma once
// Stacking objects by moving the tracks that hold them: within one editing level a track higher in
// `tracks` is drawn further to the front.
//
//   tracks A B C (bottom to top), A selected:
//     raise → B A C     front → B C A     lower / back → already there
//   A and B selected, raise → C A B;  A and C selected, raise → B A C (C already on top)
//
// Edge cases: every selected object must be alone on its track and all must share one level; a
// locked track never moves, so nothing may cross it; audio has no visual order.
#include <string>
#include <string_view>
#include <vector>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// `direction` is "raise", "lower", "front" or "back".
[[nodiscard]] EditOutcome stack_clips(Json& scene, const std::vector<std::string>& clip_ids, std::string_view direction);

}  // namespace lt::engine
