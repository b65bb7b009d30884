#pragma once
// The property.set arm: the plain parameter write of the active object at the playhead. Design keys,
// face parameters, text content and mask keys come with the scene and property commands.
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/ui_command/command_arms.hpp"

namespace lt::app {

// `keys` "frame" or "selected", `key` text and `value` any JSON value.
[[nodiscard]] std::optional<std::string> check_property_set_members(std::string_view id, const Json& args);
bool run_property_set(App& app, Command& command, const ArmFrame& frame);

}  // namespace lt::app
