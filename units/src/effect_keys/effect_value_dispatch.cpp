#include <array>

#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/effect_keys/effect_value_parsers.hpp"

namespace lt::units {
namespace {

using KindParser = EffectParse (*)(const Json&);

EffectParse parse_brightness(const Json& value) { return parse_brightness_or_contrast(value, "brightness"); }
EffectParse parse_contrast(const Json& value) { return parse_brightness_or_contrast(value, "contrast"); }

// In kind code order.
constexpr std::array<KindParser, kEffectKindCount> kKindParsers{
    parse_blur,          parse_drop_shadow, parse_glow,     parse_grain,     parse_directional_blur,
    parse_pixelate,      parse_vignette,    parse_hue_saturation, parse_tint, parse_zoom_blur,
    parse_sharpen,       parse_levels,      parse_posterize, parse_displace, parse_chromatic,
    parse_lens,          parse_brightness,  parse_contrast};

}  // namespace

EffectParse read_effect_value(std::uint8_t index, const Json& value) {
  if (index >= kKindParsers.size()) return no_effect();
  return kKindParsers[index](value);
}

EffectParse parse_blur(const Json& value) {
  if (is_none_word(value)) return no_effect();
  auto radius = read_px_length(value, "blur");
  if (!radius) return effect_refused(std::move(radius.error()));
  return effect_of(effects::Blur{*radius});
}

EffectParse parse_brightness_or_contrast(const Json& value, std::string_view name) {
  if (is_none_word(value)) return no_effect();
  auto factor = read_effect_factor(value, name);
  if (!factor) return effect_refused(std::move(factor.error()));
  if (name == "brightness") return effect_of(effects::Brightness{*factor});
  return effect_of(effects::Contrast{*factor});
}

}  // namespace lt::units
