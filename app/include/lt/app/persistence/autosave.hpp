#pragma once
// Autosave snapshots of unsaved work in the recovered folder, and what is left behind for recovery.
//
// Every running editor is a session with its own id (process id and start time, lower-case hex). Its
// snapshot is "autosave-<safe name>-<session>.kelverproj" with an info file of the same stem ending
// ".json"; "autosave-<session>.lock" is held with flock while the session is alive, so the snapshots of
// a session that ended without closing read as left behind. A session id read from a file is accepted
// only in that hex form before it names a lock file. UI thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/platform/file_lock.hpp"
#include "lt/units/json.hpp"
#include "lt/units/result.hpp"

namespace lt::app {

using SteadyTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

inline constexpr std::chrono::seconds kAutosaveInterval{60};
inline constexpr std::chrono::seconds kAutosaveBusyRetry{10};

struct AutosaveState {
  std::string session_id;
  std::optional<platform::FileLock> lock;
  std::optional<std::string> fingerprint;  // of the document last written
  std::optional<SteadyTime> last_check;
  std::optional<std::int64_t> checked_position;
  std::chrono::steady_clock::duration interval = kAutosaveInterval;
  std::optional<SteadyTime> next_due;  // when the idle loop should look again
};

struct AutosaveOutcome {
  enum class Kind { Skipped, Cleared, Failed, Written };
  Kind kind = Kind::Skipped;
  std::string error;           // Failed
  std::filesystem::path path;  // Written
};

struct AutosaveRequest {
  const Json* document = nullptr;  // none: no project open
  bool unsaved = false;
  bool busy = false;
  std::string_view project_name;
  const std::optional<std::filesystem::path>* project_path = nullptr;
  std::int64_t history_position = -1;  // serial of the current undo snapshot
};

struct RecoverableSnapshot {
  std::filesystem::path path;
  std::string name;
  std::string session_id;
  std::optional<std::string> original_path;
  std::uint64_t saved_unix = 0;
};

// "<pid hex><low 32 bits of the wall-clock milliseconds, hex>".
[[nodiscard]] std::string make_session_id(int process_id, WallTime now);
[[nodiscard]] bool is_session_id(std::string_view text);
[[nodiscard]] AutosaveState new_autosave_state();

// Letters, digits (any script), spaces and hyphens of the name, trimmed; "Untitled" when nothing is left.
[[nodiscard]] std::string safe_project_name(std::string_view name);

[[nodiscard]] AutosaveOutcome write_autosave_snapshot(AutosaveState& state, const std::filesystem::path& folder,
                                                      SteadyTime now, const AutosaveRequest& request);
// Forgets the written snapshot, deletes this session's files and releases the lock (closing the editor).
void clear_session_snapshots(AutosaveState& state, const std::filesystem::path& folder);
void release_session_lock(AutosaveState& state, const std::filesystem::path& folder);
// Forgets what was written and checked, so the next step writes again (after a recovery).
void forget_autosave_progress(AutosaveState& state);

[[nodiscard]] std::vector<std::filesystem::path> list_session_files(const std::filesystem::path& folder,
                                                                    std::string_view session_id);
void delete_session_files(const std::filesystem::path& folder, std::string_view session_id);
[[nodiscard]] bool session_is_live(const std::filesystem::path& folder, std::string_view session_id);
[[nodiscard]] std::string session_from_file_name(const std::filesystem::path& path);
[[nodiscard]] bool is_autosave_file_of(std::string_view snapshot_ending, std::string_view info_ending,
                                       const std::filesystem::path& path);

// Snapshots of sessions that are not alive, newest first, leaving out the caller's own session.
[[nodiscard]] std::vector<RecoverableSnapshot> list_autosave_snapshots(const std::filesystem::path& folder,
                                                                       std::string_view own_session_id);
// Deletes set-aside files older than 30 days and dead sessions' lock files older than a day.
std::size_t prune_recovered_folder(const std::filesystem::path& folder, WallTime now);

[[nodiscard]] Result<Json> read_snapshot_document(const std::filesystem::path& snapshot);
void remove_snapshot(const std::filesystem::path& snapshot);
void set_aside_snapshot(const std::filesystem::path& snapshot);
[[nodiscard]] Json snapshot_to_json(const RecoverableSnapshot& snapshot);

}  // namespace lt::app
