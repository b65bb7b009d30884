#pragma once
// Time values in command arguments ("36f", "1.5s", "500ms", "0:01.5") turned into frames before parsing,
// for the commands and members of the time table.
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// The arguments with the command's time members in frames at `fps`; members absent or null stay as they
// are. A value that does not read as a time refuses with the design refusal.
[[nodiscard]] units::DesignResult<Json> convert_time_members(std::string_view id, const Json& args, double fps);

}  // namespace lt::app
