#include <fmt/format.h>

#include <algorithm>

#include "lt/units/design/text_fallbacks.hpp"
#include "text_keys/text_key_rules.hpp"

namespace lt::units {
namespace {

using Writes = std::vector<DesignWrite>;

// Box text is sized in frame widths (both sides), within what the model draws.
double box_fraction(double px, double frame_width) { return std::clamp(px / frame_width, 0.01, 4.0); }

TextWrites set_text_align(const std::string& keyword, const Json& value, const TextDesignState& text) {
  std::string mapped;
  if (keyword == "left" || keyword == "right" || keyword == "center" || keyword == "justify") mapped = keyword;
  if (keyword == "start") mapped = text.right_to_left ? "right" : "left";
  if (keyword == "end") mapped = text.right_to_left ? "left" : "right";
  if (mapped.empty()) {
    return refused(
        bad_value_refusal("textAlign", value, {"left", "center", "right", "justify", "start", "end"}, "center"));
  }
  if (text.align == "auto" && mapped == "center") return Writes{};
  return Writes{design_write("text.layout.align", mapped)};
}

TextWrites set_white_space(const std::string& keyword, const Json& value, const ObjectDesignValues& values) {
  if (keyword == "nowrap") return Writes{design_write("textMode", "titles")};
  if (keyword == "normal") {
    if (values.text->paragraphs) return Writes{};
    const auto box = require_text_box(values);
    if (!box) return refused(box.error());
    const double W = values.frame_size.x;
    return Writes{design_write("textMode", "paragraphs"), design_write("text.layout.width", box_fraction(box->x, W)),
                  design_write("text.layout.height", box_fraction(box->y, W))};
  }
  return refused({refusal_codes::bad_value,
                  fmt::format("whiteSpace: {} is not supported; normal wraps inside width and height (box text), nowrap "
                              "is point text",
                              compact_json_text(value)),
                  Json{{"values", Json::array({"normal", "nowrap"})}}, "normal"});
}

}  // namespace

TextWrites set_layout_key(std::string_view key, const Json& value, const ObjectDesignValues& values) {
  const std::string keyword = lowered_keyword(value).value_or("");
  if (key == "textAlign") return set_text_align(keyword, value, *values.text);
  if (key == "verticalAlign") {
    if (keyword == "top" || keyword == "bottom") return Writes{design_write("text.layout.vAlign", keyword)};
    if (keyword == "middle" || keyword == "center") return Writes{design_write("text.layout.vAlign", "center")};
    return refused(bad_value_refusal(key, value, {"top", "middle", "bottom"}, "middle"));
  }
  if (key == "whiteSpace") return set_white_space(keyword, value, values);
  if (keyword == "clip" || keyword == "hidden") return Writes{design_write("clipToBox", true)};
  if (keyword == "visible") return Writes{design_write("clipToBox", false)};
  return refused(bad_value_refusal(key, value, {"hidden", "visible"}, "hidden"));
}

}  // namespace lt::units
