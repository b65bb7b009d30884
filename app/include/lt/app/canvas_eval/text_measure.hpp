#pragma once
// A text object measured at a frame with the layout the canvas draws with: how big its ink and its
// block are, and where the centred drawing must move to sit by its alignment. Pure.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/engine/read_model/clip_model.hpp"

namespace lt::app {

struct MeasuredText {
  std::optional<std::pair<double, double>> ink_size;  // present when the text was laid out
  double offset_x = 0, offset_y = 0;
  std::vector<std::string> lines;
  ResolvedFontFace face;
  double block_width = 0, block_height = 0;
  std::pair<double, double> block_centre{0, 0};
  double face_factor = 1;
};

// None without fonts or a face that draws the text. Text of white space only measures as an empty
// ink box with finite numbers throughout.
[[nodiscard]] std::optional<MeasuredText> measure_text_object_at(const engine::ClipModel& clip, double frame,
                                                                 float width, FontCatalogue& fonts);

}  // namespace lt::app
