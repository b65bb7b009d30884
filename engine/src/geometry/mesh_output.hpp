#pragma once
// The calling thread's tessellation outputs, shared by the path and text entry points.
#include <cstdint>
#include <optional>

#include "lt/engine/geometry/mesh.hpp"

namespace lt::engine::detail {

// Replaces both outputs by the mesh and gives the index count; -1 (outputs untouched) for no mesh
// or one too large to count in 32 bits.
[[nodiscard]] std::int32_t store_mesh_output(const std::optional<Mesh>& mesh);

}  // namespace lt::engine::detail
