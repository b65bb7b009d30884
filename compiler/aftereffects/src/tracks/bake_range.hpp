#pragma once
// The whole frames a per-frame bake writes: from the first key's frame rounded up to the last
// key's frame, cut to the layer's life so that a stray far key cannot bake millions of frames.
#include <optional>
#include <string_view>

#include "lt/units/json.hpp"

namespace lt::ae {

// Most frames one bake writes when the object gives no life of its own.
inline constexpr double kMaxBakedFrames = 100000.0;

struct BakeRange {
  double first = 0.0;  // whole frames in the object's own time
  double last = -1.0;
  [[nodiscard]] bool empty() const { return last < first; }
};

// Where a bake may run: the object whose life bounds it (none: only the frame count is bounded)
// and the report that takes the note of a cut.
struct BakeCap {
  const Json* object = nullptr;
  Json* report = nullptr;
  std::string_view what = "track";
};

// The frames from ceil(first_key) to last_key, cut to 0 .. duration_frames of the object (its own
// time). A cut pushes "<subject>: <what> keyed from frame .. to ..: baked only over the layer's life ...".
[[nodiscard]] BakeRange bake_range(double first_key, double last_key, const BakeCap& cap);
[[nodiscard]] BakeRange bake_range(double first_key, double last_key, const Json& object, Json* report,
                                   std::string_view what);

}  // namespace lt::ae
