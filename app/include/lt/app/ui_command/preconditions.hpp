#pragma once
// Whether the editor is in a state in which a command can do anything, and if not, the one sentence that
// says what to do first ("select an object first, or pass its id"). Reads the App and the command's own
// arguments; changes nothing. A command that passes may still refuse inside its arm.
#include <optional>
#include <string>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_command/command.hpp"
#include "lt/engine/geometry/path_geometry.hpp"

namespace lt::app {

[[nodiscard]] std::optional<std::string> check_command_preconditions(const Command& command, const App& app);

// The contours of the active object's stored path at the playhead; none when the active object is not a
// path or nothing is selected.
[[nodiscard]] std::optional<std::vector<engine::PathGeometryContour>> selected_path_geometry(const App& app);
// Whether any object of the open composition waits for its template to be applied.
[[nodiscard]] bool any_template_pending(const App& app);

}  // namespace lt::app
