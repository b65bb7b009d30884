#pragma once
// Plain decimal numbers inside short texts (colours, cubic-bezier easings).
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace lt::engine::detail {

[[nodiscard]] inline std::string_view trim_ascii(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// The whole text as a finite decimal number; none for anything else (empty, trailing text, inf).
[[nodiscard]] inline std::optional<double> parse_decimal(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lt::engine::detail
