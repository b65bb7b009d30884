#pragma once
// The HTTP/1.1 of the local URL: strict reading of a request head, the guards every request passes
// (Host, Origin, path, bearer token) and response writing. One path, no chunked bodies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lt::app {

inline constexpr size_t kHttpLineMaxBytes = 8192;
inline constexpr size_t kHttpHeadMaxBytes = 16384;
inline constexpr size_t kHttpHeaderLinesMax = 64;
inline constexpr std::uint64_t kHttpBodyMaxBytes = 8388608;

struct HttpRequestHead {
  std::string method;
  std::string target;
  // Names in ASCII lower case, values trimmed, in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResponse {
  std::uint16_t status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool close = false;
};

struct HttpEnd {};
struct HttpRefusal {
  std::uint16_t status;
};

// Buffered reads from a connected socket, each wait bounded by the time-out.
class HttpReadBuffer {
 public:
  HttpReadBuffer(int fd, int timeout_ms) : fd_(fd), timeout_ms_(timeout_ms) {}
  // Up to and including "\n", at most `limit` bytes; false on an input error or time-out.
  bool read_until_line_feed(std::string& out, size_t limit);
  // Exactly `count` bytes; false when they do not come.
  bool read_exact(std::string& out, std::uint64_t count);

 private:
  bool fill();
  int fd_;
  int timeout_ms_;
  std::string pending_;
  bool input_error_ = false;
};

using HttpLine = std::variant<std::string, HttpEnd, HttpRefusal>;
using HttpHead = std::variant<HttpRequestHead, HttpEnd, HttpRefusal>;

[[nodiscard]] HttpLine read_http_line(HttpReadBuffer& buffer);
[[nodiscard]] HttpHead read_http_request_head(HttpReadBuffer& buffer);

[[nodiscard]] std::string_view http_reason_phrase(std::uint16_t status);
// The head and body as written: status line, the response's headers, then the fixed ones.
[[nodiscard]] std::string http_response_text(const HttpResponse& response, bool force_close);

[[nodiscard]] const std::string* http_header(const HttpRequestHead& head, std::string_view name);

// The refusal of the Host, Origin, target and token guards, or none when the request passes.
[[nodiscard]] std::optional<HttpResponse> guard_local_url_request(const HttpRequestHead& head, std::uint16_t port,
                                                                  std::string_view token);
// Content-Length as the local URL reads it: digits after an optional "+", within 64 bits.
[[nodiscard]] std::optional<std::uint64_t> parse_content_length(std::string_view text);

}  // namespace lt::app
