#pragma once
// How faithfully each host (Resolve, After Effects) reproduces each effect key when a composition
// is sent to it.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

// {resolve, afterEffects, note}: "exact", "approximate" or "unsupported" ("per function" for
// filter). A name that is not an effect key gives "unsupported" twice and "not an effect this build knows".
[[nodiscard]] Json effect_fidelity(std::string_view name);

}  // namespace lt::units
