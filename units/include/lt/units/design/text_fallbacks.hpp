#pragma once
// Fallbacks the text design keys lean on: whiteSpace needs the text's box, a text without a family
// takes the default family, and a face the family lacks falls back to its best upright face.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lt/units/design/design_refusal.hpp"
#include "lt/units/design/object_design_values.hpp"
#include "lt/units/text_keys/style_matching.hpp"

namespace lt::units {

inline constexpr std::string_view kDefaultFontFamily = "Open Sans";

// The box size, or needs-box "whiteSpace: this text has no measurable box yet" (example "normal").
[[nodiscard]] DesignResult<DesignVec2> require_text_box(const ObjectDesignValues& values);

[[nodiscard]] std::string family_or_default(std::optional<std::string_view> family);

// The face already chosen when there is one; otherwise the family's best upright face for the
// wanted style name's width and the wanted weight (the first of equal faces wins), or nothing.
[[nodiscard]] std::optional<InstalledStyle> fallback_upright_face(const std::optional<InstalledStyle>& chosen,
                                                                  std::span<const InstalledStyle> faces,
                                                                  std::string_view wanted_style,
                                                                  std::uint16_t wanted_weight);

}  // namespace lt::units
