#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/text_helpers.hpp"
#include "lt/units/text_keys/text_key_schema.hpp"
#include "lt/units/text_keys/text_key_setter.hpp"
#include "text_keys/text_key_rules.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

constexpr double kEmPerSize = 0.597;
constexpr double kLinePerSize = 0.8;
constexpr double kPxPerPt = 4.0 / 3.0;

struct LengthKey {
  std::string_view key;
  std::vector<std::string_view> units;
  std::string_view example;
};

Json text_array(const std::vector<std::string_view>& texts) {
  Json out = Json::array();
  for (const std::string_view text : texts) out.push_back(std::string(text));
  return out;
}

Json number_or_null(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// A px length of fontSize or letterSpacing; `font_px` serves em.
DesignResult<double> read_text_length(const LengthKey& key, const Json& value, double font_px) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) {
    return refused(
        {rc::bad_number,
         fmt::format("{}: expected a number or a string with a unit, got {}", key.key, compact_json_text(value)),
         Json{{"form", "a number, or a number with a unit"}}, std::string(key.example)});
  }
  const std::string& text = value.get_ref<const std::string&>();
  auto read = read_number_and_unit(text, key.key, std::string(key.example));
  if (!read) return refused(std::move(read.error()));
  const std::string& unit = read->unit;
  const bool takes_em = std::find(key.units.begin(), key.units.end(), "em") != key.units.end();
  if (unit.empty()) {
    Json valid = Json::object();
    valid["units"] = text_array(key.units);
    valid["number"] = "px";
    return refused({rc::unit_needed,
                    fmt::format("{}: {} is a string with no unit; send the number {} or add {}", key.key,
                                quoted_text(text), text, takes_em ? "px, pt or em" : "px or pt"),
                    std::move(valid), std::string(key.example)});
  }
  if (unit == "px") return read->number;
  if (unit == "pt") return read->number * kPxPerPt;
  if (unit == "em" && takes_em) return read->number * font_px;
  const bool relative = !takes_em && (unit == "em" || unit == "%");
  return refused({rc::bad_unit,
                  fmt::format("{} does not take the unit {}{}", key.key, quoted_text(unit),
                              relative ? ": there is no parent font size to be relative to" : ""),
                  Json{{"units", text_array(key.units)}}, std::string(key.example)});
}

std::string rounded(double value, int places) { return text_number_text(round_to_decimals(value, places)); }

Json px_range(double low, double high) {
  Json valid = Json::object();
  valid["range"] = Json::array({number_or_null(low), number_or_null(high)});
  valid["unit"] = "px";
  return valid;
}

// A plain decimal number, or inf, infinity or nan in any case with an optional sign.
std::optional<double> line_height_number(std::string_view text) {
  if (const auto number = parse_plain_number(text); number && number->rest.empty()) return number->value;
  std::string_view word = text;
  bool negative = false;
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  const std::string lowered = ascii_lower(word);
  if (lowered == "inf" || lowered == "infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (lowered == "nan") return std::nan("");
  return std::nullopt;
}

}  // namespace

std::uint8_t text_key_index(std::string_view name) {
  for (std::uint8_t i = 0; i < 10; ++i) {
    if (text_key_name(i) == name) return i;
  }
  return kNoTextKey;
}

double font_size_px(double text_size, double frame_width, double em_factor) {
  return text_size * frame_width * kEmPerSize * em_factor;
}

TextWrites set_font_size(const Json& value, const ObjectDesignValues& values) {
  const TextDesignState& text = *values.text;
  const auto F = face_factor_or_refuse(text, "fontSize");
  if (!F) return refused(F.error());
  const double W = values.frame_size.x;
  const LengthKey key{"fontSize", {"px", "pt"}, "64px"};
  const auto px = read_text_length(key, value, 0);
  if (!px) return refused(px.error());
  if (!std::isfinite(*px)) {
    return refused(
        {rc::bad_number, fmt::format("fontSize: {} is not finite", compact_json_text(value)), Json::object(), "64px"});
  }
  if (*px < 0) {
    return refused({rc::out_of_range, fmt::format("fontSize: {} is below 0", text_number_text(*px)),
                    Json{{"range", Json::array({0, nullptr})}}, "64px"});
  }
  const double size = *px / (*F * W * kEmPerSize);
  if (size >= 0.01 && size <= 1) return std::vector<DesignWrite>{design_write("textSize", size)};
  const double low = *F * W * 0.01 * kEmPerSize;
  const double high = *F * W * kEmPerSize;
  const double clamped = std::clamp(*px, std::min(low, high), std::max(low, high));
  return refused(out_of_range_refusal("fontSize",
                                      fmt::format("{}px is outside {}..{}px for this font and frame", rounded(*px, 3),
                                                  rounded(low, 2), rounded(high, 2)),
                                      px_range(low, high), rounded(clamped, 1) + "px"));
}

