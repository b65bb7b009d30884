// Strict UTF-8 decoding shared by shaping, bidirectional analysis and font coverage.
#include "lt/engine/text/utf8_text.hpp"

#include <limits>
#include <string>

#include "lt/units/unicode_text.hpp"

namespace lt::engine {

std::optional<CodePoint> decode_code_point(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return std::nullopt;
  const units::FirstCharacter first = units::decode_first_character(text.substr(offset));
  if (first.length == 0) return std::nullopt;
  return CodePoint{first.code_point, static_cast<std::uint32_t>(offset), static_cast<std::uint8_t>(first.length)};
}

char32_t next_code_point_or_replacement(std::string_view text, std::size_t& at) {
  const auto cp = decode_code_point(text, at);
  if (!cp) {
    ++at;
    return U'\uFFFD';
  }
  at += cp->byte_length;
  return cp->value;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decode_code_point(text, i);
    if (!cp) return false;
    i += cp->byte_length;
  }
  return true;
}

std::optional<std::vector<CodePoint>> decode_utf8(std::string_view text) {
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto cp = decode_code_point(text, i);
    if (!cp) return std::nullopt;
    out.push_back(*cp);
    i += cp->byte_length;
  }
  return out;
}

void append_utf8(std::string& out, char32_t v) {
  if (v < 0x80) {
    out.push_back(static_cast<char>(v));
  } else if (v < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (v >> 6)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else if (v < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (v >> 12)));
    out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (v >> 18)));
    out.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  }
}

}  // namespace lt::engine
