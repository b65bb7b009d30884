#pragma once
// General text helpers: Unicode white space, trimming and splitting, ASCII lowering, the quoted
// form of offending text in refusal sentences, and plain decimal number text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lt::units {

// The Unicode White_Space property (tab to carriage return, space, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
[[nodiscard]] bool is_white_space(char32_t code_point);

// Byte length of the white-space character that starts the UTF-8 text, or 0 when it does not
// start with one. Bytes that are not valid UTF-8 are never white space.
[[nodiscard]] std::size_t white_space_prefix_length(std::string_view text);

// The text without Unicode white space at either end.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

// The pieces between runs of Unicode white space; empty pieces are dropped.
[[nodiscard]] std::vector<std::string_view> split_white_space(std::string_view text);

// The text with every Unicode white-space character removed.
[[nodiscard]] std::string remove_white_space(std::string_view text);

// The characters of UTF-8 text; a byte that is not valid UTF-8 stands for itself as U+DC00 + byte,
// which no valid character equals.
[[nodiscard]] std::u32string utf8_code_points(std::string_view text);

// A to Z lowered; every other byte unchanged.
[[nodiscard]] std::string ascii_lower(std::string_view text);

// The text in double quotes as refusal sentences show it: a backslash before '"' and '\', tab,
// carriage return, line feed and NUL as \t \r \n \0; any other character a reader could not see, by
// code point (C0 and C1 controls, format characters such as U+200B, U+2028, U+2029, spaces other than
// U+0020, private-use and unassigned), as \u{hex}. Bytes that are not UTF-8 show as U+FFFD.
[[nodiscard]] std::string quoted_text(std::string_view text);

// The shortest decimal that reads back as the same double, never in exponent form, without a
// point for a whole number (50, 12.5, 0.0001). Minus zero is written "0".
[[nodiscard]] std::string plain_decimal_text(double value);

// Number text for a sentence: plain_decimal_text, except that a magnitude of 1e21 or more is
// written in the shortest exponent form (1e+300) so that a sentence never carries hundreds of digits.
[[nodiscard]] std::string sentence_number_text(double value);

}  // namespace lt::units
