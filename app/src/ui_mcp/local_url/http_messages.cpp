#include "lt/app/ui_mcp/local_url/http_messages.hpp"

#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

#include "lt/platform/file_io.hpp"

namespace lt::app {
namespace {

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

HttpResponse refusal(std::uint16_t status) { return HttpResponse{status, {}, {}, true}; }

bool origin_is_loopback(std::string_view origin) {
  const std::string lower = lower_ascii(origin);
  if (lower.size() <= 6) return false;
  std::string_view rest = lower;
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
  } else {
    return false;
  }
  const auto colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host != "127.0.0.1" && host != "localhost") return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = rest.substr(colon + 1);
  return !port.empty() && port.size() <= 5 &&
         std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Digests first, so the comparison takes the same time whatever the lengths.
bool token_matches(std::string_view presented, std::string_view token) {
  unsigned char a[crypto_hash_sha256_BYTES];
  unsigned char b[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(a, reinterpret_cast<const unsigned char*>(presented.data()), presented.size());
  crypto_hash_sha256(b, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return sodium_memcmp(a, b, sizeof a) == 0;
}

}  // namespace

bool HttpReadBuffer::fill() {
  if (input_error_) return false;
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, timeout_ms_) != 1) return input_error_ = true, false;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return input_error_ = true, false;
    if (got == 0) return false;
    pending_.append(chunk, static_cast<size_t>(got));
    return true;
  }
}

bool HttpReadBuffer::read_until_line_feed(std::string& out, size_t limit) {
  out.clear();
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos && end < limit) {
      out = pending_.substr(0, end + 1);
      pending_.erase(0, end + 1);
      return true;
    }
    if (pending_.size() >= limit) {
      out = pending_.substr(0, limit);
      pending_.erase(0, limit);
      return true;
    }
    if (!fill()) {
      out = std::move(pending_);
      pending_.clear();
      return !input_error_;
    }
  }
}

bool HttpReadBuffer::read_exact(std::string& out, std::uint64_t count) {
  while (pending_.size() < count) {
    if (!fill()) return false;
  }
  out = pending_.substr(0, count);
  pending_.erase(0, count);
  return true;
}

HttpLine read_http_line(HttpReadBuffer& buffer) {
  std::string line;
  if (!buffer.read_until_line_feed(line, kHttpLineMaxBytes + 1)) return HttpEnd{};
  if (line.empty()) return HttpEnd{};
  if (line.size() > kHttpLineMaxBytes || line.back() != '\n') return HttpRefusal{431};
  if (!platform::is_valid_utf8(line)) return HttpRefusal{400};
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

HttpHead read_http_request_head(HttpReadBuffer& buffer) {
  auto first = read_http_line(buffer);
  if (auto* end = std::get_if<HttpEnd>(&first)) return *end;
  if (auto* refused = std::get_if<HttpRefusal>(&first)) return *refused;
  const std::string request_line = std::get<std::string>(first);
  if (std::count(request_line.begin(), request_line.end(), ' ') != 2) return HttpRefusal{400};
  HttpRequestHead head;
  const auto space1 = request_line.find(' ');
  const auto space2 = request_line.find(' ', space1 + 1);
  head.method = request_line.substr(0, space1);
  head.target = request_line.substr(space1 + 1, space2 - space1 - 1);
  const std::string version = request_line.substr(space2 + 1);
  if (head.method.empty() ||
      !std::all_of(head.method.begin(), head.method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) ||
      !version.starts_with("HTTP/1.")) {
    return HttpRefusal{400};
  }
  size_t total = request_line.size();
  for (;;) {
    auto next = read_http_line(buffer);
    if (auto* end = std::get_if<HttpEnd>(&next)) return *end;
    if (auto* refused = std::get_if<HttpRefusal>(&next)) return *refused;
    const std::string& line = std::get<std::string>(next);
    if (line.empty()) return head;
    total += line.size();
    if (total > kHttpHeadMaxBytes || head.headers.size() >= kHttpHeaderLinesMax) return HttpRefusal{431};
    if (line.front() == ' ' || line.front() == '\t') return HttpRefusal{400};
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return HttpRefusal{400};
    const std::string_view name(line.data(), colon);
    if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= 33 && c <= 126; })) {
      return HttpRefusal{400};
    }
    head.headers.emplace_back(lower_ascii(name), std::string(trim(std::string_view(line).substr(colon + 1))));
  }
}

std::string_view http_reason_phrase(std::uint16_t status) {
  switch (status) {
    case 200:
      return "OK";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

std::string http_response_text(const HttpResponse& response, bool force_close) {
  std::string text =
      "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(http_reason_phrase(response.status)) + "\r\n";
  for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
  text += "Content-Length: " + std::to_string(response.body.size()) +
          "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: " +
          (force_close || response.close ? "close" : "keep-alive") + "\r\n\r\n";
  return text + response.body;
}

const std::string* http_header(const HttpRequestHead& head, std::string_view name) {
  for (const auto& [header, value] : head.headers) {
    if (header == name) return &value;
  }
  return nullptr;
}

std::optional<HttpResponse> guard_local_url_request(const HttpRequestHead& head, std::uint16_t port,
                                                    std::string_view token) {
  for (const std::string_view once : {"host", "content-length", "authorization", "origin"}) {
    const auto count = std::count_if(head.headers.begin(), head.headers.end(),
                                     [&](const auto& header) { return header.first == once; });
    if (count > 1) return refusal(400);
  }
  const std::string* host = http_header(head, "host");
  const std::string port_text = std::to_string(port);
  if (host == nullptr) return refusal(403);
  const std::string lower_host = lower_ascii(*host);
  if (lower_host != "127.0.0.1:" + port_text && lower_host != "localhost:" + port_text) return refusal(403);
  if (const std::string* origin = http_header(head, "origin"); origin != nullptr && !origin_is_loopback(*origin)) {
    return refusal(403);
  }
  if (head.target != "/mcp") return refusal(404);
  const std::string* authorization = http_header(head, "authorization");
  const auto space = authorization ? authorization->find(' ') : std::string::npos;
  if (authorization == nullptr || space != 6 || lower_ascii(authorization->substr(0, 6)) != "bearer" || token.empty() ||
      !token_matches(trim(std::string_view(*authorization).substr(space + 1)), token)) {
    HttpResponse unauthorized = refusal(401);
    unauthorized.headers.emplace_back("WWW-Authenticate", "Bearer realm=\"lumatrope\"");
    return unauthorized;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> parse_content_length(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace lt::app
