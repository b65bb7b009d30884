#pragma once
// UTF-8 to code points and back for readers that count characters.
#include <string>
#include <string_view>

namespace lt::units {

// Invalid bytes decode as U+FFFD, one byte at a time.
[[nodiscard]] std::u32string decode_utf8(std::string_view text);
[[nodiscard]] std::string encode_utf8(std::u32string_view text);
// Unicode default lower-case mapping of the whole text (with the final-sigma rule).
[[nodiscard]] std::string unicode_lower(std::string_view text);

}  // namespace lt::units
