#pragma once
// The editor never throws unsaved work away: before another project replaces one with unsaved changes it
// is kept in the recovered folder; while the editor runs, autosave snapshots are written there whenever
// it is not busy; snapshots left behind by an editor that did not close are offered for recovery.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lt/app/persistence/autosave.hpp"
#include "lt/app/ui_app/app.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

// Writes the unsaved project as "<name>-<seconds>.kelverproj" into the recovered folder. Nothing is kept
// (none) without a document or unsaved changes. The App is not changed.
[[nodiscard]] Result<std::optional<std::filesystem::path>> keep_unsaved_project(const App& app);
// The kept file's name in `folder` for the time given: the first of "<name>-<s>", "<name>-<s>-2", ... free.
[[nodiscard]] std::filesystem::path kept_project_path(const std::filesystem::path& folder, std::string_view name,
                                                      WallTime now);

// True while the user is in the middle of something an autosave must not interrupt.
[[nodiscard]] bool app_is_busy(const App& app);
AutosaveOutcome autosave_tick(App& app, const std::filesystem::path& folder, SteadyTime now);

// Opens a left-over snapshot as the current project (kept first unless `skip_keep`); writes `reply`.
bool recover_unsaved_snapshot(App& app, const std::filesystem::path& folder, std::string_view file_name,
                              bool skip_keep);
// Drops the pending "Recover unsaved work?" decisions about the snapshot.
void forget_recovery_prompt(App& app, const std::filesystem::path& snapshot);
// Queues the start-up decision for the newest left-over snapshot after pruning the folder.
void offer_recovery_at_start(App& app, const std::filesystem::path& folder);

// The project.recovery command: "list", "recover" or "discard". Gives whether the project changed;
// writes `reply`, and the listing into `extra` for "list".
bool run_project_recovery(App& app, const std::filesystem::path& folder, std::string_view action,
                          const std::optional<std::string>& name, bool force, Json& extra);

// Closing the editor: the session's snapshots are deleted only when no unsaved work would be lost with
// them; the lock is released either way, so unsaved work is offered at the next start.
void end_autosave_session(App& app, const std::filesystem::path& folder);

}  // namespace lt::app
