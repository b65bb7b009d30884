#pragma once
// Free paths, polygons and stars as plan paths, and their keys baked one per whole frame.
#include <optional>
#include <vector>

#include "plan/plan_build.hpp"
#include "tracks/bake_range.hpp"

namespace lt::ae {

struct FrameSize {
  double width = 1920.0;
  double height = 1080.0;
};

// {"vertices", "in_tangents", "out_tangents", "closed"} in pixels around the layer origin.
[[nodiscard]] Json contour_to_plan_path(const Json& contour, FrameSize frame);
[[nodiscard]] Json path_value_contours(const Json& value);
[[nodiscard]] Json collect_visible_contours(const Json& contours);
[[nodiscard]] Json contours_to_plan_paths(const Json& contours, FrameSize frame);
[[nodiscard]] bool contours_compatible(const Json& a, const Json& b);
[[nodiscard]] Json interpolate_contours(const Json& a, const Json& b, double eased);

// One list of baked {"f", "v"} keys per contour of the static path; none with fewer than two
// usable keys. Shapes that cannot morph are held, with one note under `subject`.
[[nodiscard]] std::optional<Json> build_path_track(FrameSize frame, Json& report, std::string_view subject,
                                                   const Json& path_keys, double frame_offset, std::size_t contours,
                                                   const BakeCap& cap = {});

struct PolystarSource {
  const Json* object = nullptr;
  const Json* params = nullptr;
  double default_size = 0.5;
  double frame_width = 1920.0;
  std::string_view kind;
};

// A regular polygon or star; at a payload frame the keyed size, sides and depth are sampled.
[[nodiscard]] Json build_polystar_path(const PolystarSource& source, std::optional<double> frame);
[[nodiscard]] std::vector<const Json*> present_member_values(const Json& object,
                                                             const std::vector<std::string_view>& names);
[[nodiscard]] std::vector<double> collect_key_frames_of_lists(const std::vector<const Json*>& lists);
// The polystar path baked one key per whole frame over its size keys; none with fewer than two.
[[nodiscard]] std::optional<Json> build_polystar_track(const PolystarSource& source, double frame_offset,
                                                       const BakeCap& cap = {});

}  // namespace lt::ae
