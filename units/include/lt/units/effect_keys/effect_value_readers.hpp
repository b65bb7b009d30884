#pragma once
// The small readers every effect value parser shares: the word none, value parts, px lengths,
// factors, angles, colours, levels and plain numbers, and the out-of-range refusal. None of them
// checks a range; every number they give is finite.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// A JSON string whose text, trimmed of Unicode white space, is "none" in any ASCII letter case.
[[nodiscard]] bool is_none_word(const Json& value);
[[nodiscard]] bool is_none_text(std::string_view text);

// The parts of a CSS-like value: separated by commas and Unicode white space while no parenthesis
// is open (a stray ")" lowers the depth below zero, which still separates). No empty parts; the
// views point into `text`.
[[nodiscard]] std::vector<std::string_view> split_value_parts(std::string_view text);

// A length that must be px: a JSON number or a plain-number string is px, "px" and "pt" (x 4/3)
// are taken; a percentage is refused with bad-unit naming `label`; other refusals of parse_length
// are passed on.
[[nodiscard]] DesignResult<double> read_px_length(const Json& value, std::string_view label);

// One length part of a shape: a plain number or px / pt is px, "N%" is N / 100 x reference.
[[nodiscard]] DesignResult<double> read_length_part(std::string_view part, double reference, std::string_view label);

// "{label}: {value} is too large a number": a finite text whose result leaves the range of a double.
[[nodiscard]] DesignRefusal too_large_refusal(std::string_view label, const Json& value, Json example);

// A black or white level of the levels effect: a number n (JSON or text) is n / 255, "n%" is n / 100.
[[nodiscard]] DesignResult<double> read_level_value(const Json& value, std::string_view label);

// A JSON number, or a string that is a plain number once trimmed; otherwise bad-value with the
// caller's valid and example.
[[nodiscard]] DesignResult<double> read_plain_number_value(const Json& value, std::string_view label, const Json& valid,
                                                           const Json& example);

// A factor: a plain-number string as it is, anything else through parse_percent ("60%" is 0.6,
// the JSON number 60 is 60).
[[nodiscard]] DesignResult<double> read_effect_factor(const Json& value, std::string_view name);

// Degrees through parse_angle, refused when the conversion leaves the range of a double.
[[nodiscard]] DesignResult<double> read_effect_angle(const Json& value, std::string_view name);

// One colour token through parse_colour; a refusal keeps its code, valid and example, and its
// sentence gains the prefix "<name>: ".
[[nodiscard]] DesignResult<DisplayColour> parse_effect_colour(std::string_view text, std::string_view name);

// {out-of-range, "<name>: <value text> is outside <low>..<high>", {range: [low, high]}, example}.
[[nodiscard]] DesignRefusal effect_out_of_range(std::string_view name, std::string value_text, std::string_view low,
                                                std::string high, Json example);

}  // namespace lt::units
