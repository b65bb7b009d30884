#include "lt/update/connect/bridge_start.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <thread>

#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/private_temp.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/units/json.hpp"

namespace lt::update {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNotPrepared =
    "Lumatrope has not prepared this connection; open Lumatrope once, then reconnect";

bool exists_following(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool is_regular_file_following(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

fs::path running_bridge_folder() {
  const auto program = platform::current_executable_path();
  if (!program || !program->has_parent_path()) return ".";
  return program->parent_path();
}

BridgePlaces running_bridge_places() {
  BridgePlaces places{running_bridge_folder(), std::nullopt};
  if (auto temp = platform::private_temp_folder()) places.temp_folder = *temp;
  return places;
}

Result<fs::path> read_install_record(const fs::path& bridge_folder) {
  const fs::path path = bridge_folder / "install.json";
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return failure(std::string(kNotPrepared));
  if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > kInstallRecordMaxBytes) {
    return failure("install.json beside the connection bridge is not a small regular file");
  }
  auto bytes = platform::read_file_bytes(path);
  if (!bytes) return failure(bytes.error());
  if (bytes->size() > kInstallRecordMaxBytes) {
    return failure("install.json beside the connection bridge is not a small regular file");
  }
  if (!platform::is_valid_utf8(*bytes)) return failure("install.json is not JSON");
  auto record = parse_json(*bytes);
  if (!record) return failure("install.json is not JSON");
  const Json* executable = record->is_object() && record->contains("executable") ? &(*record)["executable"] : nullptr;
  if (executable == nullptr || !executable->is_string() || executable->get_ref<const std::string&>().empty()) {
    return failure("install.json names no executable");
  }
  const fs::path program = executable->get<std::string>();
  if (!program.is_absolute()) return failure("install.json executable must be absolute");
  return program;
}

std::chrono::milliseconds connect_wait_budget(std::optional<std::string_view> text) {
  if (!text) return kDefaultConnectWait;
  std::string_view digits = *text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return kDefaultConnectWait;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return kDefaultConnectWait;
  // Beyond what a duration holds is "wait as long as can be"; nobody waits 292 million years.
  constexpr std::uint64_t kLongest = std::uint64_t{1} << 62;
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(value, kLongest)));
}

bool update_marker_fresh(const fs::path& marker) {
  struct stat info {};
  if (::stat(marker.c_str(), &info) != 0) return false;
  const auto modified =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
  const auto now = std::chrono::system_clock::now();
  if (modified > now) return false;
  return std::chrono::duration_cast<std::chrono::seconds>(now - modified) < kUpdateMarkerFreshFor;
}

Result<fs::path> wait_until_startable(const BridgePlaces& places, std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  const std::optional<fs::path> marker =
      places.temp_folder ? std::optional(*places.temp_folder / "lumatrope-mcp-editor.updating") : std::nullopt;
  for (;;) {
    auto record = read_install_record(places.bridge_folder);
    if (record && is_regular_file_following(*record) && !(marker && update_marker_fresh(*marker))) return record;
    if (std::chrono::steady_clock::now() >= deadline) {
      return failure(record ? std::string(kBeingUpdated) : record.error());
    }
    if (!record && !exists_following(places.bridge_folder / "install.json")) return failure(record.error());
    std::this_thread::sleep_for(kConnectPollPeriod);
  }
}

Result<platform::ChildProcess> start_editor(const fs::path& executable, const BridgePlaces& places) {
  platform::SpawnOptions options;
  options.input = platform::StreamUse::pipe;
  options.output = platform::StreamUse::pipe;
  options.error = platform::StreamUse::inherit;
  options.new_session = true;
  options.working_folder = places.temp_folder;
  auto child = platform::spawn_process({executable.string(), "--mcp", "--connect"}, options);
  if (!child) return failure("Cannot start Lumatrope's connection: " + child.error());
  if (!child->input().valid()) return failure("child stdin missing");
  if (!child->output().valid()) return failure("child stdout missing");
  return child;
}

int run_bridge_check(const fs::path& bridge_folder) {
  auto record = read_install_record(bridge_folder);
  if (!record) {
    std::fprintf(stderr, "%s\n", record.error().c_str());
    return 2;
  }
  std::fprintf(stdout, "%s\n", record->c_str());
  return is_regular_file_following(*record) ? 0 : 3;
}

}  // namespace lt::update
