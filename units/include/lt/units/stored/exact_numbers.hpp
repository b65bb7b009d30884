#pragma once
// Number conversions of the stored form that must read back bit for bit, and the number text
// used inside stored CSS-like strings ("cubic-bezier(...)", "color(srgb ...)").
//
// Every converter evaluates its forward formula F and, to check, the reverse formula R that the
// reader applies, as separate double operations in the written order. With `exact` set the result
// s must satisfy bits(R(s)) == bits(x); failing that, the nearest of the 48 neighbouring doubles
// on each side that does (away from zero first at equal distance), then a signed zero; else none.
#include <optional>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::units {

// x / divisor, read back as r * divisor (an object's start frame from its left).
[[nodiscard]] std::optional<double> exact_divide(bool exact, double x, double divisor);
// x * factor, read back as r / factor.
[[nodiscard]] std::optional<double> exact_multiply(bool exact, double x, double factor);
// (1 - x) * factor, read back as 1 - (r / factor).
[[nodiscard]] std::optional<double> exact_flip_multiply(bool exact, double x, double factor);
// 100 * x, read back as r / 100.
[[nodiscard]] std::optional<double> exact_percent(bool exact, double x);
// The BT.709 encoding of one colour component (clamped to 0..1), read back through the decoding.
// With `exact` set an input outside 0..1 never converts.
[[nodiscard]] std::optional<double> exact_bt709_encode(bool exact, double x);

// The BT.709 transfer curve both ways; both clamp their input to 0..1 first.
[[nodiscard]] double bt709_encode(double x);
[[nodiscard]] double bt709_decode(double v);

// The general rule, for converters whose formulas live elsewhere.
template <class Forward, class Reverse>
[[nodiscard]] std::optional<double> exact_convert(bool exact, double x, Forward forward, Reverse reverse);

// A double as a JSON float; null when it is not finite.
[[nodiscard]] Json json_number_of(double x);

// Shortest decimal text that reads back to the same double, never in exponent form: "1", "0.5",
// "-0", "0.0000001". None for a number that is not finite (stored text never holds one).
[[nodiscard]] std::optional<std::string> plain_number_text(double x);

// Reads a whole text as one decimal number: optional sign, digits with an optional point (digits
// on at least one side), optional exponent. No blanks, no hex, no inf or nan words; a number too
// large or too small for a double is refused too.
[[nodiscard]] std::optional<double> read_number_text(std::string_view text);

}  // namespace lt::units

#include "lt/units/stored/exact_numbers_impl.hpp"
