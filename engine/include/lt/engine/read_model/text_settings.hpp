#pragma once
// A text object's layout settings as every consumer reads them (layout, boxes, drawing, kelve,
// panels), so that all agree on one set of defaults. Pure.
#include <cstdint>
#include <string>
#include <string_view>

#include "lt/engine/read_model/clip_model.hpp"

namespace lt::engine {

// "paragraphs" only for exactly that text at frame 0; otherwise "titles".
[[nodiscard]] std::string text_mode_of(const ClipModel& clip);
// -1 left or justify, 0 centre (and anything else), 1 right.
[[nodiscard]] std::int8_t text_align_of(const ClipModel& clip);
// -1 top, 0 middle (and anything else), 1 bottom.
[[nodiscard]] std::int8_t text_valign_of(const ClipModel& clip);
[[nodiscard]] bool clip_to_box_of(const ClipModel& clip);
// key "boxWidth" or "boxHeight", fallback suffix "width" or "height"; a fraction of the target width.
[[nodiscard]] double text_box_dimension_of(const ClipModel& clip, std::string_view key, std::string_view suffix);
[[nodiscard]] std::string reading_direction_of(const ClipModel& clip);
// textSize x W x max(lineSpacing, 0.05) x 0.8 pixels.
[[nodiscard]] float text_line_advance_at(const ClipModel& clip, double frame, float width);
// The em size as a fraction of the target width (default 0.08).
[[nodiscard]] double text_size_at(const ClipModel& clip, double frame);

}  // namespace lt::engine
