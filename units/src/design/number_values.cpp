#include "lt/units/design/number_values.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the leading digit, used to tell overflow from underflow when the
// conversion is out of range. Saturates far beyond the range of a double.
long long leading_digit_magnitude(std::string_view mantissa, long long exponent) {
  long long magnitude = 0;
  bool seen_point = false;
  bool seen_nonzero = false;
  for (const char c : mantissa) {
    if (c == '.') {
      seen_point = true;
    } else if (is_digit(c)) {
      if (!seen_point) {
        if (seen_nonzero || c != '0') {
          seen_nonzero = true;
          ++magnitude;
        }
      } else if (!seen_nonzero) {
        if (c != '0') {
          seen_nonzero = true;
        } else {
          --magnitude;
        }
      }
    }
  }
  return magnitude + exponent;
}

long long saturated_exponent(std::string_view digits, bool negative) {
  long long value = 0;
  for (const char c : digits) {
    if (value < 1'000'000'000) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

const Json& number_form() {
  static const Json form = {{"form", "a number, or a number with a unit"}};
  return form;
}

DesignRefusal not_a_number_refusal(std::string_view key, std::string_view quoted, const Json& example) {
  return {rc::bad_number, fmt::format("{}: {} is not a number with a unit", key, quoted), number_form(), example};
}

// How a typed reader turns number-and-unit into its value: number * multiplier / divisor.
struct UnitRule {
  std::string_view unit;
  double multiplier;
  double divisor;
};

struct UnitReading {
  double value = 0;
  const UnitRule* rule = nullptr;  // null for a bare JSON number
};

Json listed_units_json(std::span<const std::string_view> listed) {
  Json units = Json::array();
  for (const std::string_view unit : listed) units.push_back(std::string(unit));
  return units;
}

DesignResult<UnitReading> read_with_units(const Json& value, std::string_view key, const Json& example,
                                          std::span<const UnitRule> rules, std::span<const std::string_view> listed) {
  auto first = read_number_or_text(value, key, example);
  if (!first) return refused(std::move(first.error()));
  if (const double* number = std::get_if<double>(&*first)) return UnitReading{*number, nullptr};
  const std::string_view text = std::get<std::string_view>(*first);
  auto read = read_number_and_unit(text, key, example);
  if (!read) return refused(std::move(read.error()));
  if (read->unit.empty()) {
    Json valid = Json::object();
    valid["units"] = listed_units_json(listed);
    valid["number"] = "uses the default unit";
    return refused({rc::unit_needed,
                    fmt::format("{}: {} is a string with no unit; send the number {} or add a unit", key,
                                quoted_text(text), trim_white_space(text)),
                    std::move(valid), example});
  }
  for (const UnitRule& rule : rules) {
    if (rule.unit == read->unit) return UnitReading{read->number * rule.multiplier / rule.divisor, &rule};
  }
  Json valid = Json::object();
  valid["units"] = listed_units_json(listed);
  return refused({rc::bad_unit, fmt::format("{} does not take the unit {}", key, quoted_text(read->unit)),
                  std::move(valid), example});
}

constexpr std::array<UnitRule, 3> kLengthRules{{{"px", 1, 1}, {"pt", 1.3333333333333333, 1}, {"%", 1, 1}}};
constexpr std::array<std::string_view, 3> kLengthUnits{"px", "pt", "%"};
constexpr std::array<UnitRule, 1> kPercentRules{{{"%", 1, 100}}};
constexpr std::array<std::string_view, 1> kPercentUnits{"%"};
constexpr std::array<UnitRule, 5> kAngleRules{
    {{"deg", 1, 1}, {"\u00B0", 1, 1}, {"rad", 57.29577951308232, 1}, {"turn", 360, 1}, {"grad", 0.9, 1}}};
constexpr std::array<std::string_view, 4> kAngleUnits{"deg", "turn", "rad", "grad"};

}  // namespace

std::optional<PlainNumber> parse_plain_number(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits_start = i;
  std::size_t digit_count = 0;
  while (i < n && is_digit(text[i])) ++i, ++digit_count;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++digit_count;
  }
  if (digit_count == 0) return std::nullopt;
  const std::string_view mantissa = text.substr(digits_start, i - digits_start);
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent_negative = text[j++] == '-';
    const std::size_t exponent_digits = j;
    while (j < n && is_digit(text[j])) ++j;
    if (j > exponent_digits) {
      exponent = saturated_exponent(text.substr(exponent_digits, j - exponent_digits), exponent_negative);
      i = j;
    }
  }
  // from_chars takes no leading '+', so convert from the digits on and put the sign back.
  const std::string_view unsigned_text = text.substr(digits_start, i - digits_start);
  double value = 0;
  const auto result = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    value = leading_digit_magnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc() || result.ptr != unsigned_text.data() + unsigned_text.size()) {
    return std::nullopt;
  }
  return PlainNumber{negative ? -value : value, text.substr(0, i), text.substr(i)};
}

