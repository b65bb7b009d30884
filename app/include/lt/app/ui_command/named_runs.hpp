#pragma once
// Running a command by its dotted id with JSON arguments: the road of agents, the developer console, the
// UI driver, scene documents and command arms that run other commands.
//
// Around run_command it adds, in order: the update pause; the id preflight (a refusal, rewritten
// arguments or a fan-out over targets); the conversion of time values to frames; the selection of the
// objects named by `id` or `ids`; the parse; the refusal of members the command does not take; the run
// with the ids it touched; the command log. object.new and object.path run as one undo step with their
// style (the creation run). No other named run opens an edit transaction.
//
// `force` on app.quit, edit.new, edit.open and project.recovery discards unsaved work, so it is honoured
// only from the person at the editor: an agent's `force` is dropped before the command is parsed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

[[nodiscard]] CommandResult run_named_command(App& app, std::string_view id, const Json& args,
                                              CommandOrigin origin = CommandOrigin::person);

// A typed line "<id> [<JSON arguments>]" (the console's form): the id, then optional JSON; then
// run_named_command. A line whose arguments are not JSON refuses without running anything.
[[nodiscard]] CommandResult run_command_line(App& app, std::string_view line, CommandOrigin origin);

// "cmd <id> <compact arguments>" when the arguments are a non-empty object, else "cmd <id>".
[[nodiscard]] std::string command_label(std::string_view id, const Json& args);

// One run per target id inside one edit transaction (`ids` removed, `id` set to the target); committed when
// any run changed something, else rolled back. Replies joined with "; ", touched ids gathered.
[[nodiscard]] CommandResult run_for_each_target(App& app, std::string_view id, const Json& args,
                                                const std::vector<std::string>& targets, CommandOrigin origin);

// Appends {"path", "from", "to"} for each difference of two JSON values, until `changes` holds `limit`
// entries. Numbers differ in form (1 and 1.0); a missing member or element counts as null.
void json_changes(const std::string& path, const Json& before, const Json& after, std::size_t limit,
                  std::vector<Json>& changes);

}  // namespace lt::app
