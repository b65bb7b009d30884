#pragma once
// The Text+ tool of a text object and the StyledTextFollower that holds its text, with the shading
// elements, the keyed text rows and the inputs of the graph's inline text nodes.
#include <cstdint>
#include <string>

#include "lt/fusion/scene.hpp"
#include "lt/fusion/wire_param_table.hpp"
#include "lt/units/json.hpp"

namespace lt::fusion {

// "{stem}Text" (the output) and "{stem}Follower". Refuses OpenType font features.
[[nodiscard]] SceneResult write_text_plus(const Json& object, const std::string& stem, int64_t frame_width,
                                          int64_t frame_height, FusionWarnings& warnings);

// One text row's input at four tabs; a keyed row appends its BezierSpline to `splines`.
[[nodiscard]] std::string write_text_row_input(const Json& object, const WireParamRow& row, const std::string& tool,
                                               std::string& splines);

// The text of a StyledText value: line breaks of every kind as \n, tabs as \t, quotes and backslashes
// escaped, other control characters as Lua escapes.
[[nodiscard]] std::string escape_styled_text(std::string_view text);

struct TextPaint {
  std::string inputs;
  std::string modifiers;
};
// The shading elements of `text_layers` (Text+ has eight; later ones are dropped with a warning).
[[nodiscard]] TextPaint write_text_paint(const Json& object, const std::string& tool, FusionWarnings* warnings);
// A gradient's Colors rows, sorted by position, joined by ",\n"; one white row for no stops.
[[nodiscard]] std::string write_gradient_stops(const Json& stops, const std::string& indent);

}  // namespace lt::fusion
