#include "lt/units/effect_keys/filter_list.hpp"

#include <fmt/format.h>

#include <array>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_key_names.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kExample = "blur(12px) drop-shadow(0 4px 8px #0008) brightness(1.2)";

using FunctionParser = EffectParse (*)(const Json&);

struct FilterFunction {
  std::string_view name;
  FunctionParser parse;
};

EffectParse brightness_function(const Json& value) { return parse_brightness_or_contrast(value, "brightness"); }
EffectParse contrast_function(const Json& value) { return parse_brightness_or_contrast(value, "contrast"); }

// The functions listed to users come first, in their listed order; pixelate() is read but not listed.
constexpr std::size_t kListedFunctions = 20;
constexpr std::array<FilterFunction, 21> kFunctions{{
    {"blur", parse_blur},
    {"drop-shadow", parse_drop_shadow},
    {"glow", parse_glow},
    {"grain", parse_grain},
    {"directional-blur", parse_directional_blur},
    {"tint", parse_tint},
    {"zoom-blur", parse_zoom_blur},
    {"sharpen", parse_sharpen},
    {"levels", parse_levels},
    {"posterize", parse_posterize},
    {"displace", parse_displace},
    {"chromatic", parse_chromatic},
    {"lens", parse_lens},
    {"vignette", parse_vignette},
    {"hue-saturation", parse_hue_saturation},
    {"hue-rotate", parse_hue_rotate_function},
    {"saturate", parse_saturate_function},
    {"grayscale", parse_grayscale_function},
    {"brightness", brightness_function},
    {"contrast", contrast_function},
    {"pixelate", parse_pixelate},
}};

Json function_names() {
  Json names = Json::array();
  for (std::size_t i = 0; i < kListedFunctions; ++i) names.push_back(std::string{kFunctions[i].name});
  return names;
}

DesignRefusal filter_refusal(std::string why) {
  return {refusal_codes::bad_value, std::move(why), Json{{"functions", function_names()}}, kExample};
}

bool is_css_white_space(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }

}  // namespace

DesignResult<std::vector<EffectValue>> parse_filter_list(const Json& value) {
  if (!value.is_string()) {
    return refused(filter_refusal(
        fmt::format("filter: expected a string like \"blur(12px)\", got {}", compact_json_text(value))));
  }
  const std::string& text = value.get_ref<const std::string&>();
  std::vector<EffectValue> values;
  if (is_none_text(text) || trim_white_space(text).empty()) return values;
  std::size_t p = 0;
  while (true) {
    while (p < text.size() && is_css_white_space(text[p])) ++p;
    if (p >= text.size()) return values;
    const std::size_t open = text.find('(', p);
    if (open == std::string::npos) {
      return refused(filter_refusal(fmt::format("filter: {} is not a function call", quoted_text(text.substr(p)))));
    }
    const std::string name = ascii_lower(trim_white_space(std::string_view(text).substr(p, open - p)));
    std::size_t close = open;
    for (long long depth = 0; close < text.size(); ++close) {
      if (text[close] == '(') ++depth;
      if (text[close] == ')' && --depth == 0) break;
    }
    if (close >= text.size()) {
      return refused({refusal_codes::bad_value, fmt::format("filter: a ( is not closed in {}", quoted_text(text)),
                      Json::object(), kExample});
    }
    const Json argument(std::string{trim_white_space(std::string_view(text).substr(open + 1, close - open - 1))});
    const auto function = std::find_if(kFunctions.begin(), kFunctions.end(),
                                       [&](const FilterFunction& row) { return row.name == name; });
    if (function == kFunctions.end()) {
      if (auto refusal = find_refused_function(name)) return refused(std::move(*refusal));
      return refused(filter_refusal(fmt::format("filter: {}() is not a function this build knows", name)));
    }
    auto parsed = function->parse(argument);
    if (!parsed) return refused(std::move(parsed.error()));
    if (*parsed) values.push_back(std::move(**parsed));
    p = close + 1;
  }
}

EffectParse parse_saturate_function(const Json& value) {
  if (is_none_word(value)) return no_effect();
  effects::HueSaturation hue;
  if (auto refusal = take(read_effect_factor(value, "saturate"), hue.saturation)) return effect_refused(std::move(*refusal));
  return effect_of(hue);
}

EffectParse parse_grayscale_function(const Json& value) {
  if (is_none_word(value)) return no_effect();
  double amount = 0;
  if (auto refusal = take(read_effect_factor(value, "grayscale"), amount)) return effect_refused(std::move(*refusal));
  if (!(amount >= 0 && amount <= 1)) {
    return effect_refused(effect_out_of_range("grayscale", sentence_number_text(amount), "0", "1", "grayscale(1)"));
  }
  effects::HueSaturation hue;
  hue.saturation = round_to_decimals(1 - amount, 9);
  return effect_of(hue);
}

EffectParse parse_hue_rotate_function(const Json& value) {
  if (is_none_word(value)) return no_effect();
  effects::HueSaturation hue;
  const auto plain = value.is_string() ? read_decimal_text(value.get_ref<const std::string&>()) : std::nullopt;
  if (plain) {
    hue.hue = *plain;
  } else if (auto refusal = take(read_effect_angle(value, "hue-rotate"), hue.hue)) {
    return effect_refused(std::move(*refusal));
  }
  hue.hue = fold_hue(hue.hue);
  return effect_of(hue);
}

}  // namespace lt::units
