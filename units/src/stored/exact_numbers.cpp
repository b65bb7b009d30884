#include "lt/units/stored/exact_numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace lt::units {

std::optional<double> exact_divide(bool exact, double x, double divisor) {
  return exact_convert(exact, x, [divisor](double v) { return v / divisor; }, [divisor](double r) { return r * divisor; });
}

std::optional<double> exact_multiply(bool exact, double x, double factor) {
  return exact_convert(exact, x, [factor](double v) { return v * factor; }, [factor](double r) { return r / factor; });
}

std::optional<double> exact_flip_multiply(bool exact, double x, double factor) {
  return exact_convert(
      exact, x, [factor](double v) { return (1.0 - v) * factor; }, [factor](double r) { return 1.0 - (r / factor); });
}

std::optional<double> exact_percent(bool exact, double x) {
  return exact_convert(exact, x, [](double v) { return 100.0 * v; }, [](double r) { return r / 100.0; });
}

double bt709_encode(double x) {
  const double c = std::min(1.0, std::max(0.0, x));
  if (c < 0.018) return 4.5 * c;
  return (std::pow(c, 0.45) * 1.099) + (-0.099);
}

double bt709_decode(double v) {
  const double c = std::min(1.0, std::max(0.0, v));
  if (c < 0.081) return c / 4.5;
  return std::pow((c + 0.099) / 1.099, 2.2222222222222223);
}

std::optional<double> exact_bt709_encode(bool exact, double x) {
  return exact_convert(exact, x, bt709_encode, bt709_decode);
}

Json json_number_of(double x) {
  if (!std::isfinite(x)) return nullptr;
  return Json(x);
}

std::optional<std::string> plain_number_text(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  // Fixed notation of the largest double needs 309 digits; the smallest subnormal 326 characters.
  std::array<char, 400> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed);
  if (written.ec != std::errc()) return std::nullopt;
  return std::string(buffer.data(), written.ptr);
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal grammar only; from_chars alone would also take "inf", "nan" and hex-free forms we refuse.
bool decimal_shape(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::optional<double> read_number_text(std::string_view text) {
  if (!decimal_shape(text)) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lt::units
