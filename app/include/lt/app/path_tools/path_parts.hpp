#pragma once
// A path object's contours as the path tools see them: parts with an id, a name and their own
// visibility and lock flags. A part read from the geometry's `contours` takes defaults from its
// position for whatever its object leaves out.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lt/app/path_tools/path_nodes.hpp"
#include "lt/units/json.hpp"

namespace lt::app::path_tools {

struct PathPart {
  std::string id;
  std::string name;
  std::vector<Pt> points;  // never empty
  bool visible = true;
  bool locked = false;
  bool closed = true;
};

// One point of a contour: `x`, `y`, `inX`, `inY`, `outX`, `outY` (0 when absent or not a number) and
// `corner` (false unless the boolean true).
[[nodiscard]] Pt read_path_point(const Json& value);

// The part at `position` in `contours`; none without a non-empty `points` array. Defaults: id
// "part-{position + 1}", name "Main Path" at position 0 else "Path {position + 1}", visible and
// closed unless the boolean false, locked only when the boolean true.
[[nodiscard]] std::optional<PathPart> read_path_part(const Json& value, std::size_t position);

// Part by part: flags, ids, names, point counts, and every coordinate equal as a number (a NaN never
// equals anything; 0 equals -0). Lists of different lengths are not equal.
[[nodiscard]] bool path_parts_equal(std::span<const PathPart> a, std::span<const PathPart> b);

}  // namespace lt::app::path_tools
