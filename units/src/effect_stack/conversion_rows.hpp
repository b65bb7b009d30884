#pragma once
// The rows of the effect value conversion, one per effect kind, and the number forms they share.
#include <string>
#include <string_view>

#include "lt/units/design/number_values.hpp"
#include "effect_keys/effect_parse_helpers.hpp"
#include "lt/units/effect_stack/effect_conversion.hpp"

namespace lt::units::conversion {

// What a row gives before the frame adds "kelve", the kind and the ordinal.
struct RowOutput {
  std::vector<EffectParam> params;
  Json members = Json::object();

  void param(std::string name, Json value) { params.emplace_back(std::move(name), std::move(value)); }
};
using RowResult = DesignResult<RowOutput>;

// A float as the stored form writes it (7 stays 7.0); not finite: null.
[[nodiscard]] Json number_json(double value);
// A number in a refusal or explanation text: shortest digits, no exponent below 1e21.
[[nodiscard]] std::string shown(double value);
[[nodiscard]] inline double round3(double value) { return round_to_decimals(value, 3); }
[[nodiscard]] inline double round4(double value) { return round_to_decimals(value, 4); }
[[nodiscard]] inline double round6(double value) { return round_to_decimals(value, 6); }
// Inclusive range tests; NaN fails both.
[[nodiscard]] inline bool within(double value, double low, double high) { return value >= low && value <= high; }
[[nodiscard]] inline bool within_magnitude(double value, double limit) { return value >= -limit && value <= limit; }
[[nodiscard]] inline std::string px(double value) { return shown(value) + "px"; }

// The fixed "meaning" sentence of a key's explanation.
[[nodiscard]] std::string_view conversion_meaning(std::string_view key);

RowResult convert_blur(const effects::Blur& value, double width, double height);
RowResult convert_drop_shadow(const effects::DropShadow& value, double width, double height);
RowResult convert_glow(const effects::Glow& value, double width, double height);
RowResult convert_grain(const effects::Grain& value, double width, double height);
RowResult convert_directional_blur(const effects::DirectionalBlur& value, double width, double height);
RowResult convert_pixelate(const effects::Pixelate& value, double width, double height);
RowResult convert_vignette(const effects::Vignette& value, double width, double height);
RowResult convert_hue_saturation(const effects::HueSaturation& value, double width, double height);
RowResult convert_tint(const effects::Tint& value, double width, double height);
RowResult convert_zoom_blur(const effects::ZoomBlur& value, double width, double height);
RowResult convert_sharpen(const effects::Sharpen& value, double width, double height);
RowResult convert_levels(const effects::Levels& value, double width, double height);
RowResult convert_posterize(const effects::Posterize& value, double width, double height);
RowResult convert_displace(const effects::Displace& value, double width, double height);
RowResult convert_chromatic(const effects::Chromatic& value, double width, double height);
RowResult convert_lens(const effects::Lens& value, double width, double height);
RowResult convert_brightness(const effects::Brightness& value, double width, double height);
RowResult convert_contrast(const effects::Contrast& value, double width, double height);

}  // namespace lt::units::conversion
