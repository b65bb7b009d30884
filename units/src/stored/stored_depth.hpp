#pragma once
// Nesting depth of a JSON value, measured without recursion so that any value can be checked.
#include "lt/units/json.hpp"

namespace lt::units {

// True when arrays and objects nest more than `limit` levels (a scalar has depth 0, [] depth 1),
// the same measure the JSON text reader refuses by.
[[nodiscard]] bool json_nests_deeper_than(const Json& value, int limit);

}  // namespace lt::units
