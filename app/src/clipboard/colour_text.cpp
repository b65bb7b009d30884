#include "lt/app/clipboard/colour_text.hpp"

#include <fmt/format.h>

#include <cctype>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::app {
namespace {

std::string_view trim_char(std::string_view text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
  return text;
}

// The colour the digits spell, through the one colour parser; none unless 3, 6 or 8 hex digits.
std::optional<units::DisplayColour> hex_colour(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  auto colour = units::parse_colour(Json(fmt::format("#{}", digits)));
  if (!colour) return std::nullopt;
  return *colour;
}

}  // namespace

std::optional<std::string> parse_colour_text(std::string_view text) {
  text = units::trim_white_space(text);
  text = trim_char(text, '"');
  text = trim_char(text, '\'');
  text = units::trim_white_space(text);
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  text = units::trim_white_space(text);
  if (!hex_colour(text)) return std::nullopt;
  std::string digits;
  for (char c : text) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    digits.append(text.size() == 3 ? 2 : 1, upper);
  }
  return digits;
}

std::optional<std::array<float, 3>> parse_hex_rgb(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const auto colour = hex_colour(digits);
  if (!colour) return std::nullopt;
  return std::array<float, 3>{static_cast<float>(colour->red), static_cast<float>(colour->green),
                              static_cast<float>(colour->blue)};
}

std::optional<float> parse_hex_alpha(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;
  const auto colour = hex_colour(digits);
  if (!colour) return std::nullopt;
  return static_cast<float>(colour->alpha);
}

std::string hex_colour_text(float red, float green, float blue) {
  return fmt::format("{:02X}{:02X}{:02X}", units::colour_byte(red), units::colour_byte(green),
                     units::colour_byte(blue));
}

std::string hex_colour_text_alpha(float red, float green, float blue, float alpha) {
  std::string text = hex_colour_text(red, green, blue);
  if (alpha < 0.999f) text += fmt::format("{:02X}", units::colour_byte(alpha));
  return text;
}

}  // namespace lt::app
