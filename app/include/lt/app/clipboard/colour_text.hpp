#pragma once
// Colours exchanged as text (pasted, typed into a hex field, copied): six or eight upper-case hex
// digits, RRGGBB or RRGGBBAA, without "#". Readers also take three digits, a "#" or "0x" prefix and
// surrounding spaces and quotes. The digits are judged by the design units' colour parser.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lt::app {

// The normalised digits, or none.
[[nodiscard]] std::optional<std::string> parse_colour_text(std::string_view text);
// Red, green, blue in 0..1 from six or eight digits; none for any other text.
[[nodiscard]] std::optional<std::array<float, 3>> parse_hex_rgb(std::string_view digits);
// Alpha in 0..1 from eight digits; none for any other text.
[[nodiscard]] std::optional<float> parse_hex_alpha(std::string_view digits);

// Each channel clamped to 0..1, times 255, rounded half away from zero; NaN written 00.
[[nodiscard]] std::string hex_colour_text(float red, float green, float blue);
// Two more digits only when alpha is below 0.999: an opaque colour keeps six digits.
[[nodiscard]] std::string hex_colour_text_alpha(float red, float green, float blue, float alpha);

}  // namespace lt::app
