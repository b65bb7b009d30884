#pragma once
// Reading SVG path data: separators, numbers and arc flags. Shared by the readers of path data so
// that they split text the same way; each reader words its own refusals.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lt::units {

class PathDataCursor {
 public:
  explicit PathDataCursor(std::string_view text) : text_(text) {}

  // Space, tab, line feed, form feed, carriage return and comma.
  void skip_separators();
  [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const { return text_[pos_]; }
  void advance() { ++pos_; }
  // After separators: the longest prefix of sign, digits with at most one point, and an exponent
  // with at least one digit, read as a finite double. Nothing (and the cursor not moved past the
  // separators) when no such number stands there.
  [[nodiscard]] std::optional<double> read_number();
  // After separators: a single 0 or 1.
  [[nodiscard]] std::optional<bool> read_flag();
  // Up to `count` characters from the cursor, for refusal messages.
  [[nodiscard]] std::string upcoming(std::size_t count) const;

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

[[nodiscard]] inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace lt::units
