#include <charconv>
#include <cmath>

#include "lt/units/motion_keys/easing.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {

EasingText easing_to_css(std::string_view name, const std::optional<BezierHandles>& custom) {
  if (custom) {
    const auto& h = *custom;
    if (std::abs(h[0] - h[1]) < 1e-9 && std::abs(h[2] - h[3]) < 1e-9) return {"linear", std::nullopt};
    return {cubic_bezier_to_css(h[0], h[1], h[2], h[3]), std::nullopt};
  }
  if (name == "Hold") return {"hold", std::nullopt};
  if (const auto handles = model_curve_handles(name)) {
    const auto& h = *handles;
    return {cubic_bezier_to_css(h[0], h[1], h[2], h[3]), std::string(name)};
  }
  return {"linear", std::nullopt};
}

std::string easing_label(std::string_view name, const std::optional<BezierHandles>& custom) {
  const std::string css = easing_to_css(name, custom).css;
  constexpr std::string_view prefix = "cubic-bezier(";
  if (css.size() <= 13 || !css.starts_with(prefix) || !css.ends_with(')')) return css;
  const std::string_view inside = std::string_view(css).substr(prefix.size(), css.size() - prefix.size() - 1);
  std::string label;
  std::size_t start = 0;
  while (true) {
    const auto comma = inside.find(',', start);
    const std::string_view piece = trim_white_space(
        inside.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    double value = 0;
    if (std::from_chars(piece.data(), piece.data() + piece.size(), value).ec != std::errc()) value = 0;
    double rounded = std::round(value * 100) / 100;
    if (rounded == 0) rounded = 0;
    std::string text = plain_decimal_text(rounded);
    if (text.starts_with("0.")) text.erase(0, 1);
    if (!label.empty()) label += ',';
    label += text;
    if (comma == std::string_view::npos) return label;
    start = comma + 1;
  }
}

std::optional<std::string> soft_alias_of(std::string_view name) {
  if (name == "Ease in") return "soft-in";
  if (name == "Ease out") return "soft-out";
  if (name == "S-curve") return "soft-in-out";
  return std::nullopt;
}

}  // namespace lt::units
