// Every message the bridge side does not answer itself goes to the visible editor once, after its own
// probe. A message that may have reached the editor is never sent again.
#include <thread>

#include "lt/app/host/window_lock.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/platform/file_lock.hpp"

namespace lt::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kProbeWait = 2s;
constexpr auto kPingWait = 2s;
constexpr auto kRequestWait = 120s;
constexpr auto kAttemptPause = 25ms;
constexpr std::int64_t kFreshMarkerSeconds = 599;
constexpr std::int64_t kUpdateLimitSeconds = 90;
constexpr std::int64_t kStartingLimitSeconds = 20;

constexpr std::string_view kAbsent = "editor absent or starting; use lumatrope_session, attach-only by default";
constexpr std::string_view kNotReadyInTime =
    "editor is starting or being updated and was not ready in time; request not sent, retry";

bool update_marker_fresh(const fs::path& marker) {
  std::error_code error;
  const auto written = fs::last_write_time(marker, error);
  if (error) return false;
  const auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - written);
  return age.count() >= 0 && age.count() <= kFreshMarkerSeconds;
}

// None: no editor is coming up. Otherwise how long to keep trying, in seconds from the start.
std::optional<std::int64_t> wait_limit(const fs::path& session_file) {
  if (update_marker_fresh(fs::path(session_file).replace_extension(".updating"))) return kUpdateLimitSeconds;
  auto lock = platform::try_lock_file(fs::path(session_file).replace_extension(".window-lock"));
  if (lock && std::holds_alternative<platform::LockHeldElsewhere>(*lock)) return kStartingLimitSeconds;
  return std::nullopt;
}

}  // namespace

ForwardOutcome forward_to_editor(const Json& message) {
  const auto started = Clock::now();
  const auto session_file = agent_session_pid_path();
  if (!session_file) return ForwardFailure{std::string(kAbsent), false};
  for (;;) {
    auto probe = probe_editor(*session_file, kProbeWait);
    if (auto* text = std::get_if<std::string>(&probe)) {
      return ForwardFailure{"Cannot verify editor readiness; original request not sent: " + *text, false};
    }
    if (auto* proven = std::get_if<ProbedEditor>(&probe)) {
      const Json* method = find_member(message, "method");
      const auto wait = method && *method == "ping" ? kPingWait : kRequestWait;
      const auto secret = read_session_secret(*session_file);
      auto reply = send_to_editor_socket(proven->port, secret.value_or(""), message, wait);
      if (!reply) return exchange_failure(std::move(reply.error()));
      return std::move(*reply);
    }
    const auto limit = wait_limit(*session_file);
    if (!limit) return ForwardFailure{std::string(kAbsent), false};
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    if (elapsed >= *limit) return ForwardFailure{std::string(kNotReadyInTime), false};
    std::this_thread::sleep_for(kAttemptPause);
  }
}

}  // namespace lt::app
