#pragma once
// The modes that belong to start-up itself.
#include "lt/app/host/mode_context.hpp"

namespace lt::app {

// --version-json: the version record as one compact JSON line.
[[nodiscard]] int run_version_json(const ModeContext& context);
// An update framework hook argument: nothing of the editor runs.
[[nodiscard]] int run_update_hook(const ModeContext& context);
// The editor window: no argument, --ui, a project path, or --lumatrope-update-restore.
[[nodiscard]] int run_window_launch(const ModeContext& context);

}  // namespace lt::app