TextWrites set_letter_spacing(const Json& value, const ObjectDesignValues& values) {
  const TextDesignState& text = *values.text;
  const auto F = face_factor_or_refuse(text, "letterSpacing");
  if (!F) return refused(F.error());
  const double W = values.frame_size.x;
  double px = 0;
  if (lowered_keyword(value) != std::optional<std::string>("normal")) {
    const LengthKey key{"letterSpacing", {"px", "pt", "em"}, "0.05em"};
    const auto read = read_text_length(key, value, font_size_px(text.text_size, W, *F));
    if (!read) return refused(read.error());
    px = *read;
  }
  const double tracking = px / (W * text.text_size) + 1;
  if (tracking >= 0 && tracking <= 5) return std::vector<DesignWrite>{design_write("tracking", tracking)};
  const double low = -text.text_size * W;
  const double high = 4 * text.text_size * W;
  return refused(out_of_range_refusal(
      "letterSpacing",
      fmt::format("{}px is outside {}..{}px at this font size", rounded(px, 3), rounded(low, 2), rounded(high, 2)),
      px_range(low, high), "0px"));
}

TextWrites set_line_height(const Json& value, const ObjectDesignValues& values) {
  const TextDesignState& text = *values.text;
  const auto F = face_factor_or_refuse(text, "lineHeight");
  if (!F) return refused(F.error());
  const double W = values.frame_size.x;
  const double font_px = *F * text.text_size * W * kEmPerSize;
  double m = 0;
  if (value.is_number()) {
    m = value.get<double>();
  } else if (value.is_string()) {
    const std::string_view trimmed = trim_white_space(value.get_ref<const std::string&>());
    if (ascii_lower(trimmed) == "normal") {
      m = kLinePerSize / (*F * kEmPerSize);
    } else if (const auto number = line_height_number(trimmed)) {
      m = *number;
    } else {
      auto read = read_number_and_unit(trimmed, "lineHeight", 1.2);
      if (!read) return refused(std::move(read.error()));
      const std::string& unit = read->unit;
      if ((unit == "px" || unit == "pt") && !(font_px > 0)) {
        return refused({rc::needs_box, "lineHeight: a font size of 0 has no line height in px", Json::object(), 1.2});
      }
      if (unit == "em") {
        m = read->number;
      } else if (unit == "%") {
        m = read->number / 100;
      } else if (unit == "px") {
        m = read->number / font_px;
      } else if (unit == "pt") {
        m = read->number * kPxPerPt / font_px;
      } else {
        Json valid = Json::object();
        valid["units"] = Json::array({"px", "pt", "%", "em"});
        valid["number"] = "multiple of fontSize";
        return refused({rc::bad_unit, fmt::format("lineHeight does not take the unit {}", quoted_text(unit)),
                        std::move(valid), 1.2});
      }
    }
  } else {
    return refused(
        {rc::bad_number,
         fmt::format("lineHeight: expected a number or a string with a unit, got {}", compact_json_text(value)),
         Json{{"form", "a multiple like 1.2, or a length like \"24px\""}}, 1.2});
  }
  if (m > 0) {
    const double line_spacing = *F * m * kEmPerSize / kLinePerSize;
    if (line_spacing >= 0 && line_spacing <= 5) {
      return std::vector<DesignWrite>{design_write("text.font.lineSpacing", line_spacing)};
    }
  }
  const double high = 4 / (*F * kEmPerSize);
  Json valid = Json::object();
  valid["range"] = Json::array({0, number_or_null(high)});
  valid["unit"] = "multiple of fontSize";
  return refused(out_of_range_refusal(
      "lineHeight",
      fmt::format("a line height of {} x the font size is outside >0..{}", rounded(m, 4), rounded(high, 3)),
      std::move(valid), 1.2));
}

DesignResult<std::vector<DesignWrite>> set_text_design_key(std::uint8_t key, const Json& value,
                                                           const ObjectDesignValues& values,
                                                           const FamilyLookup& fonts) {
  const std::string_view name = text_key_name(key);
  if (!values.text) {
    Json example = Json::object();
    example["key"] = "opacity";
    example["value"] = 1;
    return refused({rc::not_settable, fmt::format("{}: this object is not text", name),
                    Json{{"objects", Json::array({"text"})}}, std::move(example)});
  }
  switch (static_cast<TextDesignKey>(std::min<std::uint8_t>(key, 9))) {
    case TextDesignKey::fontSize:
      return set_font_size(value, values);
    case TextDesignKey::letterSpacing:
      return set_letter_spacing(value, values);
    case TextDesignKey::lineHeight:
      return set_line_height(value, values);
    case TextDesignKey::fontFamily:
      return set_font_family(value, values, fonts);
    case TextDesignKey::fontWeight:
    case TextDesignKey::fontStyle:
      return set_font_weight_or_style(name, value, values, fonts);
    default:
      return set_layout_key(name, value, values);
  }
}

}  // namespace lt::units
