#pragma once
// The export commands as arms of the command road: each takes the App and the parsed command, writes the
// reply and says whether it changed anything. The arm table names them by kind.
#include "lt/app/ui_command/command_arms.hpp"

namespace lt::app {

bool run_export_set_arm(App& app, Command& command, const ArmFrame& frame);
bool run_export_plan_arm(App& app, Command& command, const ArmFrame& frame);
bool run_export_run_arm(App& app, Command& command, const ArmFrame& frame);
bool run_export_status_arm(App& app, Command& command, const ArmFrame& frame);
bool run_export_resume_arm(App& app, Command& command, const ArmFrame& frame);
bool run_export_stop_arm(App& app, Command& command, const ArmFrame& frame);

}  // namespace lt::app
