// chromatic aberration values.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kForm = "amount [x y] [red=% green=% blue=% falloff=% invert linear|radial angle=deg]";
constexpr std::string_view kExample = "4px 50% 50%";

DesignRefusal chromatic_refusal(std::string why) { return effect_form_refusal(std::move(why), kForm, kExample); }

DesignResult<bool> parse_chromatic_invert(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) {
    const double number = value.get<double>();
    if (!std::isnan(number)) return number > 0.5;
  }
  if (value.is_string()) {
    const std::string word = ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
    if (word == "1" || word == "on" || word == "yes" || word == "true") return true;
    if (word == "0" || word == "no" || word == "off" || word == "false") return false;
  }
  return refused(
      chromatic_refusal(fmt::format("chromatic invert: expected true or false, got {}", compact_json_text(value))));
}

// True for linear, false for radial.
DesignResult<bool> parse_chromatic_mode(const Json& value) {
  if (value.is_string()) {
    const std::string word = ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
    if (word == "radial") return false;
    if (word == "linear") return true;
  }
  return refused({refusal_codes::bad_value,
                  fmt::format("chromatic mode: expected \"radial\" or \"linear\", got {}", compact_json_text(value)),
                  Json{{"modes", Json::array({"radial", "linear"})}}, kExample});
}

DesignResult<double> parse_chromatic_fraction(std::string_view text, std::string_view name) {
  if (const auto number = read_decimal_text(text)) return *number;
  if (number_with_unit(text, {"%"})) return parse_percent(Json(std::string{text}), name);
  return refused(chromatic_refusal(fmt::format("chromatic: {} is not a number or a percentage", quoted_text(text))));
}

DesignRefusal unknown_setting(std::string_view name) {
  return effect_member_refusal(
      fmt::format("chromatic: {} is not a chromatic setting", name),
      {"amount", "x", "y", "red", "green", "blue", "falloff", "invert", "mode", "angle"}, kExample);
}

struct Share {
  double* field;
  std::string_view label;  // the name its reader gives in refusals
};

// red, green, blue and falloff: read the same way as a member and as an option.
std::optional<Share> share_of(effects::Chromatic& value, std::string_view name) {
  if (name == "red") return Share{&value.red, "chromatic red"};
  if (name == "green") return Share{&value.green, "chromatic green"};
  if (name == "blue") return Share{&value.blue, "chromatic blue"};
  if (name == "falloff") return Share{&value.falloff, "chromatic falloff"};
  return std::nullopt;
}

EffectParse chromatic_from_object(const Json& object) {
  effects::Chromatic value;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "amount") {
      refusal = take(read_px_length(member, "chromatic amount"), value.amount);
    } else if (name == "x") {
      refusal = take(read_effect_factor(member, "chromatic centre x"), value.x);
    } else if (name == "y") {
      refusal = take(read_effect_factor(member, "chromatic centre y"), value.y);
    } else if (const auto share = share_of(value, name)) {
      refusal = take(read_effect_factor(member, share->label), *share->field);
    } else if (name == "angle") {
      refusal = take(read_effect_angle(member, "chromatic angle"), value.angle);
    } else if (name == "invert") {
      refusal = take(parse_chromatic_invert(member), value.invert);
    } else if (name == "mode") {
      refusal = take(parse_chromatic_mode(member), value.linear);
    } else {
      return effect_refused(unknown_setting(name));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(value);
}

EffectParse chromatic_from_text(const std::string& text) {
  effects::Chromatic value;
  std::vector<std::string_view> positions;
  for (const std::string_view token : split_value_parts(text)) {
    std::optional<DesignRefusal> refusal;
    if (const std::size_t equals = token.find('='); equals != std::string_view::npos) {
      const std::string name = ascii_lower(trim_white_space(token.substr(0, equals)));
      const std::string_view setting = token.substr(equals + 1);
      if (const auto share = share_of(value, name)) {
        refusal = take(parse_chromatic_fraction(setting, share->label), *share->field);
      } else if (name == "angle") {
        refusal = take(read_effect_angle(Json(std::string{setting}), "chromatic angle"), value.angle);
      } else if (name == "invert") {
        refusal = take(parse_chromatic_invert(Json(std::string{setting})), value.invert);
      } else if (name == "mode") {
        refusal = take(parse_chromatic_mode(Json(std::string{setting})), value.linear);
      } else {
        refusal = unknown_setting(name);
      }
    } else if (const std::string word = ascii_lower(token); word == "invert") {
      value.invert = true;
    } else if (word == "linear" || word == "radial") {
      value.linear = word == "linear";
    } else {
      positions.push_back(token);
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  if (positions.size() != 1 && positions.size() != 3) {
    return effect_refused(chromatic_refusal(
        fmt::format("chromatic: {} is not an amount or an amount and a centre (x y)", quoted_text(text))));
  }
  if (auto refusal = take(read_px_length(Json(std::string{positions[0]}), "chromatic amount"), value.amount)) {
    return effect_refused(std::move(*refusal));
  }
  if (positions.size() == 3) {
    if (auto refusal = take(parse_chromatic_fraction(positions[1], "chromatic centre x"), value.x)) {
      return effect_refused(std::move(*refusal));
    }
    if (auto refusal = take(parse_chromatic_fraction(positions[2], "chromatic centre y"), value.y)) {
      return effect_refused(std::move(*refusal));
    }
  }
  return effect_of(value);
}

}  // namespace

EffectParse parse_chromatic(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Chromatic chromatic;
    if (auto refusal = take(read_px_length(value, "chromatic amount"), chromatic.amount)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(chromatic);
  }
  if (value.is_object()) return chromatic_from_object(value);
  if (value.is_string()) return chromatic_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("chromatic", "\"4px 50% 50%\"", value, kForm, kExample));
}

}  // namespace lt::units
