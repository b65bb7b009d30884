// hueSaturation and directionalBlur values: a token is an angle only by its unit.
#include <fmt/format.h>

#include <cmath>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kHueForm = "hue [saturation] [lightness]";
constexpr std::string_view kHueExample = "30deg 120% 10%";
constexpr std::string_view kDirectionForm = "length [angle]";
constexpr std::string_view kDirectionExample = "40px 30deg";

DesignRefusal hue_refusal(std::string why) { return effect_form_refusal(std::move(why), kHueForm, kHueExample); }
DesignRefusal direction_refusal(std::string why) {
  return effect_form_refusal(std::move(why), kDirectionForm, kDirectionExample);
}

bool has_angle_unit(std::string_view token) {
  const std::string lower = ascii_lower(token);
  for (const std::string_view unit : {"deg", "rad", "turn", "grad", "\u00B0"}) {
    if (lower.ends_with(unit)) return true;
  }
  return false;
}

DesignResult<double> folded_hue(const Json& value) {
  auto hue = read_effect_angle(value, "hue");
  if (hue) *hue = fold_hue(*hue);
  return hue;
}

EffectParse hue_from_text(const std::string& text) {
  effects::HueSaturation value;
  bool has_angle = false;
  std::size_t others = 0;
  for (const std::string_view token : split_value_parts(text)) {
    const Json token_json(std::string{token});
    std::optional<DesignRefusal> refusal;
    if (has_angle_unit(token)) {
      if (has_angle) return effect_refused(hue_refusal(fmt::format("hueSaturation: two angles ({})", quoted_text(token))));
      refusal = take(folded_hue(token_json), value.hue);
      has_angle = true;
    } else if (others == 0) {
      refusal = take(read_effect_factor(token_json, "saturation"), value.saturation);
      ++others;
    } else if (others == 1) {
      refusal = take(read_effect_factor(token_json, "lightness"), value.lightness);
      ++others;
    } else {
      return effect_refused(hue_refusal(fmt::format("hueSaturation: {} is not understood", quoted_text(token))));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(value);
}

EffectParse hue_from_object(const Json& object) {
  effects::HueSaturation value;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "hue") {
      const auto plain = member.is_string() ? read_decimal_text(member.get_ref<const std::string&>()) : std::nullopt;
      if (plain) {
        value.hue = fold_hue(*plain);
      } else {
        refusal = take(folded_hue(member), value.hue);
      }
    } else if (name == "saturation") {
      refusal = take(read_effect_factor(member, "saturation"), value.saturation);
    } else if (name == "lightness") {
      refusal = take(read_effect_factor(member, "lightness"), value.lightness);
    } else {
      return effect_refused(effect_member_refusal(
          fmt::format("hueSaturation: {} is not a hue/saturation setting", name), {"hue", "saturation", "lightness"},
          kHueExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(value);
}

EffectParse direction_from_text(const std::string& text) {
  effects::DirectionalBlur value;
  bool has_angle = false;
  bool has_length = false;
  for (const std::string_view token : split_value_parts(text)) {
    const Json token_json(std::string{token});
    std::optional<DesignRefusal> refusal;
    if (has_angle_unit(token)) {
      if (has_angle) {
        return effect_refused(direction_refusal(fmt::format("directionalBlur: two angles ({})", quoted_text(token))));
      }
      refusal = take(read_effect_angle(token_json, "directional blur angle"), value.angle);
      has_angle = true;
    } else if (!has_length) {
      refusal = take(read_px_length(token_json, "directional blur length"), value.length);
      has_length = true;
    } else if (!has_angle) {
      // Without an angle unit the angle reader refuses it, naming what it lacks.
      refusal = take(read_effect_angle(token_json, "directional blur angle"), value.angle);
      has_angle = true;
    } else {
      return effect_refused(
          direction_refusal(fmt::format("directionalBlur: {} is not understood", quoted_text(token))));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(value);
}

EffectParse direction_from_object(const Json& object) {
  effects::DirectionalBlur value;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "length") {
      refusal = take(read_px_length(member, "directional blur length"), value.length);
    } else if (name == "angle") {
      refusal = take(read_effect_angle(member, "directional blur angle"), value.angle);
    } else {
      return effect_refused(effect_member_refusal(
          fmt::format("directionalBlur: {} is not a directional blur setting", name), {"length", "angle"},
          kDirectionExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(value);
}

}  // namespace

double fold_hue(double degrees) {
  if (std::fabs(degrees) <= 180) return degrees;
  double turned = std::fmod(degrees, 360.0);
  if (turned < 0) turned += 360;
  if (turned > 180) turned -= 360;
  return round_to_decimals(turned, 9);
}

EffectParse parse_hue_saturation(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::HueSaturation hue;
    if (auto refusal = take(folded_hue(value), hue.hue)) return effect_refused(std::move(*refusal));
    return effect_of(hue);
  }
  if (value.is_string()) return hue_from_text(value.get_ref<const std::string&>());
  if (value.is_object()) return hue_from_object(value);
  return effect_refused(effect_expected_refusal("hueSaturation", "\"30deg 120% 10%\"", value, kHueForm, kHueExample));
}

EffectParse parse_directional_blur(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    effects::DirectionalBlur direction;
    if (auto refusal = take(read_px_length(value, "directional blur length"), direction.length)) {
      return effect_refused(std::move(*refusal));
    }
    return effect_of(direction);
  }
  if (value.is_string()) return direction_from_text(value.get_ref<const std::string&>());
  if (value.is_object()) return direction_from_object(value);
  return effect_refused(
      effect_expected_refusal("directionalBlur", "\"40px 30deg\"", value, kDirectionForm, kDirectionExample));
}

}  // namespace lt::units
