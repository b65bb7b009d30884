#include <fmt/format.h>

#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/text_keys/text_key_setter.hpp"
#include "text_keys/text_key_rules.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr double kEmPerSize = 0.597;

// inf, infinity and nan in any case, with an optional sign.
std::optional<double> special_number(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::string word = ascii_lower(text);
  if (word == "inf" || word == "infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (word == "nan") return std::nan("");
  return std::nullopt;
}

std::optional<double> weight_number(const std::string& text) {
  if (text == "bold") return 700.0;
  if (text == "normal") return 400.0;
  if (const auto special = special_number(text)) return special;
  const auto number = parse_plain_number(text);
  if (!number || !number->rest.empty()) return std::nullopt;
  return number->value;
}

bool close_numbers(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return false;
  return std::fabs(a - b) <= 1e-12 * std::max({std::fabs(a), std::fabs(b), 1.0});
}

}  // namespace

std::string text_number_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return plain_decimal_text(value);
}

std::optional<std::string> lowered_keyword(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return ascii_lower(trim_white_space(value.get_ref<const std::string&>()));
}

DesignRefusal out_of_range_refusal(std::string_view key, std::string_view message, Json valid, Json example) {
  return {rc::out_of_range, fmt::format("{}: {}", key, message), std::move(valid), std::move(example)};
}

DesignRefusal bad_value_refusal(std::string_view key, const Json& value, const std::vector<std::string_view>& forms,
                                Json example) {
  Json listed = Json::array();
  for (const std::string_view form : forms) listed.push_back(std::string(form));
  return {rc::bad_value, fmt::format("{}: {} is not one of {}", key, compact_json_text(value), fmt::join(forms, ", ")),
          Json{{"values", std::move(listed)}}, std::move(example)};
}

DesignResult<std::uint16_t> parse_font_weight(const Json& value) {
  const std::vector<std::string_view> forms{"1-1000", "normal", "bold"};
  std::optional<double> number;
  if (value.is_number()) number = value.get<double>();
  if (const auto text = lowered_keyword(value)) number = weight_number(*text);
  if (!number) return refused(bad_value_refusal("fontWeight", value, forms, 700));
  if (!(*number >= 1 && *number <= 1000)) {
    return refused(out_of_range_refusal("fontWeight", fmt::format("{} is outside 1..1000", text_number_text(*number)),
                                        Json{{"range", Json::array({1, 1000})}}, 700));
  }
  return static_cast<std::uint16_t>(std::round(*number));
}

bool face_weight_matches(const TextDesignState& state, const Json& value, std::uint8_t key) {
  if (key != static_cast<std::uint8_t>(TextDesignKey::fontWeight)) return true;
  const auto weight = parse_font_weight(value);
  return weight && *weight == state.weight;
}

DesignResult<double> face_factor_or_refuse(const TextDesignState& state, std::string_view key) {
  if (state.measured) return state.em_factor;
  Json example = Json::object();
  example["key"] = "fontFamily";
  example["value"] = "Open Sans";
  return refused(
      {rc::needs_box,
       fmt::format("{}: the installed fonts are still loading, or no installed font can draw this text", key),
       Json{{"hint", "ask again in a moment; a font that cannot be found is named by state"}}, std::move(example)});
}

DesignResult<std::vector<DesignWrite>> change_font_family(const TextDesignState& state, double frame_width,
                                                          std::string_view family, std::string_view style,
                                                          double em_factor) {
  std::vector<DesignWrite> writes;
  if (family != state.family) writes.push_back(design_write("text.font.family", std::string(family)));
  if (style != state.style) writes.push_back(design_write("text.font.style", std::string(style)));
  const auto F = face_factor_or_refuse(state, "fontFamily");
  if (!F) return refused(F.error());
  if (std::fabs(em_factor - *F) <= 1e-12) return writes;
  const double W = frame_width;
  const double px = *F * (W * state.text_size * kEmPerSize);
  const double K = px / (kEmPerSize * W * em_factor);
  if (!(K >= 0.01 && K <= 1)) {
    Json valid = Json::object();
    valid["range"] = Json::array({W * 0.01 * kEmPerSize * em_factor, kEmPerSize * W * em_factor});
    valid["unit"] = "px";
    Json example = Json::object();
    example["key"] = "fontSize";
    example["value"] = "64px";
    return refused(out_of_range_refusal(
        "fontFamily",
        fmt::format("keeping fontSize {}px in this font needs a size of {} (the model allows {}..{}); set fontSize "
                    "first",
                    text_number_text(round_to_decimals(px, 3)), text_number_text(round_to_decimals(K, 5)), "0.01", "1"),
        std::move(valid), std::move(example)));
  }
  const double tracking = 1 + state.text_size * (state.tracking - 1) / K;
  const double line_spacing = state.line_spacing * state.text_size / K;
  if (!(tracking >= 0 && tracking <= 5) || !(line_spacing >= 0 && line_spacing <= 5)) {
    Json example = Json::object();
    example["key"] = "letterSpacing";
    example["value"] = 0;
    return refused(out_of_range_refusal(
        "fontFamily",
        "keeping letterSpacing and lineHeight in px in this font puts them outside the model's range; set them first",
        Json::object(), std::move(example)));
  }
  writes.push_back(design_write("textSize", K));
  writes.push_back(design_write("tracking", tracking));
  writes.push_back(design_write("text.font.lineSpacing", line_spacing));
  return writes;
}

bool text_write_is_noop(const DesignWrite& write, const TextDesignState& state) {
  const std::string& name = write.key;
  const Json& value = write.value;
  if (value.is_number()) {
    const double v = value.get<double>();
    if (name == "textSize") return close_numbers(v, state.text_size);
    if (name == "tracking") return close_numbers(v, state.tracking);
    if (name == "text.font.lineSpacing") return close_numbers(v, state.line_spacing);
    return false;
  }
  if (value.is_boolean()) return name == "clipToBox" && value.get<bool>() == state.clip_to_box;
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (name == "textMode") return (text == "paragraphs") == state.paragraphs;
  if (name == "text.font.family") return text == state.family;
  if (name == "text.font.style") return text == state.style;
  if (name == "text.layout.align") return text == state.align;
  if (name == "text.layout.vAlign") return text == state.v_align;
  return false;
}

DesignResult<std::vector<DesignWrite>> set_text_key_changes(std::uint8_t key, const Json& value,
                                                            const ObjectDesignValues& values,
                                                            const FamilyLookup& fonts) {
  auto writes = set_text_design_key(key, value, values, fonts);
  if (!writes || !values.text) return writes;
  std::erase_if(*writes, [&](const DesignWrite& write) { return text_write_is_noop(write, *values.text); });
  return writes;
}

}  // namespace lt::units
