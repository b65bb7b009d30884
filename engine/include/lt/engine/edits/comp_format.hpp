#pragma once
// A composition scene's frame size and rate, length, and the In and Out marks of its work area.
// Rounding is to the nearest whole number, halves away from zero; values are written as floats.
//
//   marks before:    In 40 ......... Out 100
//   set In at 100:   In 100                       (Out dropped: a mark that crosses the other wins)
//   set Out at 40:                    Out 40      (In dropped)
//
// Edge cases: a size or rate that is not a number is refused (an infinite size clamps); a null
// mark counts as present when cleared; the clips are never moved or scaled.
#include <optional>

#include "lt/engine/edits/edit_outcome.hpp"
#include "lt/units/json.hpp"

namespace lt::engine {

// Size rounded and clamped to 16..16384; fps clamped to 1..480 (30 when not finite).
[[nodiscard]] EditOutcome set_scene_format(Json& scene, double width, double height, double fps);
// Length rounded and clamped to 1..1000000 frames.
[[nodiscard]] EditOutcome set_comp_duration(Json& scene, double frames);
// With a frame, sets the mark; without one, clears it.
[[nodiscard]] EditOutcome set_in_mark(Json& scene, std::optional<double> frame);
[[nodiscard]] EditOutcome set_out_mark(Json& scene, std::optional<double> frame);
[[nodiscard]] EditOutcome clear_work_area(Json& scene);

}  // namespace lt::engine
