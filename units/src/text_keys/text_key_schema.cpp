#include "lt/units/text_keys/text_key_schema.hpp"

#include <array>

#include "lt/units/design/placement_keys.hpp"

namespace lt::units {
namespace {

constexpr std::array<DeprecatedKeyRow, 14> kOldTextKeys{{
    {"textSize", "fontSize"},
    {"text.font.size", "fontSize"},
    {"tracking", "letterSpacing"},
    {"text.font.tracking", "letterSpacing"},
    {"lineSpacing", "lineHeight"},
    {"text.font.lineSpacing", "lineHeight"},
    {"text.font.family", "fontFamily"},
    {"text.font.style", "fontWeight and fontStyle"},
    {"text.layout.align", "textAlign"},
    {"text.layout.vAlign", "verticalAlign"},
    {"text.layout.mode", "whiteSpace"},
    {"textMode", "whiteSpace"},
    {"text.layout.clip", "overflow"},
    {"clipToBox", "overflow"},
}};

constexpr std::array<std::string_view, 10> kTextKeyNames{"fontSize",      "fontFamily", "fontWeight", "fontStyle",
                                                         "letterSpacing", "lineHeight", "textAlign",  "verticalAlign",
                                                         "whiteSpace",    "overflow"};

}  // namespace

std::span<const DeprecatedKeyRow> deprecated_text_keys() { return kOldTextKeys; }

std::optional<Json> deprecated_text_key(std::string_view name) { return deprecated_key_notice(kOldTextKeys, name); }

std::string_view text_key_name(std::uint8_t index) {
  return index < kTextKeyNames.size() ? kTextKeyNames[index] : kTextKeyNames.back();
}

Json text_schema_row(std::string_view name, std::string_view unit, Json accepts, Json default_value, Json range,
                     std::string_view internal, Json deprecated_names) {
  Json row = Json::object();
  row["name"] = std::string(name);
  row["unit"] = std::string(unit);
  row["accepts"] = std::move(accepts);
  row["default"] = std::move(default_value);
  row["range"] = std::move(range);
  row["animatable"] = name == "fontSize" || name == "letterSpacing" || name == "lineHeight";
  row["internal"] = std::string(internal);
  row["deprecatedNames"] = std::move(deprecated_names);
  row["status"] = "stable";
  row["appliesTo"] = Json::array({"text"});
  return row;
}

Json text_key_schema() {
  Json rows = Json::array();
  rows.push_back(text_schema_row("fontSize", "px (true em size)", Json::array({"px", "pt"}), "80px",
                                 "size 0.01..1 of the frame width; px depends on the font and the frame",
                                 "text.font.size = fontSize / (W * 0.597 * F)",
                                 Json::array({"textSize", "text.font.size"})));
  rows.push_back(text_schema_row("fontFamily", "installed family name", Json::array({"name"}), "Open Sans", nullptr,
                                 "text.font.family; the style is re-picked so the weight and slant stay",
                                 Json::array({"text.font.family"})));
  rows.push_back(text_schema_row(
      "fontWeight", "css weight", Json::array({"1-1000", "normal", "bold"}), 400, Json::array({1, 1000}),
      "text.font.style = the family's nearest installed weight (css-fonts-4 matching); the reply names it",
      Json::array({"text.font.style"})));
  rows.push_back(text_schema_row("fontStyle", "normal | italic", Json::array({"normal", "italic"}), "normal", nullptr,
                                 "text.font.style = the family's italic of the same weight",
                                 Json::array({"text.font.style"})));
  rows.push_back(text_schema_row("letterSpacing", "px", Json::array({"px", "pt", "em", "normal"}), 0, "tracking 0..5",
                                 "text.font.tracking = 1 + letterSpacing / (size * W)",
                                 Json::array({"tracking", "text.font.tracking"})));
  rows.push_back(text_schema_row("lineHeight", "multiple of fontSize",
                                 Json::array({"number", "%", "em", "px", "pt", "normal"}), 1.34, "lineSpacing 0..5",
                                 "text.font.lineSpacing = lineHeight * 0.597 * F / 0.80",
                                 Json::array({"lineSpacing", "text.font.lineSpacing"})));
  rows.push_back(text_schema_row("textAlign", "keyword",
                                 Json::array({"left", "center", "right", "justify", "start", "end"}), "center", nullptr,
                                 "text.layout.align", Json::array({"text.layout.align"})));
  rows.push_back(text_schema_row("verticalAlign", "keyword", Json::array({"top", "middle", "bottom"}), "middle",
                                 nullptr, "text.layout.vAlign", Json::array({"text.layout.vAlign"})));
  rows.push_back(text_schema_row(
      "whiteSpace", "keyword", Json::array({"normal", "nowrap"}), "nowrap", nullptr,
      "text.layout.mode (normal = paragraphs, nowrap = titles); normal makes point text a box of its own size",
      Json::array({"text.layout.mode", "textMode"})));
  rows.push_back(text_schema_row("overflow", "keyword", Json::array({"hidden", "visible"}), "hidden", nullptr,
                                 "text.layout.clip", Json::array({"text.layout.clip", "clipToBox"})));
  return rows;
}

}  // namespace lt::units
