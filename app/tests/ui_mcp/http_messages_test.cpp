#include "lt/app/ui_mcp/local_url/http_messages.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

// Reads the head of `bytes` as a connection thread would; the writing side is closed after them.
HttpHead head_of(const std::string& bytes) {
  int ends[2];
  EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  std::thread writer([&] {
    (void)platform::write_all(ends[1], bytes);
    ::shutdown(ends[1], SHUT_WR);
  });
  HttpReadBuffer buffer(ends[0], 2000);
  HttpHead head = read_http_request_head(buffer);
  writer.join();
  ::close(ends[0]);
  ::close(ends[1]);
  return head;
}

std::uint16_t refused_status(const HttpHead& head) {
  const auto* refused = std::get_if<HttpRefusal>(&head);
  return refused ? refused->status : 0;
}

TEST(HttpHead, ReadsAndRefusesByTheLimits) {
  const auto head = head_of("POST /mcp HTTP/1.1\r\nHost:  127.0.0.1:5000 \r\nX-A: b:c\r\n\r\n");
  ASSERT_TRUE(std::holds_alternative<HttpRequestHead>(head));
  const auto& parsed = std::get<HttpRequestHead>(head);
  EXPECT_EQ(parsed.method, "POST");
  EXPECT_EQ(parsed.target, "/mcp");
  EXPECT_EQ(parsed.headers,
            (std::vector<std::pair<std::string, std::string>>{{"host", "127.0.0.1:5000"}, {"x-a", "b:c"}}));
  std::string many = "GET /mcp HTTP/1.0\r\n";
  for (int i = 0; i < 65; ++i) many += "h" + std::to_string(i) + ": v\r\n";
  const struct {
    std::string bytes;
    std::uint16_t status;
  } cases[] = {
      {"post /mcp HTTP/1.1\r\n\r\n", 400},
      {"POST  /mcp HTTP/1.1\r\n\r\n", 400},
      {"POST /mcp HTTP/2\r\n\r\n", 400},
      {"POST /mcp HTTP/1.1\r\n folded: x\r\n\r\n", 400},
      {"POST /mcp HTTP/1.1\r\nno colon\r\n\r\n", 400},
      {"POST /mcp HTTP/1.1\r\n: empty\r\n\r\n", 400},
      {"POST /mcp HTTP/1.1\r\nX-\xff: v\r\n\r\n", 400},
      {"POST /mcp HTTP/1.1\r\nX: " + std::string(8190, 'v') + "\r\n\r\n", 431},
      {"POST /mcp HTTP/1.1\r\nX: cut", 431},
      {many + "\r\n", 431},
  };
  for (const auto& c : cases) EXPECT_EQ(refused_status(head_of(c.bytes)), c.status) << c.bytes.substr(0, 40);
  EXPECT_TRUE(std::holds_alternative<HttpEnd>(head_of("")));
}

TEST(HttpGuards, HostOriginTargetAndToken) {
  const std::string token(64, 'a');
  const auto status_of = [&](std::vector<std::pair<std::string, std::string>> headers, std::string target = "/mcp") {
    const auto refused = guard_local_url_request({"POST", target, std::move(headers)}, 5000, token);
    return refused ? refused->status : std::uint16_t{0};
  };
  const std::pair<std::string, std::string> bearer{"authorization", "BEARER " + token};
  EXPECT_EQ(status_of({{"host", "LOCALHOST:5000"}, bearer}), 0);
  EXPECT_EQ(status_of({{"host", "localhost:5000"}, {"origin", "http://localhost:3000"}, bearer}), 0);
  EXPECT_EQ(status_of({{"host", "localhost"}, bearer}), 403);
  EXPECT_EQ(status_of({{"host", "[::1]:5000"}, bearer}), 403);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, {"origin", "null"}, bearer}), 403);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, {"origin", "http://127.0.0.10"}, bearer}), 403);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, {"host", "127.0.0.1:5000"}, bearer}), 400);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, bearer}, "/mcp/"), 404);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, {"authorization", "Token " + token}}), 401);
  EXPECT_EQ(status_of({{"host", "127.0.0.1:5000"}, {"authorization", "Bearer " + token + "b"}}), 401);
  const auto unauthorized = guard_local_url_request({"POST", "/mcp", {{"host", "127.0.0.1:5000"}}}, 5000, token);
  ASSERT_TRUE(unauthorized);
  EXPECT_EQ(http_response_text(*unauthorized, false),
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Bearer realm=\"lumatrope\"\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n");
}

TEST(HttpGuards, ContentLength) {
  EXPECT_EQ(parse_content_length("+12"), 12u);
  EXPECT_EQ(parse_content_length("8388609"), 8388609u);
  for (const char* bad : {"+", "-", "-1", "1 2", "", "18446744073709551616", "0x10"}) {
    EXPECT_FALSE(parse_content_length(bad)) << bad;
  }
}

}  // namespace
}  // namespace lt::app
