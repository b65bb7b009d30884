#pragma once
// Where an object's box lies, as the anchor and the adjustment region need it: the half extents of
// its unscaled box in pixels, and its placed box on the frame.
#include <optional>
#include <utility>

#include "compile_args.hpp"

namespace lt::app::kelve {

struct PlacedBox {
  double cx = 0, cy = 0;  // frame pixels, y downwards
  double hx = 0, hy = 0;  // half extents
  double rotation = 0;    // radians
};

// The anchor point from the object's centre (from the frame centre for a group), in unscaled
// pixels, x right and y down; none when the object has no box.
[[nodiscard]] std::optional<std::pair<float, float>> anchor_offset_at(const engine::ClipModel& clip,
                                                                      const CompileArgs& args, double frame);
// The adjustment layer's box; none when it is unrotated and covers the whole frame.
[[nodiscard]] std::optional<PlacedBox> adjustment_region_at(const engine::ClipModel& clip, const CompileArgs& args,
                                                            double frame);

}  // namespace lt::app::kelve
