#pragma once
// The document's "is it already that" test: values equal by kind and content. Whole numbers (of
// either sign) never equal floating-point numbers, floats compare by value, texts byte for byte,
// arrays element by element, objects by the same member names with equal values in any order.
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] bool json_kind_equal(const Json& a, const Json& b);

}  // namespace lt::engine
