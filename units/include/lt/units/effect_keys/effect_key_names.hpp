#pragma once
// The 23 effect design keys, and the CSS-like names that have no effect of their own.
#include <array>
#include <optional>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"

namespace lt::units {

inline constexpr std::array<std::string_view, 23> kEffectKeyNames{
    "blur",         "dropShadow",    "glow",      "grain",    "directionalBlur", "pixelate",
    "vignette",     "hueSaturation", "tint",      "zoomBlur", "sharpen",         "levels",
    "posterize",    "displace",      "chromatic", "lens",     "brightness",      "contrast",
    "mixBlendMode", "filter",        "mask",      "clipPath", "feather"};

// {code "unsupported", why "<name> is not supported: <advice>", valid {supported: the 23 keys},
// example {key: "blur", value: "8px"}}.
[[nodiscard]] DesignRefusal unsupported_effect_refusal(std::string_view name, std::string_view advice);

// The refusal for sepia, invert, saturate, hueRotate, grayscale, hue-rotate, backdropFilter and
// backdrop-filter given as design keys (exact names); nothing for any other name.
[[nodiscard]] std::optional<DesignRefusal> refused_effect_key(std::string_view name);

}  // namespace lt::units
