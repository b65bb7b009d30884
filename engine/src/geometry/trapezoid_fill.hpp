#pragma once
// Filling rings by horizontal slabs: between consecutive vertex heights the edges are ordered by x,
// and each span the fill rule covers becomes a trapezoid. It never produces overlapping triangles or
// gaps, whatever the orientation or nesting of the rings, as long as no two edges cross inside a slab.
#include <cstdint>
#include <span>
#include <vector>

#include "lt/engine/geometry/mesh.hpp"
#include "lt/engine/geometry/tessellation.hpp"

namespace lt::engine::detail {

enum class SlabRule : std::uint8_t {
  NonZero,
  EvenOdd,
};

// Appends the fill of the closed rings (points in grid units) to the mesh, vertices divided by `scale`.
void fill_by_slabs(std::span<const std::vector<PathPoint>> rings, SlabRule rule, double scale, Mesh& mesh);

}  // namespace lt::engine::detail
