#pragma once
// Grouping rings by their bounding boxes. Two rings whose boxes do not touch share no point, so their
// windings never add up: each group can be resolved on its own, and resolving many small groups stays
// linear where one resolution of everything grows with the square of the rings side by side.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lt::engine::detail {

struct RingBounds {
  std::int64_t min_x, min_y, max_x, max_y;
};

// Groups of ring indices whose boxes touch or overlap, directly or through other rings of the group.
// Every index appears in exactly one group; groups come in order of their first ring, indices ascending.
[[nodiscard]] std::vector<std::vector<std::size_t>> touching_bound_clusters(std::span<const RingBounds> bounds);

}  // namespace lt::engine::detail
