#pragma once
// Value forms of the command-line reports: quoted text and plain numbers.
#include <cstdint>
#include <string>
#include <string_view>

namespace lt::app {

// Text between double quotes with backslash escapes for the double quote, the backslash, tab, carriage
// return, line feed and NUL, other control and invisible characters as \u{hex} by code point (the units
// library's quoting).
[[nodiscard]] std::string quoted_text(std::string_view text);

// The shortest decimal that reads back to the same value, never in exponent form, without a fraction
// when the value is whole (30, 0.5, 1e20 as 100000000000000000000); "NaN", "inf", "-inf"; -0 as "0".
[[nodiscard]] std::string plain_number(double value);

// Truncates toward zero, saturating at the 64-bit limits; NaN gives 0.
[[nodiscard]] int64_t saturating_whole(double value);

// A report line label padded to the 11 columns of the reports ("wrote      : ").
[[nodiscard]] std::string report_label(std::string_view label);

}  // namespace lt::app
