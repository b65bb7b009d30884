#pragma once
// Small questions and reports about the editor state that commands, agents and start-up share.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// The trimmed project name, else the project file's stem, else "Untitled".
[[nodiscard]] std::string project_display_name(const App& app);
// "recovered" in the preferences folder: kept projects and autosave snapshots.
[[nodiscard]] std::optional<std::filesystem::path> recovered_folder();
[[nodiscard]] bool several_selected(const App& app);

// Status lines go to standard error when "--mcp" or "--dev" is among the arguments (standard output is
// then a protocol or console channel), else to standard output. Settled once per process.
void settle_status_line_stream(std::span<const std::string> args);
void print_status_line(std::string_view line);

// The ids of the selected objects, the active one first.
[[nodiscard]] std::vector<std::string> selected_object_ids(const App& app);
// {version, selected, kind, params, entries} of the active object; {version, selected false} without one.
[[nodiscard]] Json containers_view_json(const App& app);

}  // namespace lt::app
