// pixelate and vignette values: position tokens, each read by one fixed unit rule.
#include <fmt/format.h>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

constexpr std::string_view kPixelateExample = "16px";
constexpr std::string_view kVignetteForm = "amount [size] [softness] [roundness]";
constexpr std::string_view kVignetteExample = "50% 40% 80% 0%";
constexpr std::array<std::string_view, 4> kVignetteNames{"vignette amount", "vignette size", "vignette softness",
                                                         "vignette roundness"};
constexpr std::array<std::string_view, 4> kVignetteMembers{"amount", "size", "softness", "roundness"};

std::array<double*, 4> vignette_fields(effects::Vignette& vignette) {
  return {&vignette.amount, &vignette.size, &vignette.softness, &vignette.roundness};
}

}  // namespace

EffectParse parse_pixelate(const Json& value) {
  if (is_none_word(value)) return no_effect();
  effects::Pixelate pixelate;
  if (value.is_number()) {
    if (auto refusal = take(read_px_length(value, "pixelate size"), pixelate.size)) {
      return effect_refused(std::move(*refusal));
    }
  } else if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (name != "size") {
        return effect_refused(effect_member_refusal(fmt::format("pixelate: {} is not a pixelate setting", name),
                                                    {"size"}, kPixelateExample));
      }
      if (auto refusal = take(read_px_length(member, "pixelate size"), pixelate.size)) {
        return effect_refused(std::move(*refusal));
      }
    }
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto tokens = split_value_parts(text);
    if (tokens.size() != 1) {
      return effect_refused(effect_form_refusal(
          fmt::format("pixelate: expected one size like \"16px\", got {}", quoted_text(text)), "size",
          kPixelateExample));
    }
    if (auto refusal = take(read_px_length(Json(std::string{tokens[0]}), "pixelate size"), pixelate.size)) {
      return effect_refused(std::move(*refusal));
    }
  } else {
    return effect_refused(effect_expected_refusal("pixelate", "\"16px\"", value, "size", kPixelateExample));
  }
  return effect_of(pixelate);
}

EffectParse parse_vignette(const Json& value) {
  if (is_none_word(value)) return no_effect();
  effects::Vignette vignette;
  const auto fields = vignette_fields(vignette);
  if (value.is_number()) {
    if (auto refusal = take(read_effect_factor(value, kVignetteNames[0]), vignette.amount)) {
      return effect_refused(std::move(*refusal));
    }
  } else if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      const auto found = std::find(kVignetteMembers.begin(), kVignetteMembers.end(), name);
      if (found == kVignetteMembers.end()) {
        return effect_refused(effect_member_refusal(fmt::format("vignette: {} is not a vignette setting", name),
                                                    {"amount", "size", "softness", "roundness"}, kVignetteExample));
      }
      const auto at = static_cast<std::size_t>(found - kVignetteMembers.begin());
      if (auto refusal = take(read_effect_factor(member, kVignetteNames[at]), *fields[at])) {
        return effect_refused(std::move(*refusal));
      }
    }
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto tokens = split_value_parts(text);
    if (tokens.empty() || tokens.size() > 4) {
      return effect_refused(effect_form_refusal(
          fmt::format("vignette: expected 1 to 4 values (amount size softness roundness), got {}", quoted_text(text)),
          kVignetteForm, kVignetteExample));
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (auto refusal = take(read_effect_factor(Json(std::string{tokens[i]}), kVignetteNames[i]), *fields[i])) {
        return effect_refused(std::move(*refusal));
      }
    }
  } else {
    return effect_refused(
        effect_expected_refusal("vignette", "\"50% 40% 80% 0%\"", value, kVignetteForm, kVignetteExample));
  }
  return effect_of(vignette);
}

}  // namespace lt::units
