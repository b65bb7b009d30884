#pragma once
// Extra members of the result of the command being run (a refusal with its code, measured values, where
// a new object was placed), collected per thread and taken by the caller that builds the reply.
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::app {

void reset_result_fields();
// Sets one member of the current result details (an object, created on first use).
void set_result_field(std::string_view key, Json value);
// The details gathered so far; an empty object when none.
[[nodiscard]] const Json& result_fields();
// Takes the details, leaving an empty object.
[[nodiscard]] Json take_result_fields();

}  // namespace lt::app
