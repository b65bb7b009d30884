#pragma once
// Small text rules shared by the start-up code and the modes.
#include <string>
#include <string_view>
#include <vector>

namespace lt::app {

// Decodes the UTF-8 character at `i` and moves past it; a malformed byte gives U+FFFD and moves one byte.
[[nodiscard]] char32_t next_code_point(std::string_view text, size_t& i);
void append_utf8(std::string& out, char32_t code);

// Trims Unicode white space (the White_Space property) from both ends.
[[nodiscard]] std::string_view trim_unicode_space(std::string_view text);
// Splits at runs of Unicode white space; no empty words.
[[nodiscard]] std::vector<std::string_view> split_unicode_words(std::string_view text);
// ASCII letters A-Z lowered; other bytes unchanged.
[[nodiscard]] std::string ascii_lower(std::string_view text);
// True when `text`, with ASCII letters folded, ends in `suffix` (given in lower case).
[[nodiscard]] bool ends_with_folded(std::string_view text, std::string_view suffix);

}  // namespace lt::app
