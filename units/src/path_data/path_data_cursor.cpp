#include "path_data/path_data_cursor.hpp"

#include <charconv>
#include <cmath>

namespace lt::units {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void PathDataCursor::skip_separators() {
  while (!at_end()) {
    const char c = peek();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != ',') return;
    ++pos_;
  }
}

std::optional<double> PathDataCursor::read_number() {
  skip_separators();
  std::size_t end = pos_;
  bool negative = false;
  if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) {
    negative = text_[end] == '-';
    ++end;
  }
  const std::size_t mantissa_start = end;
  bool seen_point = false;
  bool seen_digit = false;
  while (end < text_.size() && (is_digit(text_[end]) || (text_[end] == '.' && !seen_point))) {
    seen_point = seen_point || text_[end] == '.';
    seen_digit = seen_digit || is_digit(text_[end]);
    ++end;
  }
  if (!seen_digit) return std::nullopt;
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    if (exponent < text_.size() && is_digit(text_[exponent])) {
      while (exponent < text_.size() && is_digit(text_[exponent])) ++exponent;
      end = exponent;
    }
  }
  double value = 0;
  const char* first = text_.data() + mantissa_start;
  const auto [stop, error] = std::from_chars(first, text_.data() + end, value);
  if (error != std::errc() || stop != text_.data() + end || !std::isfinite(value)) return std::nullopt;
  pos_ = end;
  return negative ? -value : value;
}

std::optional<bool> PathDataCursor::read_flag() {
  skip_separators();
  if (at_end() || (peek() != '0' && peek() != '1')) return std::nullopt;
  return text_[pos_++] == '1';
}

std::string PathDataCursor::upcoming(std::size_t count) const {
  std::size_t end = pos_;
  for (std::size_t taken = 0; end < text_.size() && taken < count; ++taken) {
    ++end;
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;  // whole characters
  }
  return std::string(text_.substr(pos_, end - pos_));
}

}  // namespace lt::units
