#include "connect/line_framing.hpp"

#include <unistd.h>

#include <cerrno>

#include "lt/platform/file_io.hpp"

namespace lt::update {

std::optional<std::string> LineReader::next_line() {
  for (;;) {
    const auto end = buffer_.find('\n');
    if (end != std::string::npos || (ended_ && !buffer_.empty())) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
      if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
      if (!platform::is_valid_utf8(line)) {
        ended_ = true;
        buffer_.clear();
        return std::nullopt;
      }
      return line;
    }
    if (ended_) return std::nullopt;
    char chunk[8192];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // A read error ends the direction like end of input; a partial line is not delivered.
      ended_ = true;
      buffer_.clear();
      return std::nullopt;
    }
    if (got == 0) {
      ended_ = true;
      continue;
    }
    buffer_.append(chunk, static_cast<size_t>(got));
  }
}

namespace {

// Decodes one code point of valid UTF-8 at `at` and advances it.
char32_t next_code_point(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t value = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
  ++at;
  for (; extra > 0 && at < text.size(); --extra, ++at)
    value = (value << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
  return value;
}

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool is_blank_line(std::string_view line) {
  size_t at = 0;
  while (at < line.size()) {
    if (!is_unicode_white_space(next_code_point(line, at))) return false;
  }
  return true;
}

}  // namespace lt::update
