#include "lt/fusion/text_plus.hpp"

#include <fmt/format.h>

#include "lt/fusion/keyframes.hpp"
#include "lt/fusion/node_param_mapping.hpp"
#include "lt/fusion/number_format.hpp"
#include "lt/fusion/splines.hpp"
#include "lt/fusion/tool_text.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::fusion {
namespace {

std::string value_line(const std::string& input, const std::string& value) {
  return fmt::format("\t\t\t\t{} = Input {{ Value = {}, }},\n", input, value);
}

const Json* present(const Json& object, std::string_view member) {
  const Json* value = find_member(object, member);
  return value != nullptr && !value->is_null() ? value : nullptr;
}

std::string_view text_member(const Json& object, std::string_view member) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_string() ? std::string_view(value->get_ref<const std::string&>())
                                                : std::string_view();
}

const Json* number_member(const Json& object, std::string_view member) {
  const Json* value = find_member(object, member);
  return value != nullptr && value->is_number() ? value : nullptr;
}

std::string typography_block(const Json& object) {
  std::string out;
  const std::string_view direction = text_member(object, "reading_direction");
  if (direction == "ltr") out += value_line("ReadingDirection", "1");
  if (direction == "rtl") out += value_line("ReadingDirection", "2");
  const std::string_view ligatures = text_member(object, "ligatures");
  if (ligatures == "none") out += value_line("UseLigatures", "0");
  if (ligatures == "nonlatin") out += value_line("UseLigatures", "1");
  if (text_member(object, "kerning") == "mono") out += value_line("ForceMonospaced", "1");
  if (const auto set = json_whole_member(object, "stylistic_set"); set && *set != 0)
    out += value_line("StylisticSet", std::to_string(*set));
  // An anchor number wins over the alignment word of its axis.
  const Json* anchor_x = number_member(object, "anchor_x");
  const Json* anchor_y = number_member(object, "anchor_y");
  if (anchor_x != nullptr)
    out += value_line("HorizontalLeftCenterRight", format_fusion_number(-anchor_x->get<double>()));
  if (anchor_y != nullptr)
    out += value_line("VerticalTopCenterBottom", format_fusion_number(-anchor_y->get<double>()));
  const std::string_view v_align = text_member(object, "v_align");
  if (anchor_y == nullptr && v_align == "bottom") out += value_line("VerticalTopCenterBottom", "1");
  if (anchor_y == nullptr && v_align == "top") out += value_line("VerticalTopCenterBottom", "-1");
  const std::string_view h_align = text_member(object, "h_align");
  if (anchor_x == nullptr && (h_align == "left" || h_align == "justify"))
    out += value_line("HorizontalLeftCenterRight", "-1");
  if (anchor_x == nullptr && h_align == "right") out += value_line("HorizontalLeftCenterRight", "1");
  if (const Json* underline = find_member(object, "underline"); underline != nullptr && *underline == Json(true))
    out += value_line("Underline", "1");
  if (const Json* strikeout = find_member(object, "strikeout"); strikeout != nullptr && *strikeout == Json(true))
    out += value_line("Strikeout", "1");
  return out;
}

std::string layout_block(const Json& object) {
  const std::string_view type = text_member(object, "layout_type");
  const char* code = type == "frame" ? "1" : type == "circle" ? "2" : type == "path" ? "3" : nullptr;
  if (code == nullptr) return value_line("Wrap", "0");
  const Json* width = number_member(object, "layout_width");
  const Json* height = number_member(object, "layout_height");
  const Json* clip = find_member(object, "layout_clip");
  return value_line("LayoutType", code) + value_line("Wrap", "1") +
         value_line("LayoutWidth", format_fusion_number(width != nullptr ? width->get<double>() : 0.5)) +
         value_line("LayoutHeight", format_fusion_number(height != nullptr ? height->get<double>() : 0.5)) +
         value_line("Clip", clip != nullptr && *clip == Json(false) ? "0" : "1");
}

const char* justification(std::string_view h_align) {
  if (h_align == "left") return "0";
  if (h_align == "center") return "1";
  if (h_align == "right") return "2";
  return "3";
}

// An optional row is written when its still value differs from Fusion's default, or it is keyed.
bool writes_row(const Json& object, const WireParamRow& row) {
  if (const Json* still = row.value_member ? present(object, *row.value_member) : nullptr) {
    if (!still->is_number() || !row.fallback || still->get<double>() != *row.fallback) return true;
  }
  const Json* keys = find_member(object, row.keyframes_member);
  return keys != nullptr && keys->is_array() && !keys->empty();
}

