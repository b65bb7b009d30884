#include "path_data/path_data_cursor.hpp"

#include <charconv>
#include <algorithm>
#include <cmath>

namespace lt::units {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Roughly the power of ten of an unsigned decimal number: above 0 for a number of 1 or more.
long decimal_magnitude(std::string_view number) {
  long magnitude = 0;
  std::size_t i = 0;
  bool significant = false;
  for (; i < number.size() && is_digit(number[i]); ++i) {
    significant = significant || number[i] != '0';
    if (significant) ++magnitude;
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && is_digit(number[i]); ++i) {
      if (significant) continue;
      if (number[i] != '0') significant = true;
      else --magnitude;
    }
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    long exponent = 0;
    for (; i < number.size() && is_digit(number[i]); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

void PathDataCursor::skip_separators() {
  while (!at_end()) {
    const char c = peek();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != ',') return;
    ++pos_;
  }
}

std::optional<double> PathDataCursor::read_number() {
  const PathNumber number = read_path_number();
  if (number.status != PathNumber::Status::ok) return std::nullopt;
  if (number.underflowed) {
    // This reader has always refused numbers too small for a double.
    pos_ = number.start;
    return std::nullopt;
  }
  return number.value;
}

PathNumber PathDataCursor::read_path_number() {
  skip_separators();
  PathNumber out;
  out.start = pos_;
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
  if (!seen_digit) return out;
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
  if (error == std::errc::result_out_of_range && stop == text_.data() + end) {
    // from_chars reports overflow and underflow alike; an underflow reads as zero.
    if (decimal_magnitude(text_.substr(mantissa_start, end - mantissa_start)) <= 0) {
      pos_ = end;
      out.status = PathNumber::Status::ok;
      out.underflowed = true;
      out.value = negative ? -0.0 : 0.0;
      return out;
    }
    out.status = PathNumber::Status::not_finite;
    return out;
  }
  if (error != std::errc() || stop != text_.data() + end) return out;
  if (!std::isfinite(value)) {
    out.status = PathNumber::Status::not_finite;
    return out;
  }
  pos_ = end;
  out.status = PathNumber::Status::ok;
  out.value = negative ? -value : value;
  return out;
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
