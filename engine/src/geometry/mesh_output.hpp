#pragma once
// The calling thread's tessellation outputs, shared by the path and text entry points.
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>

#include "lt/engine/geometry/mesh.hpp"

namespace lt::engine::detail {

// Replaces both outputs by the mesh and gives the index count; -1 (outputs untouched) for no mesh
// or one too large to count in 32 bits.
[[nodiscard]] std::int32_t store_mesh_output(const std::optional<Mesh>& mesh);

// Runs an entry point's work. Memory running out anywhere in it (paths, dashes, the mesh, the copy into
// the outputs) refuses the call with -1 and leaves the outputs as they were, like any other refusal.
template <class Work>
[[nodiscard]] std::int32_t refusing_exhaustion(Work&& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return -1;
  } catch (const std::length_error&) {
    return -1;
  }
}

}  // namespace lt::engine::detail
