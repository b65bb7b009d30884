#pragma once
// A dotted command id with JSON arguments becomes a Command, or one refusal sentence.
//
// The id is matched byte for byte against the fixed ids, then against the helper catalogue; anything else
// is "no such command: {}". A helper whose required argument is missing refuses "{} needs `{}` ({})". A
// fixed command whose arm reads members checks them here, so a bad member refuses before preconditions.
// Members a command does not know are ignored here (named runs refuse them afterwards).
#include <string_view>
#include <vector>

#include "lt/app/ui_command/command.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

[[nodiscard]] Result<Command> parse_command(std::string_view id, const Json& args);

// One Command for every id, fixed and helper, in listing order, with empty arguments (freshly built).
[[nodiscard]] std::vector<Command> all_commands();

}  // namespace lt::app
