#pragma once
// The agent tools' one way into the command layer: the road a command typed at the developer console
// takes (run_named_command), as the agent. What the run tool needs of a run passes through here.
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

struct AgentCommandOutcome {
  CommandResult result;
  // Null, or {"list":[{"object","key"}],"truncated"}.
  Json changes = nullptr;
};

// Parses and runs one command on the App as the agent.
[[nodiscard]] AgentCommandOutcome run_command_with_changes(App& app, std::string_view command, const Json& args);
// The objects that differ between two versions of a scene: {"list":[{"object","key"}],"truncated"} with a
// property key, another member's name, "$created" or "$removed"; null when none differs.
[[nodiscard]] Json scene_change_record(const Json& before, const Json& after);

// Parses the command and tests its preconditions without running it: {"id","would","why"}.
[[nodiscard]] Json run_command_for_agent(const App& app, std::string_view command, const Json& args);

// Whether a batch may run the command.
[[nodiscard]] bool is_batch_command(std::string_view command);
// The design-unit view of a command's result, for the commands that have one.
[[nodiscard]] std::optional<Json> command_units_view(const App& app, std::string_view command);
// The design-unit view of the active object.
[[nodiscard]] std::optional<Json> design_units_view(const App& app);

}  // namespace lt::app
