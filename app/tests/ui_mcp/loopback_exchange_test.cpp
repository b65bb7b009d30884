#include "lt/app/ui_mcp/session/loopback_exchange.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace lt::app {
namespace {

using namespace std::chrono_literals;

// A one-connection peer on 127.0.0.1: reads the secret and message lines, then answers with
// `answer(message_line)` (nothing when it gives none) and closes.
class OneShotPeer {
 public:
  explicit OneShotPeer(std::function<std::optional<std::string>(const std::string&)> answer) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, answer] {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      std::string received;
      char chunk[4096];
      while (std::count(received.begin(), received.end(), '\n') < 2) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        received.append(chunk, static_cast<size_t>(got));
      }
      const auto first = received.find('\n');
      secret_seen_ = received.substr(0, first);
      const std::string message = received.substr(first + 1, received.find('\n', first + 1) - first - 1);
      if (auto reply = answer(message)) (void)::send(connection, reply->data(), reply->size(), MSG_NOSIGNAL);
      ::close(connection);
    });
  }
  ~OneShotPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::uint16_t port() const { return port_; }
  std::string secret_seen() {
    thread_.join();
    thread_ = std::thread([] {});
    return secret_seen_;
  }

 private:
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::string secret_seen_;
  std::thread thread_;
};

TEST(LoopbackExchange, RepliesAndFailuresByWhatThePeerDoes) {
  const Json request = Json::parse(R"({"jsonrpc":"2.0","id":"7","method":"ping"})");
  const std::string long_text(20000, 'x');
  const struct {
    std::optional<std::string> answer;
    std::string expected_failure;  // empty: a reply
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":"7","result":{"t":")" + long_text + "\"}}\n", ""},
      {R"({"jsonrpc":"2.0","id":7,"result":{}})"
       "\n",
       "editor returned a different request identity; inspect before retrying"},
      {R"({"jsonrpc":"2.0","result":{}})"
       "\n",
       "editor returned a different request identity; inspect before retrying"},
      {std::nullopt, "editor disconnected or returned invalid protocol; inspect before retrying"},
      {"{\"id\":\"7\",\"r\":\"\xff\"}\n", "editor reply timed out; outcome unknown, request not replayed"},
  };
  for (const auto& c : cases) {
    OneShotPeer peer([&](const std::string& line) {
      EXPECT_EQ(line, compact_json_text(request));
      return c.answer;
    });
    auto outcome = send_to_editor_socket(peer.port(), "s3cret", request, 2s);
    if (c.expected_failure.empty()) {
      ASSERT_TRUE(outcome) << outcome.error();
      EXPECT_EQ((**outcome)["result"]["t"].get<std::string>().size(), long_text.size());
    } else {
      ASSERT_FALSE(outcome);
      EXPECT_EQ(outcome.error(), c.expected_failure);
      EXPECT_TRUE(exchange_failure(outcome.error()).request_sent);
    }
    EXPECT_EQ(peer.secret_seen(), "s3cret");
  }
}

TEST(LoopbackExchange, NotificationsGetNoReplyAndAClosedPortIsNotSent) {
  {
    OneShotPeer peer([](const std::string&) { return std::optional<std::string>("{\"id\":1}\n"); });
    auto outcome = send_to_editor_socket(peer.port(), "s", Json{{"method", "notifications/x"}}, 2s);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->has_value());
  }
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  const auto before = std::chrono::steady_clock::now();
  auto outcome = send_to_editor_socket(ntohs(address.sin_port), "s", Json{{"id", 1}}, 60s);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  ASSERT_FALSE(outcome);
  const ForwardFailure failure = exchange_failure(outcome.error());
  EXPECT_FALSE(failure.request_sent);
  EXPECT_EQ(compact_json_text(forward_outcome_reply(Json(3), failure)),
            R"({"jsonrpc":"2.0","id":3,"error":{"code":-32002,"message":"editor endpoint is unavailable",)"
            R"("data":{"requestSent":false,"outcome":"not_sent","automaticReplay":false}}})");
}

}  // namespace
}  // namespace lt::app
