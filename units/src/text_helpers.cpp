#include "lt/units/text_helpers.hpp"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "lt/units/unicode_text.hpp"

namespace lt::units {
namespace {

// Byte length of the white-space character that ends the text, or 0.
std::size_t white_space_suffix_length(std::string_view text) {
  for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
    const std::string_view tail = text.substr(text.size() - length);
    if (white_space_prefix_length(tail) == length) return length;
  }
  return 0;
}

// Characters a reader of a quoted text could not see or tell apart: controls (C0 and C1), format
// characters such as U+200B, line and paragraph separators, spaces other than U+0020, private-use and
// unassigned code points.
bool hidden_in_text(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
      return true;
    case U_SPACE_SEPARATOR:
      return c != ' ';
    default:
      return false;
  }
}

}  // namespace

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::size_t white_space_prefix_length(std::string_view text) {
  if (text.empty()) return 0;
  const FirstCharacter first = decode_first_character(text);
  return first.length != 0 && is_white_space(first.code_point) ? first.length : 0;
}

std::string_view trim_white_space(std::string_view text) {
  while (const std::size_t n = white_space_prefix_length(text)) text.remove_prefix(n);
  while (const std::size_t n = white_space_suffix_length(text)) text.remove_suffix(n);
  return text;
}

std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t n = white_space_prefix_length(text.substr(i))) {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      i += n;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

std::string remove_white_space(std::string_view text) {
  std::string out;
  for (const std::string_view piece : split_white_space(text)) out.append(piece);
  return out;
}

std::u32string utf8_code_points(std::string_view text) { return decode_utf8(text, InvalidUtf8::escape); }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string quoted_text(std::string_view text) {
  std::string out = "\"";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    // One character at a time: a UTF-8 character takes at most four bytes.
    const auto window = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - at, 4));
    std::int32_t used = 0;
    UChar32 c = 0;
    U8_NEXT(bytes + at, used, window, c);
    const std::string_view character = text.substr(at, static_cast<std::size_t>(used));
    at += static_cast<std::size_t>(used);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case 0:
        out += "\\0";
        break;
      default:
        if (c < 0) {
          out += "\xEF\xBF\xBD";  // bytes that are not UTF-8 show as U+FFFD
        } else if (hidden_in_text(c)) {
          out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
        } else {
          out.append(character);
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string plain_decimal_text(double value) {
  if (value == 0) return "0";
  // The largest double written out in fixed form takes 309 digits.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

std::string sentence_number_text(double value) {
  if (std::isfinite(value) && std::fabs(value) >= 1e21) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return std::string(buffer.data(), result.ptr);
  }
  return plain_decimal_text(value);
}

}  // namespace lt::units
