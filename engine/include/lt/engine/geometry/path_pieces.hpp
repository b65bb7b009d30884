#pragma once
// A path in words (0 move, 1 line, 2 cubic, 3 quadratic, 4 close) flattened into its pieces: one
// polyline per sub-path with its closed flag, read forgivingly (a bad tag or a command cut short ends
// the reading, and what was gathered still counts). Dashed strokes and outline drawing use it.
#include <span>
#include <utility>
#include <vector>

namespace lt::engine {

struct PathPiece {
  std::vector<std::pair<float, float>> points;  // at least two
  bool closed = false;
};

// Curves are flattened within the tolerance (at least 0.01 path units).
[[nodiscard]] std::vector<PathPiece> flatten_path_pieces(std::span<const float> words, float tolerance);

}  // namespace lt::engine
