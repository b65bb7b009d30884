#pragma once
// A text keeps its layout and font twice: in `textProps` and as static values of its text.layout
// and text.font source entries. These edits change both copies together.
//
//   titles:      textProps {textMode "titles"}            layout mode "titles"
//   paragraphs:  textProps {textMode "paragraphs",        layout mode "paragraphs",
//                           boxWidth w, boxHeight h}      width w, height h   (w, h in 0.01..4)
//
// Edge cases: switching to titles keeps the box size; a font parameter that is keyframed is
// replaced by a static one; a `textProps` that is not an object refuses before anything changes.
#include <string_view>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

[[nodiscard]] EditOutcome set_text_box_mode(Json& scene, std::string_view clip_id, bool paragraphs, double box_width,
                                            double box_height);
[[nodiscard]] EditOutcome set_text_font_family(Json& scene, std::string_view clip_id, std::string_view family,
                                               std::string_view style);

}  // namespace lt::engine
