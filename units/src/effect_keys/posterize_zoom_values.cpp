// posterize and zoomBlur values.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kZoomForm = "amount [x y]";
constexpr std::string_view kZoomExample = "20% 50% 50%";

DesignRefusal posterize_refusal(std::string why) { return effect_form_refusal(std::move(why), "levels", 6); }
DesignRefusal zoom_refusal(std::string why) { return effect_form_refusal(std::move(why), kZoomForm, kZoomExample); }

std::optional<double> finite_number(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

EffectParse posterize_from_text(const std::string& text) {
  const auto tokens = split_value_parts(text);
  const bool shaped = tokens.size() == 1 || (tokens.size() == 2 && (tokens[1] == "level" || tokens[1] == "levels"));
  const auto levels = shaped ? read_decimal_text(tokens[0]) : std::nullopt;
  if (!levels) {
    return effect_refused(
        posterize_refusal(fmt::format("posterize: expected a number of levels like \"6\", got {}", quoted_text(text))));
  }
  return effect_of(effects::Posterize{*levels});
}

DesignResult<double> parse_zoom_blur_part(std::string_view token, std::string_view name) {
  if (const auto number = read_decimal_text(token)) return *number;
  if (number_with_unit(token, {"%"})) return parse_percent(Json(std::string{token}), name);
  return refused(zoom_refusal(fmt::format("zoomBlur: {} is not a number or a percentage", quoted_text(token))));
}

constexpr std::array<std::string_view, 3> kZoomNames{"zoom blur amount", "zoom blur centre x", "zoom blur centre y"};
constexpr std::array<std::string_view, 3> kZoomMembers{"amount", "x", "y"};

}  // namespace

EffectParse parse_posterize(const Json& value) {
  if (is_none_word(value)) return no_effect();
  if (const auto levels = finite_number(value)) return effect_of(effects::Posterize{*levels});
  if (value.is_string()) return posterize_from_text(value.get_ref<const std::string&>());
  if (value.is_object()) {
    effects::Posterize posterize;
    for (const auto& [name, member] : value.items()) {
      if (name != "levels") {
        return effect_refused(effect_member_refusal(fmt::format("posterize: {} is not a posterize setting", name),
                                                    {"levels"}, 6));
      }
      auto levels = finite_number(member);
      if (member.is_string()) levels = read_decimal_text(trim_white_space(member.get_ref<const std::string&>()));
      if (!levels) {
        return effect_refused(posterize_refusal(
            fmt::format("posterize levels: expected a number, got {}", compact_json_text(member))));
      }
      posterize.levels = *levels;
    }
    return effect_of(posterize);
  }
  return effect_refused(posterize_refusal(
      fmt::format("posterize: expected a number like 6 or an object, got {}", compact_json_text(value))));
}

EffectParse parse_zoom_blur(const Json& value) {
  if (is_none_word(value)) return no_effect();
  effects::ZoomBlur zoom;
  std::array<double*, 3> fields{&zoom.amount, &zoom.x, &zoom.y};
  if (value.is_number()) {
    if (auto refusal = take(read_effect_factor(value, kZoomNames[0]), zoom.amount)) {
      return effect_refused(std::move(*refusal));
    }
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto tokens = split_value_parts(text);
    if (tokens.size() != 1 && tokens.size() != 3) {
      return effect_refused(zoom_refusal(
          fmt::format("zoomBlur: {} is not an amount or an amount and a centre (x y)", quoted_text(text))));
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (auto refusal = take(parse_zoom_blur_part(tokens[i], kZoomNames[i]), *fields[i])) {
        return effect_refused(std::move(*refusal));
      }
    }
  } else if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      const auto found = std::find(kZoomMembers.begin(), kZoomMembers.end(), name);
      if (found == kZoomMembers.end()) {
        return effect_refused(effect_member_refusal(fmt::format("zoomBlur: {} is not a zoom blur setting", name),
                                                    {"amount", "x", "y"}, kZoomExample));
      }
      const auto at = static_cast<std::size_t>(found - kZoomMembers.begin());
      if (auto refusal = take(read_effect_factor(member, kZoomNames[at]), *fields[at])) {
        return effect_refused(std::move(*refusal));
      }
    }
  } else {
    return effect_refused(effect_expected_refusal("zoomBlur", "\"20% 50% 50%\"", value, kZoomForm, kZoomExample));
  }
  return effect_of(zoom);
}

}  // namespace lt::units
