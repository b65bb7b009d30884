#pragma once
// An object's placement composed with its parents at a frame, and what derives from it: the point
// an object must be given so its parents carry it to a spot, its axes on the canvas, the centres of
// a parent's children and the path its centre travels. Centres are normalized (x right, y up);
// rotation and scale act in pixel-proportional units (x stretched by the aspect W/H).
//
// Pure functions of the read scene; the UI thread and the canvas worker call them at once.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lt/engine/read_model/scene_model.hpp"

namespace lt::engine {

using Point2 = std::pair<double, double>;

struct ObjectTransform {
  Point2 center{0.5, 0.5};
  Point2 scale{1, 1};
  Point2 anchor{0, 0};  // half sizes, y up; carried through unchanged
  double angle = 0;     // degrees, counter-clockwise
  // The linear part the ancestors apply: first column (m0, m1), second column (m2, m3).
  std::array<float, 4> parent_map{1, 0, 0, 1};
};

// f - left / ppf + sourceIn, with sourceIn as stored (ppf not above 0 counts as 1).
[[nodiscard]] double clip_local_frame(const ClipModel& clip, double comp_frame, double ppf);
// The placement params at a local frame: centre, (scaleX, scaleY) times size, anchor and angle.
[[nodiscard]] ObjectTransform own_transform_at(const ClipModel& clip, double local_frame);
// The parent link counts unless the clip's "parent" effects entry is switched off.
[[nodiscard]] bool parent_link_counts(const ClipModel& clip);
[[nodiscard]] std::optional<std::string> parent_id_of(const std::vector<std::reference_wrapper<const ClipModel>>& clips,
                                                      std::string_view id);

// The own record composed with the ancestors (nearest first, at most 64, cycles end the walk).
[[nodiscard]] ObjectTransform object_transform_at(const SceneModel& scene, const ClipModel& clip,
                                                  const ObjectTransform& own, double comp_frame, double aspect);
// The own centre the parents carry onto the point; none when their map is degenerate.
[[nodiscard]] std::optional<Point2> parent_local_point_at(const SceneModel& scene, const ClipModel& clip,
                                                          double comp_frame, Point2 point);

struct ObjectAxes {
  Point2 x_axis;
  Point2 y_axis;
  Point2 map_first;
  Point2 map_second;
};
// Canvas pixel orientation (y down); groups and nested compositions ignore their parents.
[[nodiscard]] ObjectAxes object_axes_at(const ClipModel& clip, const SceneModel& scene, double comp_frame,
                                        double aspect);

struct ChildCenter {
  std::string id;
  Point2 own_center;
  Point2 composed_center;
};
// The next child of the parent at or after `cursor` in the list, which moves past it.
[[nodiscard]] std::optional<ChildCenter> next_child_center(
    const std::vector<std::reference_wrapper<const ClipModel>>& clips, std::size_t& cursor, std::string_view parent_id,
    const SceneModel& scene, double comp_frame, double ppf, double aspect);

struct MotionSample {
  double frame = 0;
  float x = 0, y = 0;  // canvas pixels
};
// One sample per whole frame of the clip's span; empty when the centre never moves by 0.01 px.
[[nodiscard]] std::vector<MotionSample> object_motion_path(const SceneModel& scene, const ClipModel& clip);

}  // namespace lt::engine
