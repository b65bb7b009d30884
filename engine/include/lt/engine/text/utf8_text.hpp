#pragma once
// Strict UTF-8 reading: overlong forms, surrogates and values past U+10FFFF are invalid.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lt::engine {

struct CodePoint {
  char32_t value = 0;
  std::uint32_t byte_offset = 0;  // where the character starts in the text
  std::uint8_t byte_length = 0;   // 1 to 4
};

// Decodes the character starting at `offset`; nullopt when the bytes there are not valid UTF-8.
[[nodiscard]] std::optional<CodePoint> decode_code_point(std::string_view text, std::size_t offset);

// The character at `at`, moving `at` past it; where the bytes are not valid UTF-8 it reads one
// U+FFFD and moves past one byte, so a damaged text still reads to its end.
[[nodiscard]] char32_t next_code_point_or_replacement(std::string_view text, std::size_t& at);

[[nodiscard]] bool is_valid_utf8(std::string_view text);

// Every character with its byte offset; nullopt for invalid UTF-8 or a text of 4 GiB or more.
[[nodiscard]] std::optional<std::vector<CodePoint>> decode_utf8(std::string_view text);

// Appends the UTF-8 form of a Unicode scalar value.
void append_utf8(std::string& out, char32_t value);

}  // namespace lt::engine
