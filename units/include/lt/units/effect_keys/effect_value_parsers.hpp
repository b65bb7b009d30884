#pragma once
// The value parsers of the 18 typed effect keys. Each takes the JSON value a command, an agent or a
// filter-list function gives for its key and answers a value of its own kind, none (the word none,
// trimmed, any letter case) or a refusal. They check forms and units only: ranges are the effect
// stack conversion's. Pure functions; any thread may call them.
#include <cstdint>
#include <string_view>

#include "lt/units/effect_keys/effect_value.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// Reads the value of the effect key at `index` (an EffectKey code). Indices 18 and
// above (mixBlendMode, filter, mask, clipPath, feather and any other number) give none at once.
[[nodiscard]] EffectParse read_effect_value(std::uint8_t index, const Json& value);

// blur: one length in px ("12", "12px", "9pt"); a percentage is refused.
[[nodiscard]] EffectParse parse_blur(const Json& value);
// brightness and contrast: a factor (1.2, "1.2", "120%"); brightness exactly when the name is
// "brightness", contrast for any other name.
[[nodiscard]] EffectParse parse_brightness_or_contrast(const Json& value, std::string_view name);

// "16-235 1.2 0-255", a number (the gamma) or {inBlack, inWhite, gamma, outBlack, outWhite}.
[[nodiscard]] EffectParse parse_levels(const Json& value);
// "0 4px 8px #0008" (x y [blur] [color], in any order of colour and lengths) or {x, y, blur, color}.
[[nodiscard]] EffectParse parse_drop_shadow(const Json& value);
// "12px #ffcc00 0.6 0.2", a number (the radius) or {radius | px, color, strength, mix}.
[[nodiscard]] EffectParse parse_glow(const Json& value);
// "#102040 #ffd080 0.8", a number (the amount) or {dark, light, amount}.
[[nodiscard]] EffectParse parse_tint(const Json& value);
// "50% 300px 50% 50%" (one, two or four parts), a number (the strength) or {strength, radius, x, y}.
[[nodiscard]] EffectParse parse_lens(const Json& value);
// "0.25 1.5px held seed=7 softness=50%", a number (the amount) or {amount, size, softness, colour,
// animated, seed}.
[[nodiscard]] EffectParse parse_grain(const Json& value);
// "4px 50% 50% red=100% invert linear angle=30deg", a number (the amount) or an object.
[[nodiscard]] EffectParse parse_chromatic(const Json& value);
// "100% 1.5px", a number (the amount) or {amount, radius}.
[[nodiscard]] EffectParse parse_sharpen(const Json& value);
// "20px 120px 0 1", a number (the amount) or {amount, size, evolution, seed}.
[[nodiscard]] EffectParse parse_displace(const Json& value);
// "16px", a number or {size}.
[[nodiscard]] EffectParse parse_pixelate(const Json& value);
// "50% 40% 80% 0%" (one to four factors), a number (the amount) or an object.
[[nodiscard]] EffectParse parse_vignette(const Json& value);
// 6, "6", "6 levels" or {levels}.
[[nodiscard]] EffectParse parse_posterize(const Json& value);
// "20% 50% 50%" (an amount, or an amount and a centre), a number or {amount, x, y}.
[[nodiscard]] EffectParse parse_zoom_blur(const Json& value);
// "30deg 120% 10%", a number (the hue) or {hue, saturation, lightness}; hues beyond +-180 fold.
[[nodiscard]] EffectParse parse_hue_saturation(const Json& value);
// "40px 30deg", a number (the length) or {length, angle}.
[[nodiscard]] EffectParse parse_directional_blur(const Json& value);

// A hue folded into -180..180 (beyond +-180 only, rounded to 9 decimals): 190 -> -170, 540 -> 180.
[[nodiscard]] double fold_hue(double degrees);

}  // namespace lt::units
