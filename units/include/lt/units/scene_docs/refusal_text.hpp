#pragma once
// The one-line text of a design refusal, as command replies and agent tools show it.
#include <string>

#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

// The why alone when the example is null, [] or {}; otherwise the why, " (e.g. ", the example as
// compact JSON (a string keeps its quotes) and ")". The accepted forms never appear.
[[nodiscard]] std::string refusal_message(const DesignRefusal& refusal);

}  // namespace lt::units
