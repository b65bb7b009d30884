#pragma once
// A curved centre motion path as a PolyPath modifier whose Displacement (0 at the first point, 1 at
// the last, by length along the path) is animated by a BezierSpline.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::fusion {

struct PathKey {
  double frame = 0.0;
  double x = 0.0;  // relative to the frame's centre
  double y = 0.0;
  std::array<double, 2> spatial_in{};
  std::array<double, 2> spatial_out{};
  std::string easing = "Linear";
  std::optional<std::array<double, 4>> ease_handles;
};

// The object's path keys in frame order, or none (fewer than two, or any key unreadable).
[[nodiscard]] std::optional<std::vector<PathKey>> write_center_path(const Json& object);
// Length of the cubic between two neighbouring keys, summed over 400 chords.
[[nodiscard]] double path_segment_length(const PathKey& a, const PathKey& b);
// The PolyPath and its displacement spline (ending "\t\t}," without a line feed), or none when the
// path has no length or its keys cannot be prepared.
[[nodiscard]] std::optional<std::string> write_key_spline(const std::vector<PathKey>& keys, const std::string& path,
                                                          const std::string& displacement);
[[nodiscard]] std::vector<std::string> write_path_points(const std::vector<PathKey>& keys);

}  // namespace lt::fusion
