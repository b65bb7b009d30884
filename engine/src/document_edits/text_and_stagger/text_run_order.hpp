#pragma once
// Direction runs of a text in visual order, for the shaping of text that holds right-to-left script.
#include <optional>
#include <string_view>
#include <vector>

#include "lt/engine/text/bidi_runs.hpp"

namespace lt::engine {

// The runs of the text in visual order (left to right on screen), each with its byte range and
// whether its level is odd; none when the analysis fails or a run boundary falls inside a
// character. The bidirectional analysis is the text engine's; this is its name for the edit layer.
[[nodiscard]] inline std::optional<std::vector<TextRun>> visual_text_runs(std::string_view text, bool right_to_left) {
  return itemize_bidi_runs(text, right_to_left);
}

}  // namespace lt::engine
