// levels and dropShadow values.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kLevelsForm = "[inBlack-inWhite] [gamma] [outBlack-outWhite]";
constexpr std::string_view kLevelsExample = "16-235 1.2 0-255";
constexpr std::string_view kShadowForm = "x y [blur] [color]";
constexpr std::string_view kShadowExample = "0 4px 8px #0008";

DesignRefusal levels_refusal(std::string why) { return effect_form_refusal(std::move(why), kLevelsForm, kLevelsExample); }

std::optional<double> gamma_of(const Json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (std::isfinite(number)) return number;
    return std::nullopt;
  }
  if (value.is_string()) return read_decimal_text(trim_white_space(value.get_ref<const std::string&>()));
  return std::nullopt;
}

EffectParse levels_from_object(const Json& object) {
  effects::Levels levels;
  for (const auto& [name, member] : object.items()) {
    std::optional<DesignRefusal> refusal;
    if (name == "inBlack") {
      refusal = take(read_level_value(member, "input black"), levels.in_black);
    } else if (name == "inWhite") {
      refusal = take(read_level_value(member, "input white"), levels.in_white);
    } else if (name == "outBlack") {
      refusal = take(read_level_value(member, "output black"), levels.out_black);
    } else if (name == "outWhite") {
      refusal = take(read_level_value(member, "output white"), levels.out_white);
    } else if (name == "gamma") {
      const auto gamma = gamma_of(member);
      if (!gamma) return effect_refused(levels_refusal(fmt::format("levels: gamma {} is not a number", compact_json_text(member))));
      levels.gamma = *gamma;
    } else {
      return effect_refused(effect_member_refusal(fmt::format("levels: {} is not a levels setting", name),
                                                  {"inBlack", "inWhite", "gamma", "outBlack", "outWhite"},
                                                  kLevelsExample));
    }
    if (refusal) return effect_refused(std::move(*refusal));
  }
  return effect_of(levels);
}

EffectParse levels_from_text(const std::string& text) {
  effects::Levels levels;
  int ranges = 0;
  bool gamma_read = false;
  for (const std::string_view token : split_value_parts(text)) {
    const std::size_t hyphen = token.find('-', 1);
    if (hyphen != std::string_view::npos) {
      double low = 0;
      double high = 0;
      if (auto refusal = take(read_level_value(Json(std::string{token.substr(0, hyphen)}), "range"), low)) {
        return effect_refused(std::move(*refusal));
      }
      if (auto refusal = take(read_level_value(Json(std::string{token.substr(hyphen + 1)}), "range"), high)) {
        return effect_refused(std::move(*refusal));
      }
      if (ranges == 2) {
        return effect_refused(levels_refusal(fmt::format(
            "levels: {} is a third range (an input range, then an output range)", quoted_text(token))));
      }
      (ranges == 0 ? levels.in_black : levels.out_black) = low;
      (ranges == 0 ? levels.in_white : levels.out_white) = high;
      ++ranges;
      continue;
    }
    const auto gamma = gamma_read ? std::nullopt : read_decimal_text(token);
    if (!gamma) {
      return effect_refused(levels_refusal(fmt::format(
          "levels: {} is not understood (a range such as 16-235, and one gamma)", quoted_text(token))));
    }
    levels.gamma = *gamma;
    gamma_read = true;
  }
  if (ranges == 0 && !gamma_read) {
    return effect_refused(levels_refusal(fmt::format("levels: {} has no range or gamma", quoted_text(text))));
  }
  return effect_of(levels);
}

DesignRefusal shadow_refusal(std::string why) { return effect_form_refusal(std::move(why), kShadowForm, kShadowExample); }

// A member length, 0 when the member is absent; refusals name the bare member.
std::optional<DesignRefusal> shadow_member_px(const Json& object, const char* name, double& target) {
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  return take(read_px_length(*found, name), target);
}

EffectParse shadow_from_object(const Json& object) {
  effects::DropShadow shadow;
  if (const auto colour = object.find("color"); colour != object.end()) {
    if (auto refusal = take(parse_colour(*colour), shadow.color)) return effect_refused(std::move(*refusal));
  }
  for (auto [name, target] : {std::pair{"x", &shadow.x}, std::pair{"y", &shadow.y}, std::pair{"blur", &shadow.blur}}) {
    if (auto refusal = shadow_member_px(object, name, *target)) return effect_refused(std::move(*refusal));
  }
  return effect_of(shadow);
}

EffectParse shadow_from_text(const std::string& text) {
  effects::DropShadow shadow;
  std::vector<std::string_view> lengths;
  bool colour_read = false;
  for (const std::string_view token : split_value_parts(text)) {
    if (number_with_unit(token, {"", "%", "px", "pt"})) {
      lengths.push_back(token);
      continue;
    }
    if (colour_read) {
      return effect_refused(shadow_refusal(fmt::format("dropShadow: more than one colour in {}", quoted_text(text))));
    }
    if (auto refusal = take(parse_effect_colour(token, "dropShadow"), shadow.color)) {
      return effect_refused(std::move(*refusal));
    }
    colour_read = true;
  }
  if (lengths.size() != 2 && lengths.size() != 3) {
    return effect_refused(shadow_refusal(fmt::format(
        "dropShadow: {} needs an x offset, a y offset and an optional blur (CSS allows no spread in drop-shadow)",
        quoted_text(text))));
  }
  constexpr std::array<const char*, 3> kNames{"dropShadow x", "dropShadow y", "dropShadow blur"};
  double* targets[] = {&shadow.x, &shadow.y, &shadow.blur};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (auto refusal = take(read_px_length(Json(std::string{lengths[i]}), kNames[i]), *targets[i])) {
      return effect_refused(std::move(*refusal));
    }
  }
  return effect_of(shadow);
}

}  // namespace

EffectParse parse_levels(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_number()) {
    const auto gamma = gamma_of(value);
    if (!gamma) return effect_refused(levels_refusal(fmt::format("levels: gamma {} is not a number", compact_json_text(value))));
    effects::Levels levels;
    levels.gamma = *gamma;
    return effect_of(levels);
  }
  if (value.is_object()) return levels_from_object(value);
  if (value.is_string()) return levels_from_text(value.get_ref<const std::string&>());
  return effect_refused(effect_expected_refusal("levels", "\"16-235 1.2 0-255\"", value, kLevelsForm, kLevelsExample));
}

EffectParse parse_drop_shadow(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (value.is_object()) return shadow_from_object(value);
  if (value.is_string()) return shadow_from_text(value.get_ref<const std::string&>());
  return effect_refused(shadow_refusal(fmt::format(
      "dropShadow: expected a string like \"0 4px 8px #0008\" or an object {{x, y, blur, color}}, got {}",
      compact_json_text(value))));
}

}  // namespace lt::units
