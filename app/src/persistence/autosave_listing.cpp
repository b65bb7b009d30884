#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "lt/app/persistence/autosave.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "autosave-";
constexpr std::string_view kSnapshotExtension = ".kelverproj";
constexpr std::string_view kAsidePrefix = "discarded-";
constexpr std::int64_t kAsideKeptSeconds = 30 * 86'400;
constexpr std::int64_t kLockKeptSeconds = 86'400;

// The file name as UTF-8 text; none for names that are not.
std::optional<std::string> utf8_name(const fs::path& path) {
  std::string name = path.filename().string();
  if (!platform::is_valid_utf8(name)) return std::nullopt;
  return name;
}

std::vector<fs::path> folder_entries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return entries;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    entries.push_back(it->path());
  }
  return entries;
}

std::int64_t seconds_since_epoch(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::optional<std::int64_t> modified_seconds(const fs::path& path) {
  std::error_code error;
  const auto time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return seconds_since_epoch(time);
}

fs::path info_path_of(const fs::path& snapshot) {
  fs::path info = snapshot;
  return info.replace_extension("json");
}

std::optional<Json> read_info(const fs::path& snapshot) {
  auto text = platform::read_utf8_file(info_path_of(snapshot));
  if (!text) return std::nullopt;
  auto value = parse_json(*text);
  if (!value) return std::nullopt;
  return std::move(*value);
}

std::optional<std::uint64_t> non_negative_integer(const Json& info, std::string_view name) {
  const Json* found = find_member(info, name);
  if (found == nullptr) return std::nullopt;
  if (found->is_number_unsigned()) return found->get<std::uint64_t>();
  if (found->is_number_integer() && found->get<std::int64_t>() >= 0) return found->get<std::uint64_t>();
  return std::nullopt;
}

std::optional<std::string> text_member(const std::optional<Json>& info, std::string_view name) {
  const Json* found = info ? find_member(*info, name) : nullptr;
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void rename_aside(const fs::path& file) {
  const auto name = utf8_name(file);
  if (!name) return;
  std::error_code ignored;
  fs::rename(file, file.parent_path() / (std::string(kAsidePrefix) + *name), ignored);
}

}  // namespace

bool is_autosave_file_of(std::string_view snapshot_ending, std::string_view info_ending, const fs::path& path) {
  const auto name = utf8_name(path);
  if (!name || name->size() < kPrefix.size() || !name->starts_with(kPrefix)) return false;
  return name->ends_with(snapshot_ending) || name->ends_with(info_ending);
}

std::vector<fs::path> list_session_files(const fs::path& folder, std::string_view session_id) {
  const std::string snapshot_ending = "-" + std::string(session_id) + std::string(kSnapshotExtension);
  const std::string info_ending = "-" + std::string(session_id) + ".json";
  std::vector<fs::path> files;
  for (fs::path& entry : folder_entries(folder)) {
    if (is_autosave_file_of(snapshot_ending, info_ending, entry)) files.push_back(std::move(entry));
  }
  return files;
}

void delete_session_files(const fs::path& folder, std::string_view session_id) {
  std::error_code ignored;
  for (const fs::path& file : list_session_files(folder, session_id)) fs::remove(file, ignored);
}

bool session_is_live(const fs::path& folder, std::string_view session_id) {
  // The id names a file: only our own hex form may do that, never a path piece from a stored file.
  if (!is_session_id(session_id)) return false;
  const fs::path lock = folder / ("autosave-" + std::string(session_id) + ".lock");
  const int raw = ::open(lock.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (raw < 0) return false;
  platform::UniqueFd fd(raw);
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
    (void)::flock(fd.get(), LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

std::string session_from_file_name(const fs::path& path) {
  const std::string stem = path.stem().string();
  if (!platform::is_valid_utf8(stem)) return {};
  const auto hyphen = stem.rfind('-');
  return hyphen == std::string::npos ? std::string() : stem.substr(hyphen + 1);
}

std::vector<RecoverableSnapshot> list_autosave_snapshots(const fs::path& folder, std::string_view own_session_id) {
  const std::string own_ending = "-" + std::string(own_session_id) + std::string(kSnapshotExtension);
  std::vector<RecoverableSnapshot> found;
  for (fs::path& entry : folder_entries(folder)) {
    const auto name = utf8_name(entry);
    if (!name || name->size() < kPrefix.size() || !name->starts_with(kPrefix)) continue;
    if (!name->ends_with(kSnapshotExtension) || name->ends_with(own_ending)) continue;
    const auto info = read_info(entry);
    RecoverableSnapshot snapshot;
    if (auto saved = info ? non_negative_integer(*info, "saved_unix") : std::nullopt) {
      snapshot.saved_unix = *saved;
    } else {
      snapshot.saved_unix = static_cast<std::uint64_t>(std::max<std::int64_t>(0, modified_seconds(entry).value_or(0)));
    }
    snapshot.original_path = text_member(info, "original_path");
    snapshot.name = text_member(info, "name").value_or("Untitled");
    snapshot.session_id = text_member(info, "session").value_or(session_from_file_name(entry));
    if (session_is_live(folder, snapshot.session_id)) continue;
    snapshot.path = std::move(entry);
    found.push_back(std::move(snapshot));
  }
  std::sort(found.begin(), found.end(), [](const RecoverableSnapshot& a, const RecoverableSnapshot& b) {
    if (a.saved_unix != b.saved_unix) return a.saved_unix > b.saved_unix;
    return a.path.compare(b.path) > 0;
  });
  return found;
}

std::size_t prune_recovered_folder(const fs::path& folder, WallTime now) {
  const std::int64_t now_seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  std::size_t deleted = 0;
  for (const fs::path& entry : folder_entries(folder)) {
    const auto name = utf8_name(entry);
    const auto modified = modified_seconds(entry);
    if (!name || !modified) continue;
    const std::int64_t age = std::max<std::int64_t>(0, now_seconds - *modified);
    bool remove = false;
    if (name->starts_with(kAsidePrefix)) {
      remove = age > kAsideKeptSeconds;
    } else if (name->starts_with(kPrefix) && name->ends_with(".lock") && age > kLockKeptSeconds) {
      const std::string session = name->substr(kPrefix.size(), name->size() - kPrefix.size() - 5);
      remove = is_session_id(session) && !session_is_live(folder, session);
    }
    std::error_code error;
    if (remove && fs::remove(entry, error)) ++deleted;
  }
  return deleted;
}

Result<Json> read_snapshot_document(const fs::path& snapshot) {
  auto text = platform::read_utf8_file(snapshot);
  if (!text) return failure(snapshot.string() + ": " + text.error());
  auto value = parse_json(*text);
  if (!value) return failure("not JSON: " + value.error());
  return std::move(*value);
}

void remove_snapshot(const fs::path& snapshot) {
  std::error_code ignored;
  fs::remove(snapshot, ignored);
  fs::remove(info_path_of(snapshot), ignored);
}

void set_aside_snapshot(const fs::path& snapshot) {
  rename_aside(snapshot);
  rename_aside(info_path_of(snapshot));
}

Json snapshot_to_json(const RecoverableSnapshot& snapshot) {
  Json out = Json::object();
  out["file"] = snapshot.path.filename().string();
  out["name"] = snapshot.name;
  out["original_path"] = snapshot.original_path ? Json(*snapshot.original_path) : Json(nullptr);
  out["saved_unix"] = snapshot.saved_unix;
  return out;
}

}  // namespace lt::app
