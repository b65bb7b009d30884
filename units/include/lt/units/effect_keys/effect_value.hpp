#pragma once
// The typed value of one effect design key, as the effect value parsers read it and the effect
// stack conversion consumes it. Lengths are px of the composition frame, fractions are 1 = 100 %,
// angles are degrees; colours are display-encoded (as the colour text gives them), not linear.
#include <cstdint>
#include <optional>
#include <variant>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

// The index every caller stores and passes for an effect key; 255 for a text that is no effect key.
// Indices 0 to 17 (Blur to Contrast) are the keys with a typed value (EffectValue).
enum class EffectKey : std::uint8_t {
  Blur = 0,
  DropShadow,
  Glow,
  Grain,
  DirectionalBlur,
  Pixelate,
  Vignette,
  HueSaturation,
  Tint,
  ZoomBlur,
  Sharpen,
  Levels,
  Posterize,
  Displace,
  Chromatic,
  Lens,
  Brightness,
  Contrast,
  MixBlendMode,
  Filter,
  Mask,
  ClipPath,
  Feather,
};
inline constexpr std::uint8_t kNoEffectKey = 255;
// The effect keys 0 to 17 (Blur to Contrast) have a typed value; the variant index is the key.
inline constexpr std::size_t kEffectKindCount = 18;

namespace effects {

inline constexpr DisplayColour kOpaqueBlack{0, 0, 0, 1};
inline constexpr DisplayColour kOpaqueWhite{1, 1, 1, 1};

struct Blur {
  double radius = 0;
  friend bool operator==(const Blur&, const Blur&) = default;
};
struct DropShadow {
  double x = 0;
  double y = 0;  // down is positive, as in CSS
  double blur = 0;
  DisplayColour color = kOpaqueBlack;  // alpha is the shadow's opacity
  friend bool operator==(const DropShadow&, const DropShadow&) = default;
};
struct Glow {
  double radius = 0;
  double strength = 0.8;
  double mix = 0.2;
  std::optional<DisplayColour> color;  // only when the value names one
  friend bool operator==(const Glow&, const Glow&) = default;
};
struct Grain {
  bool animated = true;
  double amount = 0.25;
  double size = 1.5;
  double softness = 0.3;
  double colour = 0.25;  // 0 is the same grain on every channel
  double seed = 1;
  friend bool operator==(const Grain&, const Grain&) = default;
};
struct DirectionalBlur {
  double length = 40;
  double angle = 0;  // counter-clockwise from the right
  friend bool operator==(const DirectionalBlur&, const DirectionalBlur&) = default;
};
struct Pixelate {
  double size = 16;
  friend bool operator==(const Pixelate&, const Pixelate&) = default;
};
struct Vignette {
  double amount = 0.5;
  double size = 0.4;
  double softness = 0.8;
  double roundness = 0;
  friend bool operator==(const Vignette&, const Vignette&) = default;
};
struct HueSaturation {
  double hue = 0;
  double saturation = 1;
  double lightness = 0;
  friend bool operator==(const HueSaturation&, const HueSaturation&) = default;
};
struct Tint {
  double amount = 1;
  DisplayColour dark = kOpaqueBlack;
  DisplayColour light = kOpaqueWhite;
  friend bool operator==(const Tint&, const Tint&) = default;
};
struct ZoomBlur {
  double amount = 0.2;
  double x = 0.5;
  double y = 0.5;  // from the bottom
  friend bool operator==(const ZoomBlur&, const ZoomBlur&) = default;
};
struct Sharpen {
  double amount = 1;
  double radius = 1.5;
  friend bool operator==(const Sharpen&, const Sharpen&) = default;
};
// Black and white points are fractions of full scale (255 or 100 % is 1).
struct Levels {
  double in_black = 0;
  double in_white = 1;
  double gamma = 1;
  double out_black = 0;
  double out_white = 1;
  friend bool operator==(const Levels&, const Levels&) = default;
};
struct Posterize {
  double levels = 6;
  friend bool operator==(const Posterize&, const Posterize&) = default;
};
struct Displace {
  double amount = 20;
  double size = 120;
  double evolution = 0;
  double seed = 1;
  friend bool operator==(const Displace&, const Displace&) = default;
};
struct Chromatic {
  bool invert = false;
  bool linear = false;  // clear: radial
  double amount = 4;
  double x = 0.5;
  double y = 0.5;
  double red = 1;
  double green = 0;
  double blue = -1;
  double falloff = 0;
  double angle = 0;
  friend bool operator==(const Chromatic&, const Chromatic&) = default;
};
struct Lens {
  double strength = 0.5;
  double radius = 300;
  double x = 0.5;
  double y = 0.5;
  friend bool operator==(const Lens&, const Lens&) = default;
};
struct Brightness {
  double factor = 1;
  friend bool operator==(const Brightness&, const Brightness&) = default;
};
struct Contrast {
  double factor = 1;
  friend bool operator==(const Contrast&, const Contrast&) = default;
};

}  // namespace effects

// The alternative's index is the kind's code.
using EffectValue =
    std::variant<effects::Blur, effects::DropShadow, effects::Glow, effects::Grain, effects::DirectionalBlur,
                 effects::Pixelate, effects::Vignette, effects::HueSaturation, effects::Tint, effects::ZoomBlur,
                 effects::Sharpen, effects::Levels, effects::Posterize, effects::Displace, effects::Chromatic,
                 effects::Lens, effects::Brightness, effects::Contrast>;
static_assert(std::variant_size_v<EffectValue> == kEffectKindCount);

[[nodiscard]] inline EffectKey effect_key_of(const EffectValue& value) { return static_cast<EffectKey>(value.index()); }

// A parser's answer: a value, none (the value asks for no effect of this kind), or a refusal.
using EffectParse = DesignResult<std::optional<EffectValue>>;

}  // namespace lt::units
