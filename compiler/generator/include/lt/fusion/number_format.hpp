#pragma once
// The fixed text forms of numbers, values and quoted texts in Fusion tool text. Every writer of the
// generator goes through these, so the same value is always written the same way.
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::fusion {

// General number form: whole numbers as integers ("150", "0" for -0.0), others rounded to six
// decimals and written by format_fusion_float; "inf", "-inf", "NaN" for values that are not finite.
[[nodiscard]] std::string format_fusion_number(double x);

// Float form: always visibly a float ("1.0", "0.08"), exponent form with a sign and two digits
// outside 1e-4..1e16 ("1e-05", "1.5e+16"). Non-finite values print as format_fusion_number does.
[[nodiscard]] std::string format_fusion_float(double x);

// A JSON value as an input value: None, True/False, integers as digits, floats in the float form,
// a string unchanged, arrays and objects as compact JSON.
[[nodiscard]] std::string format_fusion_value(const Json& value);

// A JSON value placed in a numeric input: numbers and booleans as format_fusion_value writes them;
// a string or any other kind takes the input's default, so payload text never reaches the tool text
// unquoted.
[[nodiscard]] std::string format_fusion_numeric_value(const Json& value, double fallback);

// The one escaping of text placed between double quotes: backslash, double quote, CR, LF, tab and
// the other control characters become Lua escapes. Bytes of 0x80 and above pass through.
[[nodiscard]] std::string escape_fusion_text(std::string_view text);
// The escaped text between double quotes.
[[nodiscard]] std::string quote_fusion_text(std::string_view text);

// True for a non-empty text of ASCII letters, digits and "_" only.
[[nodiscard]] bool is_fusion_name(std::string_view text);
// The text with every character outside [A-Za-z0-9_] dropped (the result may be empty).
[[nodiscard]] std::string keep_fusion_name_chars(std::string_view text);

// Plain decimal with no exponent and no fraction for whole numbers ("12", "12.5", "1e20" as digits).
[[nodiscard]] std::string plain_decimal_text(double x);

}  // namespace lt::fusion
