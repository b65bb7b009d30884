#include "lt/app/ui_app/unsaved_work.hpp"

#include <fmt/format.h>

#include <iostream>
#include <system_error>

#include "lt/app/persistence/preferences_store.hpp"
#include "lt/app/persistence/stored_io.hpp"
#include "lt/app/ui_app/app_status.hpp"
#include "lt/app/ui_app/project_opening.hpp"
#include "lt/engine/history/edit_history.hpp"
#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace fs = std::filesystem;

// What the autosave step is handed about the App.
AutosaveRequest autosave_request(const App& app);

namespace {

constexpr std::string_view kRecoverKind = "recover";

std::int64_t unix_seconds(WallTime now) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return seconds < 0 ? 0 : seconds;
}

bool exists_no_follow(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::string display_name_of(const RecoverableSnapshot& snapshot) {
  if (snapshot.original_path) {
    const std::string file = fs::path(*snapshot.original_path).filename().string();
    if (platform::is_valid_utf8(file)) return file;
  }
  return snapshot.name;
}

bool typing(const App& app) { return app.field_kind != kNoField || app.param_edit.has_value(); }

}  // namespace

fs::path kept_project_path(const fs::path& folder, std::string_view name, WallTime now) {
  const std::string base = fmt::format("{}-{}", safe_project_name(name), unix_seconds(now));
  fs::path candidate = folder / (base + ".kelverproj");
  for (std::uint64_t counter = 2; exists_no_follow(candidate); ++counter) {
    candidate = folder / fmt::format("{}-{}.kelverproj", base, counter);
  }
  return candidate;
}

Result<std::optional<fs::path>> keep_unsaved_project(const App& app) {
  if (!app.document || !app.unsaved_changes) return std::optional<fs::path>();
  const auto folder = recovered_folder();
  if (!folder) return failure("no place to keep the unsaved project; not discarded");
  std::error_code error;
  fs::create_directories(*folder, error);
  if (error) return failure(fmt::format("cannot keep the unsaved project ({}); not discarded", error.message()));
  const fs::path path = kept_project_path(*folder, app.project_name, std::chrono::system_clock::now());
  if (auto written = write_scene_file_safely(path, *app.document); !written) {
    return failure(fmt::format("cannot keep the unsaved project ({}); not discarded", written.error()));
  }
  return std::optional<fs::path>(path);
}

bool app_is_busy(const App& app) {
  const bool searching = !app.bs_query.empty() || !app.project_search.empty();
  const bool idle =
      !app.playing && !typing(app) && !searching && !app.popup && !app.edit_transaction && !app.interaction_in_progress;
  return !idle || app.param_drag;
}

AutosaveRequest autosave_request(const App& app) {
  AutosaveRequest request;
  request.document = app.document ? &*app.document : nullptr;
  request.unsaved = app.unsaved_changes;
  request.busy = app_is_busy(app);
  request.project_name = app.project_name;
  request.project_path = &app.project_path;
  request.history_position = engine::current_snapshot_serial(app.history);
  return request;
}

AutosaveOutcome autosave_tick(App& app, const fs::path& folder, SteadyTime now) {
  const AutosaveRequest request = autosave_request(app);
  AutosaveOutcome outcome = write_autosave_snapshot(app.autosave, folder, now, request);
  if (outcome.kind == AutosaveOutcome::Kind::Failed) std::cerr << "autosave failed: " << outcome.error << "\n";
  return outcome;
}

bool recover_unsaved_snapshot(App& app, const fs::path& folder, std::string_view file_name, bool skip_keep) {
  const auto snapshots = list_autosave_snapshots(folder, app.autosave.session_id);
  const auto found = std::find_if(snapshots.begin(), snapshots.end(),
                                  [&](const RecoverableSnapshot& s) { return s.path.filename() == file_name; });
  if (found == snapshots.end()) {
    app.reply = "the recovered work is no longer there";
    return false;
  }
  if (!skip_keep && app.unsaved_changes) {
    if (auto kept = keep_unsaved_project(app); !kept) {
      app.reply = kept.error();
      return false;
    }
  }
  auto value = read_snapshot_document(found->path);
  Result<App> opened = value ? open_scene_as_app(app.ui_font_bytes, std::move(*value), std::nullopt)
                             : Result<App>(failure(value.error()));
  if (!opened) {
    app.reply = fmt::format("could not recover: {}; the snapshot was kept", opened.error());
    return false;
  }
  std::optional<fs::path> original;
  if (found->original_path) original = fs::path(*found->original_path);
  opened->project_path = original;
  move_project_into(app, std::move(*opened));
  app.unsaved_changes = true;
  app.saved_serial.reset();
  forget_autosave_progress(app.autosave);
  // The recovered work is on disk at every moment: the old snapshot goes only once the new one is written.
  const AutosaveOutcome written = autosave_tick(app, folder, std::chrono::steady_clock::now());
  if (written.kind == AutosaveOutcome::Kind::Written) remove_snapshot(found->path);
  app.reply = "recovered unsaved work";
  return true;
}

