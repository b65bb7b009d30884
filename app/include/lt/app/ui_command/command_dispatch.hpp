#pragma once
// The one place where a parsed Command becomes an effect on the App.
//
// dispatch_command runs, in order: the update pause (everything but app.update refused), the property
// name normalisation ("position" -> "center", "rotation" -> "angle") of property.set/get and key.set/
// remove/list, the values computed once for the keyframe arms, then the command's arm. It never clears
// the reply first; run_command does. The arm records its own undo step.
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"

namespace lt::app {

// A restore transaction is open, or the update flow is "restarting" with its step still running.
[[nodiscard]] bool editor_changes_paused(const App& app);

// Gives whether the command changed anything; the reply is in app.reply.
bool dispatch_command(App& app, Command command);

// The way every caller dispatches: dispatch_command, then the one-shot follow-up refresh the workspace
// asked for while it ran (the Deliver panel was shown). Gives dispatch_command's flag unaltered.
bool dispatch_command_then_resync(App& app, Command command);

// The refresh after a command that showed the Deliver panel or moved items between compositions: the
// export settings and the composition stack follow the open composition.
void refresh_composition_context(App& app);

// A key that is exactly "position" or "rotation" after trimming becomes "center" or "angle"; any other
// key stays as given, untrimmed.
[[nodiscard]] std::string_view canonical_property_name(std::string_view key);

}  // namespace lt::app
