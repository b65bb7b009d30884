#pragma once
// Export jobs: queued from the App's settings and context into two sidecars, run by a job thread that
// starts `lumatrope-host --export-worker` and polls its status record, resumed from the sidecars, and
// ended on the UI thread when the job thread has stored its outcome. The command arms of export.set,
// export.plan, export.run, export.status, export.resume and export.stop call the handlers here.
#include <atomic>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "lt/app/export/export_run.hpp"
#include "lt/app/export/export_state.hpp"

namespace lt::app {

struct App;

inline constexpr std::string_view kSettingsRefused =
    "export.set was refused; apply valid export settings before exporting again";

// --- the App's export state -------------------------------------------------------------------------
// Context, default name and folder and the document fingerprint from the current composition.
void refresh_export_context(App& app);
// True when quitting may go on; false while a job runs (the export-running decision is then pending).
[[nodiscard]] bool confirm_quit_while_exporting(App& app);
// True when the window may close now.
[[nodiscard]] bool request_window_close(App& app);
inline constexpr std::string_view kExportRunningKind = "export-running";

// --- queueing, resuming, ending -----------------------------------------------------------------------
[[nodiscard]] Result<void> queue_export_job(App& app);
[[nodiscard]] Result<void> resume_export_job(App& app, const std::filesystem::path& job);
// Takes the job thread's outcome, when there is one, and ends the job; the outcome's sentence or none.
[[nodiscard]] std::optional<ExportOutcome> poll_export_job(App& app);

// --- command arms: the reply goes to app.reply; the answer says whether state changed ---------------
bool handle_export_set(App& app, const Json& settings);
bool handle_export_plan(App& app);
bool handle_export_run(App& app);
// `allowed` limits the job path to those folders (an agent's); empty allows every folder.
bool handle_export_status(App& app, const std::filesystem::path& job,
                          std::span<const std::filesystem::path> allowed = {});
bool handle_export_resume(App& app, const std::filesystem::path& job,
                          std::span<const std::filesystem::path> allowed = {});
bool handle_export_stop(App& app);
// The plan of the App's settings, or the refused-settings sentence while that flag is up.
[[nodiscard]] Result<ExportPlan> plan_export_checked(const ExportPanelState& panel);

// A status record path the status and resume commands accept: a regular file (no link) named
// ".*.lumatrope-export.json" with its source sidecar beside it, inside an allowed folder.
[[nodiscard]] Result<std::filesystem::path> checked_job_path(const std::filesystem::path& job,
                                                             std::span<const std::filesystem::path> allowed);

// --- the job thread and the worker ---------------------------------------------------------------------
void spawn_export_job_thread(const std::filesystem::path& status, const std::filesystem::path& source,
                             std::shared_ptr<ExportJobProgress> progress, std::shared_ptr<std::atomic<bool>> cancel);
void run_export_worker_process(const std::filesystem::path& status, const std::filesystem::path& source,
                               const std::shared_ptr<ExportJobProgress>& progress,
                               const std::shared_ptr<std::atomic<bool>>& cancel);
void finish_export_job(ExportJobProgress& progress, const std::filesystem::path& status,
                       const std::filesystem::path& source, const ExportOutcome& outcome);
// The worker mode: reads the sidecars, runs the export and writes the final status record.
[[nodiscard]] Result<void> run_export_from_source(const std::filesystem::path& status,
                                                  const std::filesystem::path& source);
// The program the job thread starts; this executable unless set (tests point it at lumatrope-host).
void set_export_worker_program(std::filesystem::path program);

// A resumed job keeps its recorded output name: the sequence folder's or the file's stem.
void keep_recorded_output_name(ExportSettings& settings, const std::optional<std::string>& file);

}  // namespace lt::app