void forget_recovery_prompt(App& app, const fs::path& snapshot) {
  const auto about = [&](const Popup& popup) { return popup.kind == kRecoverKind && popup.subject == snapshot; };
  std::erase_if(app.popup_queue, about);
  if (app.popup && about(*app.popup)) {
    app.popup.reset();
    if (!app.popup_queue.empty()) {
      app.popup = std::move(app.popup_queue.front());
      app.popup_queue.pop_front();
    }
  }
}

void offer_recovery_at_start(App& app, const fs::path& folder) {
  (void)prune_recovered_folder(folder, std::chrono::system_clock::now());
  const auto snapshots = list_autosave_snapshots(folder, app.autosave.session_id);
  if (snapshots.empty()) return;
  app.popup_queue.push_back(Popup{std::string(kRecoverKind), "Recover unsaved work?", snapshots.front().path});
}

bool run_project_recovery(App& app, const fs::path& folder, std::string_view action,
                          const std::optional<std::string>& name, bool force, Json& extra) {
  if (action == "list") {
    const auto snapshots = list_autosave_snapshots(folder, app.autosave.session_id);
    Json leftovers = Json::array();
    for (const RecoverableSnapshot& snapshot : snapshots) leftovers.push_back(snapshot_to_json(snapshot));
    extra = Json::object();
    extra["count"] = snapshots.size();
    extra["leftovers"] = std::move(leftovers);
    app.reply = snapshots.empty()
                    ? "no unsaved work left behind (no change to the project)"
                    : fmt::format("{} unsaved snapshot{} left behind, newest first (no change to the project)",
                                  snapshots.size(), snapshots.size() == 1 ? "" : "s");
    return false;
  }
  if (action != "recover" && action != "discard") {
    app.reply = fmt::format("project.recovery action is list, recover or discard, not {}", action);
    return false;
  }
  const auto snapshots = list_autosave_snapshots(folder, app.autosave.session_id);
  const RecoverableSnapshot* chosen = nullptr;
  if (name) {
    for (const RecoverableSnapshot& snapshot : snapshots) {
      if (snapshot.path.filename() == *name) chosen = &snapshot;
    }
    if (chosen == nullptr) {
      app.reply = fmt::format("no unsaved snapshot named {} - project.recovery list shows what is there", *name);
      return false;
    }
  } else if (!snapshots.empty()) {
    chosen = &snapshots.front();
  } else {
    app.reply = "there is no unsaved work to recover or discard";
    return false;
  }
  const std::string display = display_name_of(*chosen);
  if (action == "discard") {
    set_aside_snapshot(chosen->path);
    forget_recovery_prompt(app, chosen->path);
    app.reply =
        fmt::format("set aside the unsaved snapshot of {} (kept in the recovered folder as discarded-)", display);
    return true;
  }
  if (!force && (app.unsaved_changes || typing(app))) {
    app.reply = "the open project has unsaved changes - save it, or pass force: true to discard them";
    return false;
  }
  auto kept = keep_unsaved_project(app);
  if (!kept) {
    app.reply = kept.error();
    return false;
  }
  const fs::path snapshot_path = chosen->path;
  const bool has_original = chosen->original_path.has_value();
  if (!recover_unsaved_snapshot(app, folder, snapshot_path.filename().string(), true)) return false;
  forget_recovery_prompt(app, snapshot_path);
  app.reply = fmt::format(
      "recovered {} - it is unsaved{}{}", display,
      has_original ? " (Save writes it back to its original path)" : " (Save asks where to put it)",
      *kept ? fmt::format("; the unsaved project it replaced was kept at {}", (*kept)->string()) : std::string());
  return true;
}

void end_autosave_session(App& app, const fs::path& folder) {
  flush_preferences(app.prefs);
  if (app.document && app.unsaved_changes) {
    // The latest state goes to disk first, whatever the interval, so nothing since the last snapshot is lost.
    AutosaveRequest request = autosave_request(app);
    request.busy = false;
    app.autosave.last_check.reset();
    const AutosaveOutcome outcome =
        write_autosave_snapshot(app.autosave, folder, std::chrono::steady_clock::now(), request);
    if (outcome.kind == AutosaveOutcome::Kind::Failed) std::cerr << "autosave failed: " << outcome.error << "\n";
    release_session_lock(app.autosave, folder);
    return;
  }
  clear_session_snapshots(app.autosave, folder);
}

}  // namespace lt::app