std::string inline_inputs(const Json& object, const char* host) {
  const Json* graph = present(object, "node_graph");
  std::string out;
  if (graph == nullptr) return out;
  for (const FusionInput& input : collect_inline_inputs(*graph, host))
    append_fusion_input(out, input.name, input.binding, 4);
  return out;
}

bool has_stagger(const Json& object) {
  const Json* stagger = find_member(object, "stagger");
  const Json* followers = stagger != nullptr && stagger->is_object() ? find_member(*stagger, "followers") : nullptr;
  return followers != nullptr && followers->is_array() && !followers->empty();
}

}  // namespace

std::string escape_styled_text(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return escape_fusion_text(lines);
}

std::string write_text_row_input(const Json& object, const WireParamRow& row, const std::string& tool,
                                 std::string& splines) {
  const std::string input(row.input);
  const Json* keys = find_member(object, row.keyframes_member);
  if (keys != nullptr && keys->is_array() && !keys->empty()) {
    const std::vector<PreparedKey> prepared = collect_prepared_keys(*keys);
    if (!prepared.empty()) {
      splines += write_bezier_spline(tool + input, row.colour, prepared);
      return write_fusion_input(input, connect_input_to_source(tool + input, "Value"), 4);
    }
  }
  const double fallback = row.fallback.value_or(0.0);
  const Json* still = row.value_member ? present(object, *row.value_member) : nullptr;
  // A text in a numeric input takes the default: payload text never lands in the tool text unquoted.
  const std::string value = still != nullptr ? format_fusion_numeric_value(*still, fallback)
                            : row.fallback    ? format_fusion_float(*row.fallback)
                                              : std::string("0");
  return value_line(input, value);
}

SceneResult write_text_plus(const Json& object, const std::string& stem, int64_t frame_width, int64_t frame_height,
                            FusionWarnings& warnings) {
  if (present(object, "font_features") != nullptr)
    return tl::unexpected<FusionSceneError>(NotPorted{"OpenType font features"});
  const std::string tool = stem + "Text";
  const std::string follower = stem + "Follower";
  const TextPaint paint = write_text_paint(object, tool, &warnings);
  std::string rows;
  std::string row_splines;
  for (const WireParamRow& row : wire_param_table()) {
    if (row.tool_kind != "text") continue;
    const bool always = row.input == "Size" || row.input == "CharacterSpacing" || row.input == "LineSpacing";
    if (always || writes_row(object, row)) rows += write_text_row_input(object, row, tool, row_splines);
  }
  const std::string_view font = text_member(object, "font");
  const std::string_view style = text_member(object, "style");
  std::string text = paint.modifiers + row_splines;
  text += "\t\t" + tool + " = TextPlus {\n\t\t\tInputs = {\n";
  text += value_line("Width", std::to_string(frame_width)) + value_line("Height", std::to_string(frame_height));
  text += value_line("UseFrameFormatSettings", "1");
  text += layout_block(object);
  append_fusion_input(text, "StyledText", connect_input_to_source(follower, "StyledText"), 4);
  append_fusion_input(text, "Font", InputValue(TextValue{font.empty() ? "Open Sans" : std::string(font)}), 4);
  append_fusion_input(text, "Style", InputValue(TextValue{style.empty() ? "Regular" : std::string(style)}), 4);
  text += typography_block(object) + paint.inputs + inline_inputs(object, "TextPlus") + rows;
  text += value_line("VerticalJustificationNew", "3");
  text += value_line("HorizontalJustificationNew", justification(text_member(object, "h_align")));
  text += "\t\t\t},\n\t\t},\n";
  if (has_stagger(object)) {
    const Json* id = find_member(object, "id");
    warnings.push_back(fmt::format("the stagger of text {} is not written to Fusion yet",
                                   id != nullptr && id->is_string() ? units::quoted_text(id->get<std::string>())
                                                                    : std::string("object")));
  }
  text += "\t\t" + follower + " = StyledTextFollower {\n\t\t\tInputs = {\n";
  text += inline_inputs(object, "StyledTextFollower");
  text += "\t\t\t\tText = Input { Value = StyledText { Value = \"" + escape_styled_text(text_member(object, "text")) +
          "\" }, },\n";
  text += "\t\t\t},\n\t\t},\n";
  return FusionSceneOutput{text, tool};
}

}  // namespace lt::fusion
