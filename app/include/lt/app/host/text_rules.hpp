#pragma once
// Small text rules shared by the start-up code and the modes.
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/text_helpers.hpp"

namespace lt::app {

// Decodes the UTF-8 character at `i` and moves past it; a malformed byte gives U+FFFD and moves one byte.
[[nodiscard]] char32_t next_code_point(std::string_view text, size_t& i);
void append_utf8(std::string& out, char32_t code);

// Unicode white space and ASCII lowering are the units library's.
using units::ascii_lower;
inline std::string_view trim_unicode_space(std::string_view text) { return units::trim_white_space(text); }
inline std::vector<std::string_view> split_unicode_words(std::string_view text) {
  return units::split_white_space(text);
}
// True when `text`, with ASCII letters folded, ends in `suffix` (given in lower case).
[[nodiscard]] bool ends_with_folded(std::string_view text, std::string_view suffix);

}  // namespace lt::app
