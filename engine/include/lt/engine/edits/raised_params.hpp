#pragma once
// Handing a parameter of the Controls panel up to whatever contains the object (its `raisedUp`
// list), or taking it back. Any key text is accepted.
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome set_param_raised(Json& scene, std::string_view clip_id, std::string_view key, bool raise);

}  // namespace lt::engine
