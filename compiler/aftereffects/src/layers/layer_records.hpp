#pragma once
// Changes to finished layer records: position offsets, parenting in the parent's layer space,
// and the gather of a gradient shape that carries effects into a precomp of its own.
#include "plan/plan_build.hpp"

namespace lt::ae {

// Adds d to the first component of every value of a plan track (eases are untouched).
void offset_track_values(Json& track, double d);
// Moves position_x, position_y and every two-number position_path key by (dx, dy).
void shift_position_tracks(Json& transform, double dx, double dy);
// Names each child's parent once every layer of a comp exists, moving the child's position into
// the parent's layer space; parents that cannot take children are noted and left out.
void apply_parenting(double width, double height, PlanBuild& build, Json& layers);

// Whether the shape's gradient is drawn by extra layers (fill stops or any stroke gradient).
[[nodiscard]] bool has_gradient_paint(const Json* shape);
// The layer record as it joins its list: unchanged, or gathered when a gradient shape has effects.
[[nodiscard]] Json finish_layer_record(Json record, const PlanFrame& frame, PlanBuild& build);

// How far blurs and drop shadows of an effect or layer record reach beyond the content, in pixels.
[[nodiscard]] double measure_blur_reach(const Json& record);
[[nodiscard]] double sum_prop_reach(const Json& record, const std::vector<std::string_view>& names);
// A copy of the keys with every numeric "value" mapped to value * scale + offset.
[[nodiscard]] Json rescale_key_values(const Json& keys, double scale, double offset);

}  // namespace lt::ae
