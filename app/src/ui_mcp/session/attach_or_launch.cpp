// The bridge side's lumatrope_session: attach the proven visible editor, or start one when the client
// allows it. Never replaces, stops or hands a project to an existing editor; at most one launch per call.
#include <sys/wait.h>

#include <thread>

#include "lt/app/host/build_identity.hpp"
#include "lt/app/host/install_channel.hpp"
#include "lt/app/host/window_lock.hpp"
#include "lt/app/ui_mcp/resources/agent_resources.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/session/editor_identity.hpp"
#include "lt/platform/environment.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/file_lock.hpp"
#include "lt/platform/process_spawn.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kCallDeadline = 15s;
constexpr auto kOpenLockPause = 30ms;
constexpr auto kReadinessPause = 50ms;
constexpr auto kLongestProbe = 2s;

fs::path sibling(const fs::path& session_file, std::string_view extension) {
  return fs::path(session_file).replace_extension(extension);
}

std::chrono::nanoseconds probe_wait(Clock::time_point deadline) {
  const auto left = deadline - Clock::now();
  return std::clamp<std::chrono::nanoseconds>(left, 1ms, kLongestProbe);
}

// Older editors of the default session: a visible window of another editor, or a live legacy record.
std::optional<Json> older_editor_reply(const fs::path& session_file) {
  if (platform::get_env("LUMATROPE_MCP_SESSION")) return std::nullopt;
  if (another_editor_window_open(sibling(session_file, ".window-lock"))) {
    return session_reply("unavailable",
                         "An older visible Lumatrope editor exists; preserve it and attach through its compatible "
                         "adapter",
                         nullptr, false);
  }
  for (const char* legacy : {"lumatrope-mcp-dev.pid", "lumatrope-mcp-work.pid", "lumatrope-mcp-window.pid"}) {
    const auto record = read_pid_file(session_file.parent_path() / legacy);
    if (record && process_alive(record->pid)) {
      return session_reply("unavailable",
                           "A legacy editor record is live; verify it manually before requesting a new launch", nullptr,
                           false);
    }
  }
  return std::nullopt;
}

// The started process is never stopped; a thread reaps it whenever it ends.
void hand_off(platform::ChildProcess child) {
  std::thread([child = std::move(child)]() mutable { (void)child.wait(); }).detach();
}

}  // namespace

std::vector<std::string> editor_launch_command(const std::string& executable) { return {executable, "--ui"}; }

Result<Json> attach_or_launch_editor(const Json& arguments) {
  const auto session_path = agent_session_pid_path();
  if (!session_path) return failure("the private temp folder is not usable");
  const fs::path& session_file = *session_path;
  auto parsed = parse_session_arguments(arguments);
  if (!parsed) return failure(parsed.error());
  if (parsed->channel && installed_channel_name() != parsed->channel) {
    return session_reply("channel_mismatch",
                         "This adapter belongs to a different installation; start the adapter from the selected "
                         "installed channel",
                         nullptr, false);
  }
  const auto deadline = Clock::now() + kCallDeadline;

  std::optional<platform::FileLock> open_lock;
  while (!open_lock) {
    auto taken = platform::try_lock_file(sibling(session_file, ".open-lock"));
    if (!taken) return session_reply("starting", taken.error(), nullptr, false);
    if (auto* lock = std::get_if<platform::FileLock>(&*taken)) {
      open_lock.emplace(std::move(*lock));
      break;
    }
    if (Clock::now() >= deadline) {
      return session_reply("starting",
                           "another session open request is still running; reconnect and inspect, do not launch again",
                           nullptr, false);
    }
    std::this_thread::sleep_for(kOpenLockPause);
  }

  const fs::path marker = sibling(session_file, ".launching");
  std::error_code ignored;
  auto probe = probe_editor(session_file, probe_wait(deadline));
  if (auto* proven = std::get_if<ProbedEditor>(&probe)) {
    fs::remove(marker, ignored);
    return session_reply("attached", "Existing document and active draft preserved", &proven->identity, false);
  }
  if (auto* text = std::get_if<std::string>(&probe)) {
    return session_reply(classify_probe_failure(*text), *text, nullptr, false);
  }
  if (auto older = older_editor_reply(session_file)) return std::move(*older);

  {
    auto window = platform::try_lock_file(sibling(session_file, ".window-lock"));
    if (!window) return failure(window.error());
    if (std::holds_alternative<platform::LockHeldElsewhere>(*window)) {
      return session_reply("starting",
                           "An editor owns the window lease but is not ready; inspect it, do not replace it", nullptr,
                           false);
    }
  }
  if (fs::exists(marker, ignored)) {
    return session_reply("launch_pending",
                         "A prior launch has an uncertain outcome; inspect/open the selected app manually then attach. "
                         "No automatic relaunch",
                         nullptr, false);
  }
  if (!parsed->allow_launch) {
    return session_reply("absent", "No verified editor; explicitly allow_launch only for an authorized editing request",
                         nullptr, false);
  }

  auto executable = canonical_executable_text();
  if (!executable) return failure(executable.error());
  constexpr std::string_view kNotInstalled =
      "Launch requires this adapter's known packaged installation, not a build/checkout executable";
  if (!installed_channel_name() || !install_resource_root(*executable)) {
    return session_reply("not_installed", kNotInstalled, nullptr, false);
  }
  const Json resources = installed_resource_status();
  if (const Json* ready = find_member(resources, "ready"); !ready || *ready != true) {
    return session_reply("resources_missing",
                         "Required installed resources are missing; repair the selected installation", nullptr, false);
  }

  auto created = platform::create_new_file(marker, compact_json_text(app_version_info()) + "\n", 0600);
  if (!created) return failure(created.error());
  if (*created == platform::CreateNewOutcome::already_exists) return failure("the launching marker already exists");
  platform::SpawnOptions options;
  options.input = platform::StreamUse::null;
  options.output = platform::StreamUse::null;
  options.error = platform::StreamUse::null;
  auto child = platform::spawn_process(editor_launch_command(*executable), options);
  if (!child) {
    fs::remove(marker, ignored);
    return session_reply("launch_failed", child.error(), nullptr, false);
  }
  const int child_pid = child->pid();
  std::optional<platform::ChildProcess> running(std::move(*child));
  for (;;) {
    if (Clock::now() >= deadline) {
      if (running) hand_off(std::move(*running));
      return session_reply(
          "starting",
          "Launch readiness deadline reached; launch outcome pending. Inspect and attach without replay "
          "or relaunch",
          nullptr, true);
    }
    auto ready = probe_editor(session_file, probe_wait(deadline));
    if (auto* proven = std::get_if<ProbedEditor>(&ready)) {
      fs::remove(marker, ignored);
      if (running) hand_off(std::move(*running));
      return session_reply("opened", "One deliberate launch; no project was opened or replaced", &proven->identity,
                           true);
    }
    if (auto* text = std::get_if<std::string>(&ready); text && classify_probe_failure(*text) == "identity_mismatch") {
      if (running) hand_off(std::move(*running));
      return session_reply("identity_mismatch", *text, nullptr, true);
    }
    if (running) {
      int status = 0;
      const pid_t ended = ::waitpid(child_pid, &status, WNOHANG);
      if (ended == child_pid) {
        running.reset();
        const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (failed) {
          fs::remove(marker, ignored);
          return session_reply("launch_failed", "Installed launcher exited unsuccessfully", nullptr, true);
        }
      }
    }
    std::this_thread::sleep_for(kReadinessPause);
  }
}

}  // namespace lt::app
