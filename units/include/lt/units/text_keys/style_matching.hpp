#pragma once
// Installed font styles read as CSS width and weight, and the order in which the styles of a
// family are preferred for a wanted width and weight.
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lt::units {

// One style of an installed family, as the font lookup lists it.
struct InstalledStyle {
  std::string name;            // the style name as installed ("Bold", "SemiCondensed Light Italic")
  double em_factor = 1;        // F of this face
  std::uint16_t weight = 400;  // CSS 1..1000
  bool italic = false;

  friend bool operator==(const InstalledStyle&, const InstalledStyle&) = default;
};

// The width step (-4 ultra-condensed .. +4 ultra-expanded) a style name names; 0 for none.
[[nodiscard]] std::int8_t stretch_from_style_name(std::string_view name);

// The nearest-style order: smaller width distance, then the CSS Fonts 4 weight order for the
// wanted weight (tier, then distance), then the names byte by byte. `less` means a comes first.
[[nodiscard]] std::strong_ordering compare_style_candidates(std::int8_t wanted_width, std::uint16_t wanted_weight,
                                                            const InstalledStyle& a, const InstalledStyle& b);

// The first weight keyword found ("extralight" 200 ... "bold" 700), else 400.
[[nodiscard]] std::uint16_t weight_from_style_name(std::string_view name);
// Contains "italic" or "oblique" (A-Z lowered).
[[nodiscard]] bool style_name_is_slanted(std::string_view name);

// Among the styles of the wanted slant, the nearest by compare_style_candidates; the earlier one
// on a tie. Nothing when no style has that slant.
[[nodiscard]] std::optional<InstalledStyle> pick_installed_style(std::span<const InstalledStyle> styles,
                                                                 std::uint16_t weight, bool italic,
                                                                 std::int8_t width);

// The stretch class of a face name: the same words and steps as stretch_from_style_name.
[[nodiscard]] std::int8_t stretch_class_of_face(std::string_view name);

struct FontFace {
  std::string_view name;
  std::uint16_t weight = 400;
};
// The face preference order of compare_style_candidates for a face name and weight.
[[nodiscard]] std::strong_ordering compare_font_faces(std::int8_t wanted_stretch, std::uint16_t wanted_weight,
                                                      const FontFace& a, const FontFace& b);

}  // namespace lt::units
