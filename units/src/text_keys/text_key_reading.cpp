#include "lt/units/text_keys/text_key_reading.hpp"

#include "lt/units/design/placement_geometry.hpp"

namespace lt::units {
namespace {

// The nominal text size is a fraction of the frame width; 0.597 of it is the em of a face whose F is 1.
constexpr double kEmPerSize = 0.597;
// The ascender-to-descender height of a line is 0.80 of the nominal size.
constexpr double kLinePerSize = 0.8;

std::string stored_align_keyword(const std::string& align) {
  return align == "left" || align == "right" || align == "justify" ? align : "center";
}

std::string stored_vertical_keyword(const std::string& v_align) {
  return v_align == "top" || v_align == "bottom" ? v_align : "middle";
}

}  // namespace

Json read_text_keys(const ObjectDesignValues& values) {
  Json keys = Json::object();
  if (!values.text) return keys;
  const TextDesignState& text = *values.text;
  const double W = values.frame_size.x;

  if (text.measured) {
    const double font_px = W * text.text_size * kEmPerSize * text.em_factor;
    const double line_px = text.text_size * kLinePerSize * W * text.line_spacing;
    keys["fontSize"] = six_decimal(font_px);
    keys["lineHeight"] = six_decimal(line_px / font_px);
    keys["lineHeightPx"] = six_decimal(line_px);
  }
  keys["letterSpacing"] = six_decimal(W * (text.tracking - 1) * text.text_size);
  keys["fontFamily"] = text.family;
  keys["fontWeight"] = text.weight;
  keys["fontStyle"] = text.italic ? "italic" : "normal";
  keys["textAlign"] = stored_align_keyword(text.align);
  keys["verticalAlign"] = stored_vertical_keyword(text.v_align);
  keys["whiteSpace"] = text.paragraphs ? "normal" : "nowrap";
  keys["overflow"] = text.clip_to_box ? "hidden" : "visible";

  Json face = Json::object();
  face["family"] = text.resolved_family;
  face["style"] = text.resolved_style;
  face["substituted"] = text.substituted;
  keys["face"] = std::move(face);
  keys["lines"] = text.lines;

  if (text.ink && values.has_box) {
    const DesignVec2 position = design_xy(values).value_or(DesignVec2{0, 0});
    const DesignVec2 offset = values.text_offset.value_or(DesignVec2{0, 0});
    const TextInkMeasurement& ink = *text.ink;
    Json ink_box = Json::object();
    ink_box["x"] = six_decimal((values.box_size.x - ink.width) * 0.5 + position.x + (ink.offset_x - offset.x));
    ink_box["y"] = six_decimal((values.box_size.y - ink.height) * 0.5 + position.y + (ink.offset_y - offset.y));
    ink_box["width"] = six_decimal(ink.width);
    ink_box["height"] = six_decimal(ink.height);
    keys["inkBox"] = std::move(ink_box);
  }
  return keys;
}

}  // namespace lt::units
