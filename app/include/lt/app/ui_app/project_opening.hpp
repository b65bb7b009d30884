#pragma once
// Opening a project or scene into a freshly built editor state, and starting a new one.
//
// Opening never changes an existing state: the file is read, converted to the editing document, its
// active composition located and read, and a new state is built around it; the caller swaps it in. A
// new project replaces the document of the same state and keeps its view.
#include <filesystem>
#include <optional>
#include <string>

#include "lt/app/ui_app/app.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// The second-to-last part of a scene pointer as a number; 0 when it does not read.
[[nodiscard]] std::uint64_t comp_index_of(std::string_view scene_pointer);

[[nodiscard]] Result<App> open_project_file(std::string ui_font_bytes, const std::filesystem::path& path);
// `project_path` decides whether the report lines are printed.
[[nodiscard]] Result<App> open_scene_as_app(std::string ui_font_bytes, Json value,
                                            std::optional<std::filesystem::path> project_path);

// A fresh untitled project of one composition in the current format; unsaved, one undo snapshot.
void start_new_project(App& app);
// The same, treated as saved: an untouched start-up project never asks to be saved or recovered.
void start_clean_project(App& app);
// Records the only snapshot as the saved point when it equals the document; gives its serial.
std::optional<std::int64_t> mark_history_clean(App& app);

}  // namespace lt::app

namespace lt::app {

// Moves the project of a freshly opened state into a running one: the document, its history and read
// view, the composition and the project identity. The running state keeps its view, preferences and
// autosave session.
void move_project_into(App& app, App&& opened);

}  // namespace lt::app
