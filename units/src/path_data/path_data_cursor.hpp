#pragma once
// Reading SVG path data: separators, numbers and arc flags. Shared by the readers of path data so
// that they split text the same way; each reader words its own refusals.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lt::units {

// A number read at the cursor, told apart by why it failed: readers word "missing" and "too large"
// differently. `start` is the byte index where the number began (after separators).
struct PathNumber {
  enum class Status { ok, missing, not_finite };
  Status status = Status::missing;
  double value = 0;
  std::size_t start = 0;
  bool underflowed = false;  // too small for a double: read as zero
};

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
  // The same reading, with the reason for a failure; the cursor moves only past a finite number.
  [[nodiscard]] PathNumber read_path_number();
  [[nodiscard]] std::size_t position() const { return pos_; }
  [[nodiscard]] std::size_t size() const { return text_.size(); }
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
