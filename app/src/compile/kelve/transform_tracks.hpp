#pragma once
// The placement of a layer as key tracks: centre per axis and as a motion path, size, angle,
// opacity, and the per-axis scale with the uniform size folded in (baked per frame when both move).
#include <utility>

#include "lt/engine/read_model/clip_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app::kelve {

// Members in payload order, each only when it has a track. `media_scale` is (1, 1) but for media.
// `frame_cap` bounds the frames a baked track may hold; a cut adds a sentence to `notes`.
[[nodiscard]] Json transform_tracks(const engine::ClipModel& clip, std::pair<double, double> media_scale,
                                    double frame_cap, std::vector<std::string>& notes);

}  // namespace lt::app::kelve
