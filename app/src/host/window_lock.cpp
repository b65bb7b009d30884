#include "lt/app/host/window_lock.hpp"

#include <memory>
#include <mutex>

#include "lt/app/host/install_channel.hpp"
#include "lt/app/host/text_rules.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/file_lock.hpp"
#include "lt/platform/private_temp.hpp"
#include "lt/platform/process_query.hpp"

namespace lt::app {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockExtension = ".window-lock";

// Held until the process ends; the kernel drops the flock with the descriptor.
std::unique_ptr<platform::FileLock>& held_window_lock() {
  static std::unique_ptr<platform::FileLock> lock;
  return lock;
}

}  // namespace

bool is_visible_editor_launch(std::span<const std::string> args) {
  for (const std::string& argument : args) {
    if (argument == "--mcp" || argument == "--ui-shot" || argument == "--ui-check" || argument == "--ui-bench") {
      return false;
    }
  }
  if (args.size() <= 1) return true;
  if (ends_with_folded(args[1], ".kelverproj") || args[1] == "--lumatrope-update-restore") return true;
  for (size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--ui") return true;
  }
  return false;
}

std::optional<fs::path> agent_session_pid_path() {
  auto folder = platform::private_temp_folder();
  if (!folder) return std::nullopt;
  const auto session = platform::get_env("LUMATROPE_MCP_SESSION");
  const std::string name = session ? "lumatrope-mcp-" + agent_session_name(*session) : "lumatrope-mcp-editor";
  return *folder / (name + ".pid");
}

std::optional<fs::path> window_lock_path() {
  auto session = agent_session_pid_path();
  if (!session) return std::nullopt;
  return fs::path(*session).replace_extension(kLockExtension);
}

bool another_editor_window_open(const fs::path& own) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(own.parent_path(), error)) {
    const fs::path candidate = entry.path();
    const std::string name = candidate.filename().string();
    if (candidate == own || !name.starts_with("lumatrope-mcp-") || !name.ends_with(kLockExtension)) continue;
    auto probe = platform::try_lock_file(candidate);
    if (probe && std::holds_alternative<platform::LockHeldElsewhere>(*probe)) return true;
  }
  return false;
}

bool acquire_window_lock() {
  const auto path = window_lock_path();
  if (!path) return false;
  auto taken = platform::try_lock_file(*path);
  if (!taken || !std::holds_alternative<platform::FileLock>(*taken)) return false;
  auto lock = std::make_unique<platform::FileLock>(std::move(std::get<platform::FileLock>(*taken)));
  if (!platform::get_env("LUMATROPE_MCP_SESSION") && another_editor_window_open(*path)) return false;
  // Until the session listener runs, the session file names only this process: bridges then wait for it.
  const auto session = agent_session_pid_path();
  if (!session || !platform::replace_file_contents(*session, std::to_string(platform::current_process_id()), 0600)) {
    return false;
  }
  held_window_lock() = std::move(lock);
  return true;
}

bool window_lock_gate(std::span<const std::string> args) {
  static std::once_flag computed;
  static bool gate = false;
  std::call_once(computed, [&] { gate = is_visible_editor_launch(args) && acquire_window_lock(); });
  return gate;
}

}  // namespace lt::app
