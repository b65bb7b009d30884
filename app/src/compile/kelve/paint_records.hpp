#pragma once
// Paint records of shape fills and strokes, and the gradient members of text paint layers.
#include <optional>
#include <string_view>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app::kelve {

// None only for a stroke of a shape without a stroke entry.
[[nodiscard]] std::optional<Json> compile_shape_paint(const engine::ClipModel& clip, std::string_view cap,
                                                      bool is_stroke);
// Adds paint "gradient", stops, gradientLevel and gradientAngle when the entry has a gradient.
void compile_text_gradient(const engine::ClipModel& clip, std::string_view cap, Json& params);
// Appends cap, dash and trim to a stroke record whose width is above 0.
[[nodiscard]] Json compile_stroke_params(Json record, const engine::ClipModel& clip, float width, float height);

}  // namespace lt::app::kelve
