#pragma once
// New tracks and clearing a span of a track for a clip that is about to be placed there.
//
// clear_span [s, e) over a track:
//   before   |--- A ---|   |-------- B --------|   |- C -|
//   span            [=========s======e]
//   after    |-A-|                  |-- B_b --|       |- C -|    (A trimmed, B's head cut; C kept)
// A clip the span covers is removed, one whose head or tail it covers is trimmed, one it lies
// inside is split (the tail gets a split id and is appended). Leftover pieces keep at least one
// frame. Spans that only touch do not collide.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::engine {

// A new video track "track_<n>" (n above the scene's `trackCounter`, free among every video track
// of the scene, groups included); writes `trackCounter`. The caller places the track.
[[nodiscard]] Json new_counted_track(Json& scene);

// Makes room for the clip `keep_id` over [start, end) pixels; answers how many clips it changed.
std::size_t clear_span(Json& track, std::string_view keep_id, double start, double end, double ppf,
                       std::set<std::string>& ids_in_use);

}  // namespace lt::engine
