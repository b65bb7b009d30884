// glow and tint values.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kGlowForm = "radius [color] [strength] [mix]";
constexpr std::string_view kGlowExample = "12px #ffcc00 0.6";
constexpr std::string_view kTintForm = "[dark] light [amount]";
constexpr std::string_view kTintExample = "#102040 #ffd080 0.8";

DesignRefusal glow_refusal(std::string why) { return effect_form_refusal(std::move(why), kGlowForm, kGlowExample); }
DesignRefusal tint_refusal(std::string why) { return effect_form_refusal(std::move(why), kTintForm, kTintExample); }

EffectParse glow_from_object(const Json& object) {
  effects::Glow glow;
  auto radius = object.find("radius");
  if (radius == object.end()) radius = object.find("px");
  const bool has_radius = radius != object.end();
  if (has_radius) {
    if (auto refusal = take(read_px_length(*radius, "glow radius"), glow.radius)) return effect_refused(std::move(*refusal));
  }
  if (const auto colour = object.find("color"); colour != object.end()) {
    DisplayColour read;
    if (auto refusal = take(parse_colour(*colour), read)) return effect_refused(std::move(*refusal));
    glow.color = read;
  }
  if (const auto strength = object.find("strength"); strength != object.end()) {
    if (auto refusal = take(read_effect_factor(*strength, "glow strength"), glow.strength)) {
      return effect_refused(std::move(*refusal));
    }
  }
  if (const auto mix = object.find("mix"); mix != object.end()) {
    if (auto refusal = take(read_effect_factor(*mix, "glow mix"), glow.mix)) return effect_refused(std::move(*refusal));
  }
  if (!has_radius) return effect_refused(glow_refusal("glow needs a radius in px"));
  return effect_of(glow);
}

EffectParse glow_from_text(const std::string& text) {
  effects::Glow glow;
  bool has_radius = false;
  std::vector<double> numbers;
  for (const std::string_view token : split_value_parts(text)) {
    const Json token_json(std::string{token});
    const bool length = number_with_unit(token, {"px", "pt"});
    const bool percent = number_with_unit(token, {"%"});
    const bool plain = number_with_unit(token, {""});
    if (length || ((percent || plain) && !has_radius)) {
      if (has_radius) {
        return effect_refused(glow_refusal(
            fmt::format("glow: {} after the radius should be a 0-1 number or a %", quoted_text(token))));
      }
      if (auto refusal = take(read_px_length(token_json, "glow radius"), glow.radius)) {
        return effect_refused(std::move(*refusal));
      }
      has_radius = true;
    } else if (percent || plain) {
      double number = 0;
      if (auto refusal = take(read_effect_factor(token_json, "glow"), number)) return effect_refused(std::move(*refusal));
      numbers.push_back(number);
    } else {
      DisplayColour colour;
      if (auto refusal = take(parse_effect_colour(token, "glow"), colour)) return effect_refused(std::move(*refusal));
      glow.color = colour;
    }
  }
  if (numbers.size() > 2) {
    return effect_refused(glow_refusal(fmt::format("glow: {} has too many numbers", quoted_text(text))));
  }
  if (!numbers.empty()) glow.strength = numbers[0];
  if (numbers.size() > 1) glow.mix = numbers[1];
  if (!has_radius) return effect_refused(glow_refusal("glow needs a radius in px"));
  return effect_of(glow);
}

EffectParse tint_from_object(const Json& object) {
  effects::Tint tint;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "amount") {
      refusal = take(read_effect_factor(member, "tint amount"), tint.amount);
    } else if (name == "dark") {
      refusal = take(parse_colour(member), tint.dark);
    } else if (name == "light") {
      refusal = take(parse_colour(member), tint.light);
    } else {
      return effect_refused(effect_member_refusal(fmt::format("tint: {} is not a tint setting", name),
                                                  {"dark", "light", "amount"}, kTintExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(tint);
}

EffectParse tint_from_text(const std::string& text) {
  effects::Tint tint;
  bool has_amount = false;
  std::vector<DisplayColour> colours;
  for (const std::string_view token : split_value_parts(text)) {
    if (number_with_unit(token, {"", "%"})) {
      if (has_amount) return effect_refused(tint_refusal(fmt::format("tint: two amounts ({})", quoted_text(token))));
      if (auto refusal = take(read_effect_factor(Json(std::string{token}), "tint amount"), tint.amount)) {
        return effect_refused(std::move(*refusal));
      }
      has_amount = true;
      continue;
    }
    DisplayColour colour;
    if (auto refusal = take(parse_effect_colour(token, "tint"), colour)) return effect_refused(std::move(*refusal));
    colours.push_back(colour);
  }
  if (colours.size() > 2) {
    return effect_refused(tint_refusal(fmt::format("tint: {} has more than two colours", quoted_text(text))));
  }
  if (colours.size() == 1) tint.light = colours[0];
  if (colours.size() == 2) {
    tint.dark = colours[0];
    tint.light = colours[1];
  }
  return effect_of(tint);
}

}  // namespace

EffectParse parse_glow(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Glow glow;
    if (auto refusal = take(read_px_length(value, "glow radius"), glow.radius)) return effect_refused(std::move(*refusal));
    return effect_of(glow);
  }
  if (value.is_object()) return glow_from_object(value);
  if (value.is_string()) return glow_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("glow", "\"12px #ffcc00 0.6\"", value, kGlowForm, kGlowExample));
}

EffectParse parse_tint(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::Tint tint;
    if (auto refusal = take(read_effect_factor(value, "tint amount"), tint.amount)) return effect_refused(std::move(*refusal));
    return effect_of(tint);
  }
  if (value.is_object()) return tint_from_object(value);
  if (value.is_string()) return tint_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("tint", "\"#102040 #ffd080 0.8\"", value, kTintForm, kTintExample));
}

}  // namespace lt::units
