#pragma once
// Triangulation of one simple polygon with holes by ear clipping (holes bridged into the outer ring).
#include <cstdint>
#include <span>
#include <vector>

#include "lt/engine/geometry/vector_path.hpp"

namespace lt::engine::detail {

// `points` holds the outer ring followed by each hole; `hole_starts` the index where each hole
// begins. Appends triangles as indices into `points`, plus `index_base`, to `indices`.
void triangulate_polygon(std::span<const PathPoint> points, std::span<const std::size_t> hole_starts,
                         std::uint32_t index_base, std::vector<std::uint32_t>& indices);

}  // namespace lt::engine::detail
