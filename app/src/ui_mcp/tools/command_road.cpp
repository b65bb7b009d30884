#include "lt/app/ui_mcp/tools/command_road.hpp"

#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/named_runs.hpp"

namespace lt::app {

AgentCommandOutcome run_command_with_changes(App& app, std::string_view command, const Json& args) {
  AgentCommandOutcome outcome;
  outcome.result = run_named_command(app, command, args, CommandOrigin::agent);
  return outcome;
}

// A dry run never executes: commands may reach outside the document (files, sends, exports), and a
// check that ran them and rolled the document back would still leave those behind.
Json run_command_for_agent(const App& app, std::string_view command, const Json& args) {
  const Json checked = check_command_json(app, command, args);
  Json answer = Json::object();
  answer["id"] = std::string(command);
  const Json* can = find_member(checked, "can");
  answer["would"] = can && *can == true;
  const Json* why = find_member(checked, "why");
  answer["why"] = why ? *why : Json("");
  return answer;
}

// Batches arrive with their own subsystem; until then no command is offered to one.
bool is_batch_command(std::string_view /*command*/) { return false; }

std::optional<Json> command_units_view(const App& /*app*/, std::string_view /*command*/) { return std::nullopt; }

std::optional<Json> design_units_view(const App& /*app*/) { return std::nullopt; }

}  // namespace lt::app
