#pragma once
// The one reader of design numbers: a bare JSON number in the key's default unit, or a string of a
// number directly followed by a unit ("120px", "45deg", "50%"). No range is checked here; the keys
// that use the values check their own ranges.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// A number split off the front of a text.
struct PlainNumber {
  double value = 0;        // correctly rounded; infinite when the text overflows a double
  std::string_view taken;  // the characters that made the number
  std::string_view rest;   // what follows, possibly empty
};

// Optional sign, digits, optional point and digits (one digit at least), optional exponent (e, an
// optional sign and at least one digit; without a digit the e stays in the rest). The text is not
// trimmed; words such as inf or nan are not numbers.
[[nodiscard]] std::optional<PlainNumber> parse_plain_number(std::string_view text);

// The whole text as one finite number in the grammar of parse_plain_number, or nothing.
[[nodiscard]] std::optional<double> read_decimal_text(std::string_view text);

struct NumberAndUnit {
  double number = 0;
  std::string unit;  // trimmed, A-Z lowered; empty when there is none
};

// A trimmed text as a finite number followed by an optional unit. Refuses with bad-number (no
// leading number, or not finite) and space-in-unit (white space before the unit). `text` is quoted
// in the sentences as given.
[[nodiscard]] DesignResult<NumberAndUnit> read_number_and_unit(std::string_view text, std::string_view key,
                                                               const Json& example);

// A JSON number as a double, or a JSON string handed on; anything else is refused with bad-number.
// A number that is not finite is refused too.
using NumberOrText = std::variant<double, std::string_view>;
[[nodiscard]] DesignResult<NumberOrText> read_number_or_text(const Json& value, std::string_view key,
                                                             const Json& example);

enum class LengthUnit { Px, Percent };

// A percent length keeps the number as written (50 for "50%"); resolve it with resolve_length.
struct LengthValue {
  LengthUnit unit = LengthUnit::Px;
  double value = 0;
};

// px: the number; percent: number / 100 * reference.
[[nodiscard]] double resolve_length(const LengthValue& length, double reference);

// A bare number is px; "px", "pt" (x 4/3) and "%" are taken. Example "120px".
[[nodiscard]] DesignResult<LengthValue> parse_length(const Json& value, std::string_view key);
// A fraction: a bare number as it is (0.5), "50%" as 0.5. Example "120%".
[[nodiscard]] DesignResult<double> parse_percent(const Json& value, std::string_view key);
// Degrees: a bare number, "deg" or the degree sign, "rad", "turn", "grad". Example "45deg".
[[nodiscard]] DesignResult<double> parse_angle(const Json& value, std::string_view key);

// round(x * 10^places) / 10^places with halves away from zero; never minus zero; NaN and
// infinities pass through.
[[nodiscard]] double round_to_decimals(double x, int places);

// "12.5%": x rounded to 4 decimals, in plain decimal form, followed by "%".
[[nodiscard]] std::string percent_text(double x);

}  // namespace lt::units
