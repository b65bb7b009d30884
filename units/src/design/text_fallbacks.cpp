#include "lt/units/design/text_fallbacks.hpp"

namespace lt::units {

DesignResult<DesignVec2> require_text_box(const ObjectDesignValues& values) {
  if (values.has_box) return values.box_size;
  return refused(
      {refusal_codes::needs_box, "whiteSpace: this text has no measurable box yet", Json::object(), "normal"});
}

std::string family_or_default(std::optional<std::string_view> family) {
  return std::string(family.value_or(kDefaultFontFamily));
}

std::optional<InstalledStyle> fallback_upright_face(const std::optional<InstalledStyle>& chosen,
                                                    std::span<const InstalledStyle> faces,
                                                    std::string_view wanted_style, std::uint16_t wanted_weight) {
  if (chosen) return chosen;
  const std::int8_t wanted_width = stretch_from_style_name(wanted_style);
  const InstalledStyle* best = nullptr;
  for (const InstalledStyle& face : faces) {
    if (face.italic) continue;
    if (best == nullptr || compare_style_candidates(wanted_width, wanted_weight, face, *best) < 0) best = &face;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

}  // namespace lt::units
