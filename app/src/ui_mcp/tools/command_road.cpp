#include "lt/app/ui_mcp/tools/command_road.hpp"

#include "lt/app/ui_command/command_running.hpp"
#include "lt/app/ui_command/named_runs.hpp"

namespace lt::app {

namespace {

std::optional<Json> active_scene(const App& app) {
  if (!app.document) return std::nullopt;
  const Json* scene = json_at_pointer(*app.document, app.scene_path);
  return scene ? std::optional<Json>(*scene) : std::nullopt;
}

}  // namespace

AgentCommandOutcome run_command_with_changes(App& app, std::string_view command, const Json& args) {
  const std::optional<Json> before = active_scene(app);
  const std::string path_before = app.scene_path;
  AgentCommandOutcome outcome;
  outcome.result = run_named_command(app, command, args, CommandOrigin::agent);
  // Only a change within the same composition reads as a list of objects.
  if (outcome.result.changed && before && app.scene_path == path_before) {
    if (const auto after = active_scene(app)) outcome.changes = scene_change_record(*before, *after);
  }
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
