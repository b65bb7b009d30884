#pragma once
// The extra payload objects a transition is drawn with: wipe and iris mattes with soft edges,
// and the group around a side whose members are keyed as one.
#include <optional>
#include <utility>
#include <vector>

#include "lt/units/json.hpp"

namespace lt::ae {

struct WipeMatteGeometry {
  Json transition;
  double half_extent = 0.0;  // A
  double length = 0.0;       // S
  double soft = 0.1;
  double width = 1920.0;
  double height = 1080.0;
  double frames = 1.0;
  double cos_theta = 1.0;
  double sin_theta = 0.0;
  double theta = 0.0;
};

struct IrisMatteGeometry {
  Json transition;
  bool box = false;
  double corner = 0.0;
  double centre_x = 0.5;
  double centre_y = 0.5;
  double frames = 1.0;
  double half_width = 0.0;
  double half_height = 0.0;
  double progress_start = 0.0;
  double progress_end = 1.0;
  double frame_width = 1920.0;
};

[[nodiscard]] Json build_wipe_matte_shape(const WipeMatteGeometry& g);
[[nodiscard]] Json build_transition_mask_shape(const IrisMatteGeometry& g);
[[nodiscard]] Json build_transition_soft_edge(std::string_view shape_kind, double duration, Json overrides, bool invert,
                                              double soft_edge);
[[nodiscard]] Json set_mask_soft_edge_xy(std::optional<std::pair<double, double>> pair, Json object);
[[nodiscard]] Json merge_object_members(Json base, Json overrides);
[[nodiscard]] Json build_transition_group(Json first_child, double duration, Json overrides,
                                          const std::vector<Json>& further_children);
// Whole frames toward zero; NaN gives 0 and values past the 64-bit range their nearest end.
[[nodiscard]] std::int64_t whole_frames(double duration);

}  // namespace lt::ae
