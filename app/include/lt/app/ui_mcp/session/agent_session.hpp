#pragma once
// How a bridge-side process (--mcp --connect) finds, proves, attaches or launches the visible editor and
// forwards requests to it, and how an editor describes itself for that proof.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lt/app/ui_app/app.hpp"
#include "lt/app/ui_mcp/session/loopback_exchange.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

// "<pid>-<nanoseconds since 1970 at first use>", the same for the whole process.
[[nodiscard]] const std::string& editor_instance_id();
// Set once by the visible editor just before its session listener starts; never cleared.
[[nodiscard]] bool editor_session_ready();
void set_editor_session_ready();

// {ready, pid, instance, executable, channel, build, protocol, context}.
[[nodiscard]] Json editor_identity_json(const App& app);
// The running executable with links resolved, as text; the system's sentence when it cannot be found.
[[nodiscard]] Result<std::string> canonical_executable_text();

// False only for a process that certainly does not run (and for id 0).
[[nodiscard]] bool process_alive(std::uint32_t pid);

struct ProbedEditor {
  std::uint16_t port = 0;
  Json identity;
};
struct NoLiveSession {};
using ProbeOutcome = std::variant<NoLiveSession, std::string, ProbedEditor>;
// Proves the editor named by the session file: none, a failure sentence, or the proven editor.
[[nodiscard]] ProbeOutcome probe_editor(const std::filesystem::path& session_file, std::chrono::nanoseconds timeout);

// The session's secret, the first line of every connection to its listener: 64 hex digits from the OS
// random source in "<session stem>.secret" (0600) beside the session file.
[[nodiscard]] std::filesystem::path session_secret_path(const std::filesystem::path& session_file);
// Makes and stores a new secret for this run; none when it cannot be stored.
[[nodiscard]] std::optional<std::string> create_session_secret(const std::filesystem::path& session_file);
[[nodiscard]] std::optional<std::string> read_session_secret(const std::filesystem::path& session_file);
// Constant-time comparison of a received first line with the secret.
[[nodiscard]] bool session_secret_matches(std::string_view received, std::string_view secret);

// lumatrope_session's arguments.
struct SessionArguments {
  bool allow_launch = false;
  std::optional<std::string> channel;
};
[[nodiscard]] Result<SessionArguments> parse_session_arguments(const Json& arguments);
// "stalled", "identity_mismatch", "incompatible" or "unavailable".
[[nodiscard]] std::string_view classify_probe_failure(std::string_view text);
[[nodiscard]] Json session_reply(std::string_view status, std::string_view why, const Json* identity, bool opened);

// The bridge side's lumatrope_session: attach a proven editor or launch one when allowed.
[[nodiscard]] Result<Json> attach_or_launch_editor(const Json& arguments);
// The argument list that starts the visible editor: the executable and "--ui".
[[nodiscard]] std::vector<std::string> editor_launch_command(const std::string& executable);
// lumatrope_session answered inside an editor that serves agents itself.
[[nodiscard]] Result<Json> session_tool_in_editor(const App& app, const Json& arguments);

// One message to the visible editor: its reply, none (a notification), or why it failed.
using ForwardOutcome = std::variant<std::optional<Json>, ForwardFailure>;
[[nodiscard]] ForwardOutcome forward_to_editor(const Json& message);

}  // namespace lt::app
