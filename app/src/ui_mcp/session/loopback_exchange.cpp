#include "lt/app/ui_mcp/session/loopback_exchange.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"
#include "lt/platform/system_error.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kSendFailed = "editor disconnected while sending; inspect before retrying";
constexpr std::string_view kReadFailed = "editor reply timed out; outcome unknown, request not replayed";
constexpr std::string_view kBadReply = "editor disconnected or returned invalid protocol; inspect before retrying";
constexpr std::string_view kOtherIdentity = "editor returned a different request identity; inspect before retrying";

// Milliseconds left until the deadline for poll, at least 1.
int poll_wait(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 1, 1 << 30));
}

bool connect_within(int fd, std::uint16_t port, std::chrono::nanoseconds wait) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd ready{fd, POLLOUT, 0};
  const auto wait_ms = std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
  if (::poll(&ready, 1, static_cast<int>(wait_ms)) != 1) return false;
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool send_all(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    pollfd ready{fd, POLLOUT, 0};
    if (::poll(&ready, 1, poll_wait(deadline)) != 1) return false;
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// One line up to "\n" or the end of the stream; none on an error or when the deadline passes.
std::optional<std::string> read_reply_line(int fd, Clock::time_point deadline) {
  std::string line;
  char chunk[8192];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, poll_wait(deadline)) != 1) return std::nullopt;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return line;
    line.append(chunk, static_cast<size_t>(got));
    if (const auto end = line.find('\n'); end != std::string::npos) {
      line.resize(end + 1);
      return line;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
}

}  // namespace

Result<std::optional<Json>> send_to_editor_socket(std::uint16_t port, std::string_view secret, const Json& message,
                                                  std::chrono::nanoseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  platform::UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.valid()) return failure(platform::system_error_text(errno));
  if (!connect_within(socket.get(), port, std::min<std::chrono::nanoseconds>(timeout, kLongestConnectWait))) {
    return failure(std::string(kEditorEndpointUnavailable));
  }
  std::string framed(secret);
  framed += '\n';
  framed += compact_json_text(message);
  framed += '\n';
  if (!send_all(socket.get(), framed, deadline)) return failure(std::string(kSendFailed));
  const bool has_id = message.is_object() && message.contains("id");
  if (!has_id) return std::optional<Json>();
  const auto line = read_reply_line(socket.get(), deadline);
  if (!line || !platform::is_valid_utf8(*line)) return failure(std::string(kReadFailed));
  auto reply = parse_json(*line);
  if (!reply) return failure(std::string(kBadReply));
  const bool reply_has_id = reply->is_object() && reply->contains("id");
  if (!reply_has_id || (*reply)["id"] != message["id"]) return failure(std::string(kOtherIdentity));
  return std::optional<Json>(std::move(*reply));
}

ForwardFailure exchange_failure(std::string text) {
  const bool sent = text != kEditorEndpointUnavailable;
  return {std::move(text), sent};
}

Json forward_outcome_reply(const Json& id, const ForwardFailure& failure) {
  Json reply = Json::object();
  reply["jsonrpc"] = "2.0";
  reply["id"] = id;
  Json error = Json::object();
  error["code"] = failure.request_sent ? -32001 : -32002;
  error["message"] = failure.message;
  Json data = Json::object();
  data["requestSent"] = failure.request_sent;
  data["outcome"] = failure.request_sent ? "unknown" : "not_sent";
  data["automaticReplay"] = false;
  error["data"] = std::move(data);
  reply["error"] = std::move(error);
  return reply;
}

}  // namespace lt::app
