#pragma once
// Colours as CSS text ("#FF7A00", "orange", "rgb(255 122 0)", "hsl(29 100% 50%)") and the two
// spaces they live in: display space (sRGB code values 0..1, what people see and write) and stored
// space (the code values turned into linear light with the inverse BT.709 curve; alpha as it is).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/json.hpp"

namespace lt::units {

// A colour as displayed. The parser gives every component in 0..1; a colour read back from storage
// may carry an alpha outside 0..1.
struct DisplayColour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  friend bool operator==(const DisplayColour&, const DisplayColour&) = default;
};

// CSS colour text in display space, or a bad-colour / wide-gamut refusal.
[[nodiscard]] DesignResult<DisplayColour> parse_colour(const Json& value);

// A 0..1 component as a byte: times 255, rounded half away from zero, clamped to 0..255; NaN gives 0.
[[nodiscard]] int colour_byte(double component);

// "#rrggbb", or "#rrggbbaa" when alpha is below 1 (bytes rounded half away from zero, clamped).
[[nodiscard]] std::string colour_to_css(const DisplayColour& colour);

[[nodiscard]] double rec709_decode(double component);
[[nodiscard]] double rec709_encode(double component);

// The stored list [r, g, b] in linear light, with alpha appended only when it is below 1.
[[nodiscard]] Json display_colour_to_stored(const DisplayColour& colour);
[[nodiscard]] DesignResult<Json> parse_colour_stored(const Json& value);

// A stored colour (3 or 4 finite numbers) back in display space, or nothing.
[[nodiscard]] std::optional<DisplayColour> read_stored_colour(const Json& value);
[[nodiscard]] std::optional<DisplayColour> stored_colour_to_display(std::span<const double> numbers);

// One of the 148 CSS named colours (lower case) as its 24-bit sRGB value, or nothing.
[[nodiscard]] std::optional<std::uint32_t> named_colour_rgb(std::string_view name);

}  // namespace lt::units
