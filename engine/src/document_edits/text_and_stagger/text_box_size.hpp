#pragma once
// Small text edits shared by both halves of the document edits.
#include <optional>
#include <string_view>

#include "lt/engine/document_edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Writes `textProps.boxWidth` / `boxHeight` (each clamped to 0.01..4) when given and different.
[[nodiscard]] EditOutcome set_text_box_size(Json& scene, std::string_view clip_id, std::optional<double> width,
                                            std::optional<double> height);

}  // namespace lt::engine
