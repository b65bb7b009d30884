#include <fmt/format.h>

#include <array>
#include <cmath>

#include "lt/units/design/number_values.hpp"
#include "lt/units/shape_keys/stroke_values.hpp"
#include "lt/units/text_helpers.hpp"
#include "shape_keys/shape_key_rules.hpp"

namespace lt::units {
namespace {

namespace rc = refusal_codes;

struct StrokeKeywordKey {
  std::string_view key;
  std::string_view param;
  std::array<std::string_view, 4> keywords;
  std::size_t keyword_count;
  std::string_view example;
};

constexpr std::array<StrokeKeywordKey, 3> kKeywordKeys{{
    {"strokeLinecap", "shape.stroke.cap", {"butt", "round", "square", ""}, 3, "round"},
    {"strokeLinejoin", "shape.stroke.corners", {"miter", "round", "bevel", ""}, 3, "round"},
    {"strokeAlign", "shape.stroke.align", {"inside", "center", "centered", "outside"}, 4, "inside"},
}};

// The model's own word: a miter join is its sharp corner, a centred stroke is "centered".
std::string stored_stroke_keyword(std::string_view keyword) {
  if (keyword == "miter") return "sharp";
  if (keyword == "center") return "centered";
  return std::string(keyword);
}

}  // namespace

DesignResult<ShapeKeyWrites> set_frame_length_key(std::string_view key, const Json& value,
                                                  const ShapeDesignValues& values) {
  const double W = values.frame_width;
  if (auto refusal = frame_width_refusal(key, W)) return refused(std::move(*refusal));
  const auto length = parse_length(value, key);
  if (!length) return refused(length.error());
  const double px = length->unit == LengthUnit::Percent ? length->value / 100 * W : length->value;
  const bool stroke = key == "strokeWidth";
  if (!(px >= 0 && px <= 0.2 * W)) {
    return refused(shape_out_of_range(key, plain_decimal_text(px) + "px", "0px", plain_decimal_text(0.2 * W) + "px",
                                      stroke ? "4px" : "12px"));
  }
  ShapeKeyWrites out;
  if (stroke) {
    if (px > 0 && values.stroke_paint == "none") out.writes.push_back(design_write("shape.stroke.paint", "solid"));
    out.writes.push_back(design_write("shape.stroke.width", px / W));
    return out;
  }
  out.writes.push_back(design_write("shape.fill.softEdge", px / W));
  out.reply["softEdge"] = soft_edge_note(px, W);
  if (key == "strokeSoftEdge") out.reply["deprecated"] = *deprecated_placement_key("strokeSoftEdge");
  return out;
}

DesignResult<ShapeKeyWrites> set_stroke_keyword_key(std::string_view key, const Json& value) {
  for (const StrokeKeywordKey& row : kKeywordKeys) {
    if (row.key != key) continue;
    const std::span<const std::string_view> table(row.keywords.data(), row.keyword_count);
    const auto keyword = parse_stroke_keyword(value, key, table, row.example);
    if (!keyword) return refused(keyword.error());
    ShapeKeyWrites out;
    out.writes.push_back(design_write(row.param, stored_stroke_keyword(*keyword)));
    return out;
  }
  return refused(not_settable_refusal(key, "not a stroke keyword key", Json::object()));
}

DesignResult<ShapeKeyWrites> set_trim_key(std::string_view key, const Json& value, const ShapeDesignValues& values) {
  const auto percent = parse_trim_percent(value, key);
  if (!percent) return refused(percent.error());
  const double low = key == "trimOffset" ? -100 : 0;
  if (!(*percent >= low && *percent <= 100)) {
    return refused(
        shape_out_of_range(key, plain_decimal_text(*percent) + "%", plain_decimal_text(low) + "%", "100%", "50%"));
  }
  ShapeKeyWrites out;
  if (!values.trim) out.effects_to_add.emplace_back("trim");
  const std::string_view param = key == "trimStart" ? "trim.start" : key == "trimEnd" ? "trim.end" : "trim.offset";
  out.writes.push_back(design_write(param, *percent / 100));
  out.reply["trimOrigin"] = std::string(trim_origin_text(values.kind));
  return out;
}

DesignResult<ShapeKeyWrites> set_dash_key(const Json& value, const ShapeDesignValues& values) {
  const double W = values.frame_width;
  if (auto refusal = frame_width_refusal("strokeDasharray", W)) return refused(std::move(*refusal));
  const auto pattern = parse_dash_pattern(value, W);
  if (!pattern) return refused(pattern.error());
  ShapeKeyWrites out;
  out.writes.push_back(design_write("shape.stroke.line", pattern->line));
  if (pattern->line == "solid") return out;
  if (pattern->line == "dashed") out.writes.push_back(design_write("shape.stroke.dashLength", pattern->dash / W));
  out.writes.push_back(design_write("shape.stroke.dashGap", pattern->gap / W));
  if (auto report = dash_effective(pattern->line, pattern->dash, pattern->gap, values.outline_length)) {
    out.reply["dashEffective"] = std::move(*report);
  }
  return out;
}

DesignResult<std::string> parse_stroke_keyword(const Json& value, std::string_view key,
                                               std::span<const std::string_view> table, std::string_view example) {
  const std::string text =
      value.is_string() ? ascii_lower(trim_white_space(value.get_ref<const std::string&>())) : std::string();
  Json listed = Json::array();
  for (const std::string_view keyword : table) {
    if (keyword == text) return std::string(keyword);
    listed.push_back(std::string(keyword));
  }
  return refused({rc::bad_unit,
                  fmt::format("{}: {} is not one of {}", key, compact_json_text(value), fmt::join(table, ", ")),
                  Json{{"values", std::move(listed)}}, std::string(example)});
}

DesignResult<double> parse_trim_percent(const Json& value, std::string_view key) {
  const Json number_form = Json{{"form", "a number, or a number with %"}};
  if (value.is_number()) {
    const double n = value.get<double>();
    if (std::isfinite(n)) return n;
    return refused({rc::bad_number, fmt::format("{}: {} is not a finite number", key, sentence_number_text(n)),
                    number_form, "40%"});
  }
  if (!value.is_string()) {
    return refused({rc::bad_number,
                    fmt::format("{}: expected a number or \"40%\", got {}", key, compact_json_text(value)), number_form,
                    "40%"});
  }
  const std::string& text = value.get_ref<const std::string&>();
  auto read = read_number_and_unit(text, key, "40%");
  if (!read) return refused(std::move(read.error()));
  if (read->unit == "%") return read->number;
  if (read->unit.empty()) {
    Json valid = Json::object();
    valid["units"] = Json::array({"%"});
    valid["number"] = "percent";
    return refused({rc::unit_needed,
                    fmt::format("{}: {} is a string with no unit; send the number {} or add %", key, quoted_text(text),
                                trim_white_space(text)),
                    std::move(valid), "40%"});
  }
  return refused({rc::bad_unit, fmt::format("{} does not take the unit {}", key, quoted_text(read->unit)),
                  Json{{"units", Json::array({"%"})}}, "40%"});
}

Json soft_edge_note(double px, double frame_width) {
  Json note = Json::object();
  note["px"] = px;
  note["ramp"] =
      "the visible 10-90 % edge ramp, centred on the shape's edge, in comp px; independent of the shape's size; it "
      "is in the object's own space, so the object's scale multiplies it (scale 2 doubles it, as a CSS filter on a "
      "transformed element, a Fusion mask under a Transform and an After Effects effect under a layer scale all do)";
  note["sigmaPx"] = round_to_decimals(px / 2.563, 4);
  note["fractionOfFrameWidth"] = px / frame_width;
  Json kelve = Json::object();
  kelve["resolve"] =
      "exact: a Fast Gaussian Blur of the shape's paint (C315, measured); animated values are baked per "
      "frame";
  kelve["afterEffects"] =
      "approximate: a Gaussian Blur on the shape layer, blurriness 3.55 per px of sigma "
      "(measured); exact for an unscaled shape whose fill and stroke share one value";
  note["kelve"] = std::move(kelve);
  return note;
}

}  // namespace lt::units
