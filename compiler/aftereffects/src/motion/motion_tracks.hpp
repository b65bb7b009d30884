#pragma once
// An object's motion as its layer's transform record: separate position tracks, a curved
// position path when the object follows one, scale, rotation and opacity, in After Effects units.
#include <optional>

#include "plan/plan_build.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {

// Fraction to percent: v -> [v * 100]. Shared by every opacity track.
[[nodiscard]] std::optional<std::vector<double>> percent_mapper(const Json& value);

// `report`, when given, takes the note of a per-frame bake cut to the object's life.
[[nodiscard]] Json build_motion_tracks(const PlanFrame& frame, const Json& object, double frame_shift,
                                       Json* report = nullptr);

// {"keys": [...], "path": true} for an object that follows a curved path; none otherwise.
[[nodiscard]] std::optional<Json> build_position_path(const PlanFrame& frame, const Json& object, double frame_shift);

// The scale-x keys paired with the scale-y keys index for index: value [x, y], easing of x.
[[nodiscard]] Json zip_scale_keys(const Json& xs, const Json& ys);
// One linear key per whole frame over both lists' frames, within the object's life.
[[nodiscard]] Json bake_scale_track(const Json& object, const Json& xs, const Json& ys, double frame_shift,
                                    Json* report);

}  // namespace lt::ae
