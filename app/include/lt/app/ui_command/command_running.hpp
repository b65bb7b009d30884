#pragma once
// The road from a parsed Command to its result: preconditions, the reply buffer, the dispatcher, the
// changed flag and the one-line reply; and what every caller of that road shares: the check-only run of
// dry runs, the channel commands hand JSON values out through, and the receipt agents get.
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// Never fails: a refused precondition is a result whose reply is the sentence. An edit that leaves the
// open scene unreadable is undone (document, history and unsaved flag as before) and reported unchanged.
[[nodiscard]] CommandResult run_command(App& app, Command command);

// The result of a dispatch: a reply of at least 10 bytes beginning "unchanged:" makes it unchanged; a
// changing command that left no reply (blank) and handed nothing out replies "<id> done".
[[nodiscard]] CommandResult settle_command_result(std::string name, std::string reply, bool changed,
                                                  bool emitted_output);

// {"id", "can", "why"}: parses and tests preconditions; runs nothing. "id" is the id as given. An agent's
// check sees what an agent's run would (its `force` does not count).
[[nodiscard]] Json check_command_json(const App& app, std::string_view id, const Json& args,
                                      CommandOrigin origin = CommandOrigin::person);

// `force` on app.quit, edit.new, edit.open and project.recovery throws away the person's unsaved work, so
// it is dropped from an agent's arguments.
void drop_force_unless_person(std::string_view id, Json& args, CommandOrigin origin);

// Hands a value out of a command: into the open capture, else as one compact JSON line on standard output.
void emit_command_output(Json value);
// Opens the capture with an empty list, dropping a list still held.
void start_output_capture();
// Takes the captured values and closes the capture; empty when none was open.
[[nodiscard]] std::vector<Json> take_captured_outputs();
// How many values this thread has emitted; only grows.
[[nodiscard]] std::uint64_t command_output_count();

// Whether an unchanged result was a no-op (as opposed to a refusal).
[[nodiscard]] bool reply_means_unchanged(const CommandResult& result);
// {"id", "changed", "why"[, "noop": true | "refused": true][, "touched"]}.
[[nodiscard]] Json command_receipt_json(const CommandResult& result);

}  // namespace lt::app
