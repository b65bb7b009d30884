#include <fcntl.h>
#include <unicode/uchar.h>

#include <cerrno>
#include <system_error>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/persistence/autosave.hpp"
#include "lt/app/persistence/stored_io.hpp"
#include "lt/units/json_fingerprint.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/system_error.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

bool kept_in_safe_name(char32_t c) {
  if (c == U' ' || c == U'-') return true;
  const auto code = static_cast<UChar32>(c);
  return u_hasBinaryProperty(code, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(code) & U_GC_N_MASK) != 0;
}

std::uint64_t unix_seconds(WallTime now) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

std::string hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 15U]);
    value >>= 4U;
  } while (value != 0);
  return text;
}

std::string snapshot_info_text(const AutosaveRequest& request, const std::string& session, WallTime now) {
  Json info = Json::object();
  // compact_json_text replaces bytes that are not UTF-8 with U+FFFD.
  info["original_path"] =
      request.project_path && *request.project_path ? Json((*request.project_path)->string()) : Json(nullptr);
  info["saved_unix"] = unix_seconds(now);
  info["name"] = std::string(request.project_name);
  info["session"] = session;
  return compact_json_text(info);
}

Result<void> write_info(const fs::path& info_path, std::string_view text) {
  const fs::path temp = info_path.parent_path() / ("." + info_path.filename().string() + ".tmp");
  const auto fail = [&](int code) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure("autosave: " + platform::system_error_text(code));
  };
  const int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (raw < 0) return fail(errno);
  platform::UniqueFd fd(raw);
  if (auto written = platform::write_all(fd.get(), text); !written) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure("autosave: " + written.error());
  }
  if (::fsync(fd.get()) != 0) return fail(errno);
  fd.reset();
  if (::rename(temp.c_str(), info_path.c_str()) != 0) return fail(errno);
  return {};
}

void take_session_lock(AutosaveState& state, const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  auto locked = platform::try_lock_file(folder / ("autosave-" + state.session_id + ".lock"));
  if (locked && std::holds_alternative<platform::FileLock>(*locked)) {
    state.lock.emplace(std::move(std::get<platform::FileLock>(*locked)));
  }
}

AutosaveOutcome failed(AutosaveState& state, SteadyTime now, std::string why) {
  state.checked_position.reset();
  state.next_due = now + state.interval;
  return {AutosaveOutcome::Kind::Failed, std::move(why), {}};
}

}  // namespace

std::string make_session_id(int process_id, WallTime now) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::uint64_t low = ms < 0 ? 0 : static_cast<std::uint64_t>(ms) & 0xffffffffU;
  return hex(static_cast<std::uint32_t>(process_id)) + hex(low);
}

bool is_session_id(std::string_view text) {
  if (text.empty() || text.size() > 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

AutosaveState new_autosave_state() {
  AutosaveState state;
  state.session_id = make_session_id(platform::current_process_id(), std::chrono::system_clock::now());
  return state;
}

std::string safe_project_name(std::string_view name) {
  std::string kept;
  for (size_t i = 0; i < name.size();) {
    const size_t start = i;
    const char32_t c = next_code_point(name, i);
    if (kept_in_safe_name(c)) kept.append(name.substr(start, i - start));
  }
  std::string trimmed(trim_unicode_space(kept));
  return trimmed.empty() ? "Untitled" : trimmed;
}

void forget_autosave_progress(AutosaveState& state) {
  state.fingerprint.reset();
  state.last_check.reset();
  state.checked_position.reset();
}

void release_session_lock(AutosaveState& state, const fs::path& folder) {
  if (!state.lock) return;
  state.lock.reset();  // closing the descriptor drops the flock
  std::error_code ignored;
  fs::remove(folder / ("autosave-" + state.session_id + ".lock"), ignored);
}

void clear_session_snapshots(AutosaveState& state, const fs::path& folder) {
  state.fingerprint.reset();
  state.last_check.reset();
  delete_session_files(folder, state.session_id);
  release_session_lock(state, folder);
}

AutosaveOutcome write_autosave_snapshot(AutosaveState& state, const fs::path& folder, SteadyTime now,
                                        const AutosaveRequest& request) {
  using Kind = AutosaveOutcome::Kind;
  state.next_due.reset();
  if (request.document == nullptr || !request.unsaved) {
    if (!state.fingerprint) return {Kind::Skipped, {}, {}};
    clear_session_snapshots(state, folder);
    return {Kind::Cleared, {}, {}};
  }
  const bool position_checked = state.checked_position && *state.checked_position == request.history_position;
  if (request.busy) {
    if (!position_checked) state.next_due = now + kAutosaveBusyRetry;
    return {Kind::Skipped, {}, {}};
  }
  if (state.last_check && now >= *state.last_check && now - *state.last_check < state.interval) {
    if (!position_checked) state.next_due = *state.last_check + state.interval;
    return {Kind::Skipped, {}, {}};
  }
  std::string fingerprint = json_fingerprint(*request.document);
  state.last_check = now;
  state.checked_position = request.history_position;
  if (state.fingerprint == fingerprint) return {Kind::Skipped, {}, {}};

  if (!state.lock) take_session_lock(state, folder);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return failed(state, now, "autosave: " + error.message());

  const std::string base = "autosave-" + safe_project_name(request.project_name) + "-" + state.session_id;
  const fs::path snapshot = folder / (base + ".kelverproj");
  const fs::path info = folder / (base + ".json");
  if (auto written = write_scene_file_safely(snapshot, *request.document); !written) {
    return failed(state, now, written.error());
  }
  if (auto written = write_info(info, snapshot_info_text(request, state.session_id, std::chrono::system_clock::now()));
      !written) {
    return failed(state, now, written.error());
  }
  for (const fs::path& file : list_session_files(folder, state.session_id)) {
    if (file == snapshot || file == info) continue;
    fs::remove(file, error);
  }
  state.fingerprint = std::move(fingerprint);
  return {Kind::Written, {}, snapshot};
}

}  // namespace lt::app
