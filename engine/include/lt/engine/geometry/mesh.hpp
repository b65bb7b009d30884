#pragma once
// Triangle meshes: what fills, strokes, dashes and text outlines tessellate into.
#include <cstdint>
#include <vector>

namespace lt::engine {

// Vertices as (x, y) float pairs in the path's own units; indices three per triangle into the
// vertex list. Winding order of the triangles is not fixed; stroke triangles may overlap.
struct Mesh {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;

  [[nodiscard]] std::size_t vertex_count() const { return vertices.size() / 2; }
  [[nodiscard]] std::size_t triangle_count() const { return indices.size() / 3; }
  [[nodiscard]] bool empty() const { return indices.empty(); }
};

// A run of vertices (counted in vertices, not floats) and indices (positions in the index list)
// inside a growing mesh. Empty when start equals end.
struct MeshRange {
  std::uint64_t vertex_start = 0;
  std::uint64_t vertex_end = 0;
  std::uint64_t index_start = 0;
  std::uint64_t index_end = 0;

  friend bool operator==(const MeshRange&, const MeshRange&) = default;
};

}  // namespace lt::engine
