#pragma once
// UTF-8 to code points and back for readers that count characters, and the one strict decoder
// every reader of UTF-8 shares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lt::units {

// The character at the start of the text and its byte length; length 0 where the bytes are not
// strict UTF-8 (overlong forms, surrogates and values past U+10FFFF included) or the text is empty.
struct FirstCharacter {
  char32_t code_point = 0;
  std::size_t length = 0;
};
[[nodiscard]] FirstCharacter decode_first_character(std::string_view text);

// What an invalid sequence reads as.
enum class InvalidUtf8 : std::uint8_t {
  replacement,  // one U+FFFD for each maximal invalid sequence
  escape,       // each invalid byte alone as U+DC00 + byte, which no valid character equals
};
[[nodiscard]] std::u32string decode_utf8(std::string_view text, InvalidUtf8 invalid);
[[nodiscard]] std::string encode_utf8(std::u32string_view text);
// Unicode default lower-case mapping of the whole text (with the final-sigma rule).
[[nodiscard]] std::string unicode_lower(std::string_view text);

}  // namespace lt::units
