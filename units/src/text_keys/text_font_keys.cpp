#include <fmt/format.h>

#include "lt/units/design/text_fallbacks.hpp"
#include "lt/units/text_helpers.hpp"
#include "text_keys/text_key_rules.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

Json family_example(std::string_view family) {
  Json example = Json::object();
  example["key"] = "fontFamily";
  example["value"] = std::string(family);
  return example;
}

// Among the styles of the wanted slant, the nearest for the text's width and the wanted weight.
TextWrites pick_and_change(std::string_view key, const ObjectDesignValues& values, const FamilyLookup& fonts,
                           std::uint16_t weight, bool italic) {
  const TextDesignState& text = *values.text;
  auto family = fonts.find_family(text.family);
  if (!family) family = fonts.find_family(text.resolved_family);
  if (!family) {
    return refused({rc::not_installed,
                    fmt::format("{}: the family {} is not installed, so it has no styles to choose from", key,
                                quoted_text(text.family)),
                    Json::object(), "Open Sans"});
  }
  const auto style = pick_installed_style(family->styles, weight, italic, stretch_from_style_name(text.style));
  if (!style) {
    Json names = Json::array();
    for (const InstalledStyle& installed : family->styles) names.push_back(installed.name);
    return refused({rc::not_installed,
                    fmt::format("{}: {} has no {} style installed; set fontFamily to one that has", key, family->name,
                                italic ? "italic" : "upright"),
                    Json{{"styles", std::move(names)}}, family_example(family->name)});
  }
  return change_font_family(text, values.frame_size.x, family->name, style->name, style->em_factor);
}

}  // namespace

TextWrites set_font_family(const Json& value, const ObjectDesignValues& values, const FamilyLookup& fonts) {
  const TextDesignState& text = *values.text;
  const std::string_view name =
      value.is_string() ? trim_white_space(value.get_ref<const std::string&>()) : std::string_view();
  if (name.empty()) return refused(bad_value_refusal("fontFamily", value, {"an installed family name"}, "Open Sans"));
  const auto family = fonts.find_family(name);
  if (!family) {
    const std::vector<std::string> nearest = fonts.nearest_families(name);
    const std::string listed = nearest.empty() ? "" : fmt::format("; nearest installed: {}", fmt::join(nearest, ", "));
    Json valid = Json::object();
    valid["nearest"] = nearest;
    return refused({rc::not_installed, fmt::format("fontFamily: {} is not installed{}", quoted_text(name), listed),
                    std::move(valid), nearest.empty() ? std::string(kDefaultFontFamily) : nearest.front()});
  }
  const std::int8_t width = stretch_from_style_name(text.style);
  auto style = pick_installed_style(family->styles, text.weight, text.italic, width);
  if (!style) style = fallback_upright_face(std::nullopt, family->styles, text.style, text.weight);
  if (!style) {
    return refused({rc::not_installed, fmt::format("fontFamily: {} has no installed styles", family->name),
                    Json::object(), std::string(kDefaultFontFamily)});
  }
  return change_font_family(text, values.frame_size.x, family->name, style->name, style->em_factor);
}

TextWrites set_font_weight_or_style(std::string_view key, const Json& value, const ObjectDesignValues& values,
                                    const FamilyLookup& fonts) {
  const TextDesignState& text = *values.text;
  if (key == "fontWeight") {
    const auto weight = parse_font_weight(value);
    if (!weight) return refused(weight.error());
    return pick_and_change(key, values, fonts, *weight, text.italic);
  }
  const auto keyword = lowered_keyword(value);
  if (keyword == std::optional<std::string>("normal")) return pick_and_change(key, values, fonts, text.weight, false);
  if (keyword == std::optional<std::string>("italic") || keyword == std::optional<std::string>("oblique")) {
    return pick_and_change(key, values, fonts, text.weight, true);
  }
  return refused(bad_value_refusal(key, value, {"normal", "italic"}, "italic"));
}

}  // namespace lt::units
