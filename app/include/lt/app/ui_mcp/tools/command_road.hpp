#pragma once
// The agent tools' one way into the command layer: the same road a command typed at the developer
// console takes. Everything the run tool needs of a command run passes through here.
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

struct AgentCommandOutcome {
  std::string name;
  std::string reply;
  std::vector<std::string> touched;
  bool changed = false;
  // Null, or {"list":[{"object","key"}],"truncated"}.
  Json changes = nullptr;
};

// Parses and runs one command on the App.
[[nodiscard]] AgentCommandOutcome run_command_with_changes(App& app, std::string_view command, const Json& args);
// Checks the command and works out what it would change, leaving the App as it was:
// {"id","would","why",...}.
[[nodiscard]] Json run_command_for_agent(App& app, std::string_view command, const Json& args);

// True when the outcome did not change and its reply says nothing needed to change.
[[nodiscard]] bool reply_means_unchanged(const AgentCommandOutcome& outcome);
// {"id","changed","why"[,"noop"][,"refused"][,"touched"]}.
[[nodiscard]] Json command_receipt_json(const AgentCommandOutcome& outcome);

// One {"id","summary","needs","since","args"} per command of the registry, in registry order.
[[nodiscard]] Json command_schema_json();
// Whether a batch may run the command.
[[nodiscard]] bool is_batch_command(std::string_view command);

// Output capture of read commands and the details a command leaves for its caller.
void begin_output_capture();
[[nodiscard]] std::vector<Json> take_output_capture();
void clear_result_details();
[[nodiscard]] Json take_result_details();
// The design-unit view of a command's result, for the commands that have one.
[[nodiscard]] std::optional<Json> command_units_view(const App& app, std::string_view command);
// The design-unit view of the active object.
[[nodiscard]] std::optional<Json> design_units_view(const App& app);

}  // namespace lt::app
