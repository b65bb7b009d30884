#pragma once
// Motion along a curved span timed by arc length: the span's length in pixels, and its ease
// refitted where After Effects measures the length with another aspect than the editor.
#include <array>

#include "tracks/plan_track.hpp"

namespace lt::ae {

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

using CubicSpan = std::array<Point2, 4>;

// Length of the span with x scaled by sx and y by sy, over 400 chords.
[[nodiscard]] double path_segment_length(const CubicSpan& span, double sx, double sy);

// Handles under which After Effects (arc length in pixels, x * W and y * H) covers the same
// fraction of the span at each moment as the editor (x * aspect and y * 1). Unchanged when the
// aspects agree. Results are remembered per thread: a plan refits the same spans many times.
[[nodiscard]] EaseHandles fit_ease_to_aspect(const CubicSpan& span, const EaseHandles& handles, double aspect,
                                             double width, double height);

}  // namespace lt::ae
