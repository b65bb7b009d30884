#include "lt/units/effect_keys/mask_blend_values.hpp"

#include <fmt/format.h>

#include <array>

#include "lt/units/effect_keys/effect_value_readers.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

struct BlendRow {
  std::string_view css;
  std::string_view fusion;
};

// In the order the refusal lists them.
constexpr std::array<BlendRow, 16> kBlendModes{{
    {"normal", "Normal"},
    {"screen", "Screen"},
    {"multiply", "Multiply"},
    {"overlay", "Overlay"},
    {"soft-light", "Soft Light"},
    {"hard-light", "Hard Light"},
    {"color-dodge", "Color Dodge"},
    {"color-burn", "Color Burn"},
    {"darken", "Darken"},
    {"lighten", "Lighten"},
    {"difference", "Difference"},
    {"exclusion", "Exclusion"},
    {"hue", "Hue"},
    {"saturation", "Saturation"},
    {"color", "Color"},
    {"luminosity", "Luminosity"},
}};

const Json& mask_forms() {
  static const Json forms =
      Json{{"form", Json::array({"url(#clip_7)", "none", Json{{"ref", "clip_7"}, {"invert", false}}})}};
  return forms;
}

DesignRefusal mask_expected_refusal(const Json& value) {
  return {refusal_codes::bad_value,
          fmt::format("mask: expected an object id, \"none\" or {{ref, invert}}, got {}", compact_json_text(value)),
          mask_forms(), "url(#clip_7)"};
}

std::string_view strip_quotes(std::string_view text) {
  while (!text.empty() && (text.front() == '\'' || text.front() == '"')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == '\'' || text.back() == '"')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string mask_reference_id(std::string_view text) {
  text = trim_white_space(text);
  if (text.size() > 4 && text.starts_with("url(") && text.ends_with(")")) text = text.substr(4, text.size() - 5);
  text = strip_quotes(trim_white_space(text));
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return std::string{text};
}

DesignResult<MaskValue> parse_mask(const Json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (is_none_text(text)) return MaskValue{};
    if (trim_white_space(text).empty()) return refused(mask_expected_refusal(value));
    return MaskValue{MaskReference{mask_reference_id(text), std::nullopt}};
  }
  if (!value.is_object()) return refused(mask_expected_refusal(value));
  auto reference = value.find("ref");
  if (reference == value.end()) reference = value.find("id");
  if (reference == value.end() || !reference->is_string()) {
    return refused({refusal_codes::bad_value, "mask: an object needs a ref (the mask object's id)",
                    Json{{"form", Json{{"ref", "clip_7"}, {"invert", false}}}}, Json{{"ref", "clip_7"}}});
  }
  MaskReference mask{mask_reference_id(reference->get_ref<const std::string&>()), std::nullopt};
  if (const auto invert = value.find("invert"); invert != value.end()) {
    if (!invert->is_boolean()) {
      return refused({refusal_codes::bad_value, "mask: invert is true or false", Json::object(),
                      Json{{"ref", "clip_7"}, {"invert", true}}});
    }
    mask.invert = invert->get<bool>();
  }
  return MaskValue{std::move(mask)};
}

DesignResult<std::string_view> parse_blend_mode(const Json& value) {
  if (value.is_string()) {
    std::string keyword = ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
    for (char& c : keyword) {
      if (c == ' ' || c == '_') c = '-';
    }
    for (const BlendRow& row : kBlendModes) {
      if (row.css == keyword) return row.fusion;
    }
  }
  Json values = Json::array();
  for (const BlendRow& row : kBlendModes) values.push_back(std::string{row.css});
  Json valid = Json::object();
  valid["values"] = std::move(values);
  valid["unsupported"] = Json::array({"plus-lighter", "plus-darker"});
  return refused({refusal_codes::bad_value,
                  fmt::format("mixBlendMode: {} is not one of the 16 modes", compact_json_text(value)),
                  std::move(valid), "soft-light"});
}

std::string_view blend_css_name(std::string_view name) {
  const std::string lowered = ascii_lower(name);
  for (const BlendRow& row : kBlendModes) {
    if (ascii_lower(row.fusion) == lowered) return row.css;
  }
  return "normal";
}

}  // namespace lt::units
