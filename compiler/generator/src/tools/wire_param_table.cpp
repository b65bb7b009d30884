#include "lt/fusion/wire_param_table.hpp"

#include <algorithm>
#include <array>

namespace lt::fusion {
namespace {

using std::nullopt;

constexpr std::array<WireParamRow, 25> kRows = {{
    {"angle", "transform", "Angle", "angle_keyframes", nullopt, {217, 200, 90}, nullopt},
    {"blend", "merge", "Blend", "blend_keyframes", nullopt, {214, 200, 127}, nullopt},
    {"text_size", "text", "Size", "text_size_keyframes", "text_size", {217, 200, 90}, 0.08},
    {"text_tracking", "text", "CharacterSpacing", "tracking_keyframes", "character_spacing", {214, 200, 127}, 1},
    {"text_word_spacing", "text", "WordSpacing", "word_spacing_keyframes", "word_spacing", {255, 176, 208}, 1},
    {"text_leading", "text", "LineSpacing", "line_spacing_keyframes", "line_spacing", {111, 214, 168}, 1},
    {"text_char_angle_x", "text", "CharacterAngleX", "char_angle_x_keyframes", "char_angle_x", {255, 150, 150}, 0},
    {"text_char_angle_y", "text", "CharacterAngleY", "char_angle_y_keyframes", "char_angle_y", {255, 150, 200}, 0},
    {"text_char_size_x", "text", "CharacterSizeX", "char_size_x_keyframes", "char_size_x", {255, 190, 150}, 1},
    {"text_char_size_y", "text", "CharacterSizeY", "char_size_y_keyframes", "char_size_y", {255, 210, 150}, 1},
    {"text_word_angle_x", "text", "WordAngleX", "word_angle_x_keyframes", "word_angle_x", {150, 220, 255}, 0},
    {"text_word_angle_y", "text", "WordAngleY", "word_angle_y_keyframes", "word_angle_y", {150, 190, 255}, 0},
    {"text_word_size_x", "text", "WordSizeX", "word_size_x_keyframes", "word_size_x", {170, 150, 255}, 1},
    {"text_word_size_y", "text", "WordSizeY", "word_size_y_keyframes", "word_size_y", {200, 150, 255}, 1},
    {"text_line_angle_x", "text", "LineAngleX", "line_angle_x_keyframes", "line_angle_x", {150, 255, 190}, 0},
    {"text_line_angle_y", "text", "LineAngleY", "line_angle_y_keyframes", "line_angle_y", {150, 255, 220}, 0},
    {"text_line_size_x", "text", "LineSizeX", "line_size_x_keyframes", "line_size_x", {190, 255, 150}, 1},
    {"text_line_size_y", "text", "LineSizeY", "line_size_y_keyframes", "line_size_y", {220, 255, 150}, 1},
    {"text_write_start", "text", "Start", "write_on_start_keyframes", "write_on_start", {160, 255, 208}, 0},
    {"text_write_end", "text", "End", "write_on_end_keyframes", "write_on_end", {255, 160, 208}, 1},
    {"shape_width", "shape", "Width", "shape_width_keyframes", "width", {255, 0, 255}, nullopt},
    {"shape_height", "shape", "Height", "shape_height_keyframes", "height", {0, 255, 255}, nullopt},
    {"shape_corner", "shape", "CornerRadius", "shape_corner_keyframes", "cornerRadius", {255, 208, 160}, nullopt},
    {"shape_sides", "shape", "Sides", "shape_sides_keyframes", "sides", {160, 255, 160}, nullopt},
    {"shape_depth", "shape", "Depth", "shape_depth_keyframes", "innerRadius", {255, 160, 200}, nullopt},
}};

}  // namespace

std::span<const WireParamRow> wire_param_table() { return kRows; }

const WireParamRow* find_wire_param_row(std::string_view id) {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const WireParamRow& row) { return row.id == id; });
  return it == kRows.end() ? nullptr : &*it;
}

}  // namespace lt::fusion
