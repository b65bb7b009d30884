// What an editor says about itself, and how a bridge-side process proves the editor of the session file.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "lt/app/host/build_identity.hpp"
#include "lt/app/host/install_channel.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/app/ui_mcp/session/editor_identity.hpp"
#include "lt/app/ui_mcp/tools/agent_views.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"

namespace lt::app {
namespace {

std::atomic<bool> g_session_ready{false};

constexpr std::string_view kOlderRecord =
    "editor cannot prove this session contract (older identity record); preserve the existing window";
constexpr std::string_view kProbeRefused =
    "editor cannot prove this session contract (disabled or older protocol); inspect the existing window, do not "
    "replace it";
constexpr std::string_view kIdentityDiffers =
    "editor installation/channel/build identity differs or is not ready; preserve it and choose the correct "
    "installed channel";

}  // namespace

const std::string& editor_instance_id() {
  static const std::string id = [] {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
    return fmt::format("{}-{}", platform::current_process_id(), nanos);
  }();
  return id;
}

bool editor_session_ready() { return g_session_ready.load(); }
void set_editor_session_ready() { g_session_ready.store(true); }

Result<std::string> canonical_executable_text() {
  const auto executable = platform::current_executable_path();
  if (!executable) return failure("the running executable cannot be found");
  std::error_code error;
  const auto canonical = std::filesystem::canonical(*executable, error);
  if (error) return failure(error.message());
  return canonical.string();
}

Json editor_identity_json(const App& app) {
  const auto executable = canonical_executable_text();
  const auto channel = installed_channel_name();
  Json identity = Json::object();
  identity["ready"] = editor_session_ready();
  identity["pid"] = static_cast<std::uint32_t>(platform::current_process_id());
  identity["instance"] = editor_instance_id();
  identity["executable"] = executable ? Json(*executable) : Json(nullptr);
  identity["channel"] = channel ? Json(*channel) : Json(nullptr);
  identity["build"] = app_version_info();
  identity["protocol"] = std::string(kAgentProtocolVersion);
  identity["context"] = agent_context_json(app);
  return identity;
}

bool process_alive(std::uint32_t pid) {
  if (pid == 0) return false;
  if (pid > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return true;
  return platform::process_is_alive(static_cast<int>(pid));
}

ProbeOutcome probe_editor(const std::filesystem::path& session_file, std::chrono::nanoseconds timeout) {
  const auto file = read_pid_file(session_file);
  if (!file || !file->port) return NoLiveSession{};
  if (!process_alive(file->pid)) return NoLiveSession{};
  const auto instance = session_instance_line(session_file);
  if (!instance) return std::string(kOlderRecord);
  const auto secret = read_session_secret(session_file);
  Json probe = Json::object();
  probe["jsonrpc"] = "2.0";
  probe["id"] = "session-probe";
  probe["method"] = "lumatrope/session/probe";
  auto reply = send_to_editor_socket(*file->port, secret.value_or(""), probe, timeout);
  if (!reply) return reply.error();
  if (!*reply) return std::string("missing editor probe reply");
  if ((*reply)->contains("error")) return std::string(kProbeRefused);
  const Json* result = find_member(**reply, "result");
  const Json identity = result ? *result : Json(nullptr);
  auto executable = canonical_executable_text();
  if (!executable) return executable.error();
  const Json* pid = find_member(identity, "pid");
  const Json* their_instance = find_member(identity, "instance");
  const bool same_run = their_instance && their_instance->is_string() && *their_instance == *instance && pid &&
                        pid->is_number_unsigned() && pid->get<std::uint64_t>() == file->pid;
  if (!same_run || !identity_matches(identity, *executable, installed_channel_name(), app_version_info())) {
    return std::string(kIdentityDiffers);
  }
  return ProbedEditor{*file->port, identity};
}

}  // namespace lt::app
