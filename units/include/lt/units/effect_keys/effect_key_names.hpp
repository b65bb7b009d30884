#pragma once
// The 23 effect design keys, and the CSS-like names that have no effect of their own.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/effect_keys/effect_value.hpp"

namespace lt::units {

inline constexpr std::array<std::string_view, 23> kEffectKeyNames{
    "blur",         "dropShadow",    "glow",      "grain",    "directionalBlur", "pixelate",
    "vignette",     "hueSaturation", "tint",      "zoomBlur", "sharpen",         "levels",
    "posterize",    "displace",      "chromatic", "lens",     "brightness",      "contrast",
    "mixBlendMode", "filter",        "mask",      "clipPath", "feather"};

// The index of the key with exactly this name (case counts, nothing trimmed), or 255.
[[nodiscard]] std::uint8_t effect_key_index(std::string_view name);
// The name of the key at an index; 22 and above give "feather".
[[nodiscard]] std::string_view effect_key_name(std::uint8_t index);
// The effect model's kind id of a key name ("dropShadow" -> "shadow", "zoomBlur" -> "zoomblur");
// "colour" for brightness, contrast, the keys without a kind of their own and any other text.
[[nodiscard]] std::string_view effect_kind_name(std::string_view name);
// The kind id of a parsed value's kind (brightness and contrast share "colour").
[[nodiscard]] std::string_view effect_kind_id(const EffectValue& value);
// The design key name of a parsed value ("blur" .. "contrast").
[[nodiscard]] std::string_view effect_value_key_name(const EffectValue& value);

// {code "unsupported", why "<name> is not supported: <advice>", valid {supported: the 23 keys},
// example {key: "blur", value: "8px"}}.
[[nodiscard]] DesignRefusal unsupported_effect_refusal(std::string_view name, std::string_view advice);

// The refusal for sepia, invert, saturate, hueRotate, grayscale, hue-rotate, backdropFilter and
// backdrop-filter given as design keys (exact names); nothing for any other name.
[[nodiscard]] std::optional<DesignRefusal> refused_effect_key(std::string_view name);
// The same refusal for a filter function name (exact): those eight names and url and opacity.
[[nodiscard]] std::optional<DesignRefusal> find_refused_function(std::string_view name);

}  // namespace lt::units