std::optional<double> read_decimal_text(std::string_view text) {
  const auto number = parse_plain_number(text);
  if (!number || !number->rest.empty() || !std::isfinite(number->value)) return std::nullopt;
  return number->value;
}

DesignResult<NumberAndUnit> read_number_and_unit(std::string_view text, std::string_view key, const Json& example) {
  const std::string_view trimmed = trim_white_space(text);
  const auto number = parse_plain_number(trimmed);
  if (!number || !std::isfinite(number->value)) return refused(not_a_number_refusal(key, quoted_text(text), example));
  if (white_space_prefix_length(number->rest) != 0) {
    return refused({rc::space_in_unit,
                    fmt::format("{}: {} has a space between the number and its unit", key, quoted_text(text)),
                    Json{{"form", "<number><unit> with no space"}},
                    std::string(number->taken) + remove_white_space(number->rest)});
  }
  return NumberAndUnit{number->value, ascii_lower(trim_white_space(number->rest))};
}

DesignResult<NumberOrText> read_number_or_text(const Json& value, std::string_view key, const Json& example) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
      return refused(not_a_number_refusal(key, quoted_text(plain_decimal_text(number)), example));
    }
    return NumberOrText{number};
  }
  if (value.is_string()) return NumberOrText{std::string_view(value.get_ref<const std::string&>())};
  return refused({rc::bad_number,
                  fmt::format("{}: expected a number or a string with a unit, got {}", key, compact_json_text(value)),
                  number_form(), example});
}

double resolve_length(const LengthValue& length, double reference) {
  return length.unit == LengthUnit::Percent ? length.value / 100 * reference : length.value;
}

DesignResult<LengthValue> parse_length(const Json& value, std::string_view key) {
  auto read = read_with_units(value, key, "120px", kLengthRules, kLengthUnits);
  if (!read) return refused(std::move(read.error()));
  const bool percent = read->rule != nullptr && read->rule->unit == "%";
  return LengthValue{percent ? LengthUnit::Percent : LengthUnit::Px, read->value};
}

DesignResult<double> parse_percent(const Json& value, std::string_view key) {
  auto read = read_with_units(value, key, "120%", kPercentRules, kPercentUnits);
  if (!read) return refused(std::move(read.error()));
  return read->value;
}

DesignResult<double> parse_angle(const Json& value, std::string_view key) {
  auto read = read_with_units(value, key, "45deg", kAngleRules, kAngleUnits);
  if (!read) return refused(std::move(read.error()));
  return read->value;
}

double round_to_decimals(double x, int places) {
  if (!std::isfinite(x)) return x;
  const double factor = std::pow(10.0, places);
  const double scaled = x * factor;
  // Past the range of a double the number has no digits left to round.
  if (!std::isfinite(scaled)) return x;
  const double rounded = std::round(scaled) / factor;
  return rounded == 0 ? 0.0 : rounded;
}

std::string percent_text(double x) { return plain_decimal_text(round_to_decimals(x, 4)) + "%"; }

}  // namespace lt::units
