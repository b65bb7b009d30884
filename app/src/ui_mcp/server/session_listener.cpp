#include "lt/app/ui_mcp/server/session_listener.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "lt/app/host/text_rules.hpp"
#include "lt/app/ui_app/job_counting.hpp"
#include "lt/app/ui_mcp/server/agent_queue.hpp"
#include "lt/app/ui_mcp/server/jsonrpc_replies.hpp"
#include "lt/app/ui_mcp/session/agent_session.hpp"
#include "lt/platform/file_io.hpp"
#include "lt/platform/process_query.hpp"
#include "lt/platform/unique_fd.hpp"

namespace lt::app {
namespace {

constexpr std::size_t kReadChunk = 8192;

std::atomic<std::size_t> g_live_connections{0};

// Reads lines from a stream through an 8 KiB buffer; each line bounded.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without its "\n" (and "\r"); none at the end, on a failure or past `limit` bytes.
  std::optional<std::string> next(std::size_t limit) {
    for (;;) {
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      }
      if (pending_.size() > limit) return std::nullopt;
      char chunk[kReadChunk];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return std::nullopt;
      pending_.append(chunk, static_cast<std::size_t>(got));
    }
  }

 private:
  int fd_;
  std::string pending_;
};

bool write_reply(int fd, const Json& reply) {
  std::string text = compact_json_text(reply);
  text += '\n';
  return platform::write_all(fd, text).has_value();
}

bool looks_like_http(std::string_view line) {
  for (std::string_view verb : {"GET ", "POST ", "PUT ", "HEAD ", "OPTIONS ", "DELETE ", "PATCH ", "CONNECT "}) {
    if (line.starts_with(verb)) return true;
  }
  return line.find("HTTP/") != std::string_view::npos;
}

void set_receive_wait(int fd, int milliseconds) {
  timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

void accept_session_connections(platform::UniqueFd listener, std::string secret) {
  for (;;) {
    const int connection = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) {
        if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      return;
    }
    if (g_live_connections.load() >= kSessionConnectionsMax) {
      ::close(connection);
      continue;
    }
    ++g_live_connections;
    const bool started = spawn_counted_job(JobGuard(JobKind::mcp), [connection, secret] {
      serve_session_connection(connection, secret);
      --g_live_connections;
    });
    if (!started) {
      ::close(connection);
      --g_live_connections;
    }
  }
}

}  // namespace

void serve_session_connection(int fd, const std::string& secret) {
  platform::UniqueFd connection(fd);
  LineReader reader(fd);
  set_receive_wait(fd, kSecretLineWaitMs);
  const auto first = reader.next(kSecretLineMaxBytes);
  if (!first || looks_like_http(*first) || !session_secret_matches(*first, secret)) return;
  set_receive_wait(fd, 0);
  for (;;) {
    const auto line = reader.next(kAgentLineMaxBytes);
    if (!line || !platform::is_valid_utf8(*line)) return;
    auto message = parse_agent_message(trim_unicode_space(*line));
    if (!message) {
      if (!write_reply(fd, parse_error_reply(message.error()))) return;
      continue;
    }
    const bool has_id = message_has_id(*message);
    AgentReplyChannel reply = new_reply_channel();
    queue_agent_request(std::move(*message), has_id ? reply : nullptr);
    if (!has_id) continue;
    auto item = reply->receive();
    reply->close();
    if (!item) return;  // dropped unanswered
    if (*item && !write_reply(fd, **item)) return;
  }
}

std::optional<SessionListener> start_session_listener(const std::filesystem::path& session_file) {
  platform::UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return std::nullopt;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
  if (::listen(listener.get(), SOMAXCONN) != 0) return std::nullopt;
  socklen_t length = sizeof address;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  auto secret = create_session_secret(session_file);
  if (!secret) return std::nullopt;
  SessionListener started{ntohs(address.sin_port), *secret};
  const std::string content = std::to_string(platform::current_process_id()) + "\n" + std::to_string(started.port) +
                              "\n" + editor_instance_id();
  (void)platform::replace_file_contents(session_file, content, 0600);
  std::thread(accept_session_connections, std::move(listener), std::move(*secret)).detach();
  return started;
}

}  // namespace lt::app
