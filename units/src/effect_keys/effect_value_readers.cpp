#include "lt/units/effect_keys/effect_value_readers.hpp"

#include <fmt/format.h>

#include <cmath>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

Json levels_form() { return Json{{"form", "[inBlack-inWhite] [gamma] [outBlack-outWhite]"}}; }

}  // namespace

// pt and rad multiply, and shapes add and double lengths: a finite text can still leave the range
// of a double.
DesignRefusal too_large_refusal(std::string_view label, const Json& value, Json example) {
  return {rc::bad_number, fmt::format("{}: {} is too large a number", label, compact_json_text(value)),
          Json{{"form", "a number, or a number with a unit"}}, std::move(example)};
}

bool is_none_text(std::string_view text) { return ascii_lower(trim_white_space(text)) == "none"; }

bool is_none_word(const Json& value) { return value.is_string() && is_none_text(value.get_ref<const std::string&>()); }

std::vector<std::string_view> split_value_parts(std::string_view text) {
  std::vector<std::string_view> parts;
  long long depth = 0;
  std::size_t start = 0;
  std::size_t i = 0;
  auto close_part = [&](std::size_t end) {
    if (end > start) parts.push_back(text.substr(start, end - start));
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth <= 0) {
      std::size_t separator = c == ',' ? 1 : white_space_prefix_length(text.substr(i));
      if (separator != 0) {
        close_part(i);
        i += separator;
        start = i;
        continue;
      }
    }
    ++i;
  }
  close_part(text.size());
  return parts;
}

DesignResult<double> read_px_length(const Json& value, std::string_view label) {
  if (value.is_string()) {
    if (const auto number = read_decimal_text(value.get_ref<const std::string&>())) return *number;
  }
  auto length = parse_length(value, label);
  if (!length) return refused(std::move(length.error()));
  if (length->unit == LengthUnit::Percent) {
    return refused({rc::bad_unit,
                    fmt::format("{} does not take %: a blur radius, a shadow offset and a glow radius are px", label),
                    Json{{"units", Json::array({"px", "pt"})}}, "8px"});
  }
  if (!std::isfinite(length->value)) return refused(too_large_refusal(label, value, "8px"));
  return length->value;
}

DesignResult<double> read_length_part(std::string_view part, double reference, std::string_view label) {
  if (const auto number = read_decimal_text(part)) return *number;
  const Json text(std::string{part});
  auto length = parse_length(text, label);
  if (!length) return refused(std::move(length.error()));
  const double px = length->unit == LengthUnit::Percent ? length->value / 100 * reference : length->value;
  if (!std::isfinite(px)) return refused(too_large_refusal(label, text, "120px"));
  return px;
}

DesignResult<double> read_level_value(const Json& value, std::string_view label) {
  const auto refuse = [&] {
    return refused(
        {rc::bad_value,
         fmt::format("levels: {} {} is not a level (0-255 or a percentage)", label, compact_json_text(value)),
         levels_form(), "16-235 1.2 0-255"});
  };
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) return refuse();
    return number / 255;
  }
  const std::string_view text = value.is_string() ? trim_white_space(value.get_ref<const std::string&>()) : "";
  const auto number = parse_plain_number(text);
  if (!number || !std::isfinite(number->value)) return refuse();
  if (number->rest.empty()) return number->value / 255;
  if (number->rest == "%") return number->value / 100;
  return refuse();
}

DesignResult<double> read_plain_number_value(const Json& value, std::string_view label, const Json& valid,
                                             const Json& example) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (std::isfinite(number)) return number;
  } else if (value.is_string()) {
    if (const auto number = read_decimal_text(trim_white_space(value.get_ref<const std::string&>()))) return *number;
  }
  return refused({rc::bad_value, fmt::format("{}: expected a plain number, got {}", label, compact_json_text(value)),
                  valid, example});
}

DesignResult<double> read_effect_factor(const Json& value, std::string_view name) {
  if (value.is_string()) {
    if (const auto number = read_decimal_text(value.get_ref<const std::string&>())) return *number;
  }
  return parse_percent(value, name);
}

DesignResult<double> read_effect_angle(const Json& value, std::string_view name) {
  auto angle = parse_angle(value, name);
  if (angle && !std::isfinite(*angle)) return refused(too_large_refusal(name, value, "45deg"));
  return angle;
}

DesignResult<DisplayColour> parse_effect_colour(std::string_view text, std::string_view name) {
  auto colour = parse_colour(Json(std::string{text}));
  if (!colour) {
    DesignRefusal refusal = std::move(colour.error());
    refusal.why = fmt::format("{}: {}", name, refusal.why);
    return refused(std::move(refusal));
  }
  return colour;
}

DesignRefusal effect_out_of_range(std::string_view name, std::string value_text, std::string_view low, std::string high,
                                  Json example) {
  Json range = Json::array({std::string{low}, high});
  return {rc::out_of_range, fmt::format("{}: {} is outside {}..{}", name, value_text, low, high),
          Json{{"range", std::move(range)}}, std::move(example)};
}

DesignRefusal effect_expected_refusal(std::string_view key, std::string_view expected, const Json& value,
                                      std::string_view form, Json example) {
  return effect_form_refusal(
      fmt::format("{}: expected {} or an object, got {}", key, expected, compact_json_text(value)), form,
      std::move(example));
}

DesignRefusal effect_form_refusal(std::string why, std::string_view form, Json example) {
  return {rc::bad_value, std::move(why), Json{{"form", std::string{form}}}, std::move(example)};
}

DesignRefusal effect_member_refusal(std::string why, std::initializer_list<std::string_view> keys, Json example) {
  Json names = Json::array();
  for (const std::string_view key : keys) names.push_back(std::string{key});
  return {rc::bad_value, std::move(why), Json{{"keys", std::move(names)}}, std::move(example)};
}

bool number_with_unit(std::string_view token, std::initializer_list<std::string_view> units) {
  const auto number = parse_plain_number(token);
  if (!number) return false;
  for (const std::string_view unit : units) {
    if (number->rest == unit) return true;
  }
  return false;
}

bool ends_in_length_unit(std::string_view token) {
  if (token.size() < 2) return false;
  const std::string last = ascii_lower(token.substr(token.size() - 2));
  return last == "px" || last == "pt";
}

}  // namespace lt::units
