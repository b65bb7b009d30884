#pragma once
// Newline-delimited lines over a file descriptor, as both directions of the bridge read them.
#include <optional>
#include <string>
#include <string_view>

namespace lt::update {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without "\n" and one "\r" before it; none at end of input, on a read error or on a
  // line that is not UTF-8 (each ends the direction). A last line without "\n" still counts.
  [[nodiscard]] std::optional<std::string> next_line();

 private:
  int fd_;
  std::string buffer_;
  bool ended_ = false;
};

// Empty or only Unicode white space: such lines are neither parsed nor relayed.
[[nodiscard]] bool is_blank_line(std::string_view line);

}  // namespace lt::update
