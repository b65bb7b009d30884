#pragma once
// The arms of the dispatcher: one per command kind that the editor can run, looked up by kind with one
// indexed jump. An arm may check its members at parse time (so a bad member refuses before preconditions
// and dry runs see it), and runs against the App: it writes one reply line and says whether it changed
// anything. An arm that edits the document records its own undo step (apply_scene_edit, or
// commit_document_change after an in-place edit).
//
// A kind without an arm answers "no such command: {}" when dispatched.
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"

namespace lt::app {

// Values the frame computes once for the keyframe arms.
struct ArmFrame {
  double object_frame_offset = 0;  // add to a comp frame to get the active object's own frame
  double item_start = 0;           // the active timeline item's first frame
};

using ArmMemberCheck = std::optional<std::string> (*)(std::string_view id, const Json& args);
using ArmRun = bool (*)(App& app, Command& command, const ArmFrame& frame);

struct CommandArm {
  CommandKind kind;
  ArmMemberCheck check_members;  // may be null
  ArmRun run;
};

// Null when the kind has no arm yet.
[[nodiscard]] const CommandArm* find_command_arm(CommandKind kind);

}  // namespace lt::app
