#pragma once
// Where objects sit on a target of W x H pixels at a composition frame: the oriented box of an
// object's content with the pivot it turns about, its canvas placement, natural size and anchor, and
// a group's content box. Target pixels, origin top-left, y down. Pure reads of the read scene; text
// is measured with the installed fonts (none: text has no box).
#include <optional>
#include <string>
#include <utility>

#include "lt/app/fonts/installed_font_catalogue.hpp"
#include "lt/engine/read_model/object_transform.hpp"
#include "lt/engine/read_model/scene_model.hpp"
#include "lt/units/json.hpp"

namespace lt::app {

struct ObjectBox {
  float cx = 0, cy = 0;
  float hw = 0, hh = 0;  // half sizes along the box's own axes, scale applied
  float angle = 0;       // radians: minus the object's degrees times pi/180
  float pivot_x = 0, pivot_y = 0;
};

// None for a hidden object, outside its time span, a kind without a box, or text without fonts.
// Without a scene the object is placed on its own (a group's children).
[[nodiscard]] std::optional<ObjectBox> object_box_at(const engine::ClipModel& clip, const engine::SceneModel* scene,
                                                     double ppf, double frame, FontCatalogue* fonts, float width,
                                                     float height);

// A point p relative to the object's centre before scale and rotation (x right, y down) lands on the
// canvas at origin + p.x X + p.y Y.
struct CanvasPlacement {
  std::pair<float, float> x_axis{1, 0};
  std::pair<float, float> y_axis{0, 1};
  std::pair<float, float> origin{0, 0};
};
[[nodiscard]] std::optional<CanvasPlacement> object_canvas_placement_at(const engine::SceneModel* scene,
                                                                        const engine::ClipModel& clip, double ppf,
                                                                        double frame, float width, float height);

// Width, height and the centre's offset from the canvas centre, in pixels, of path geometry whose
// x is in composition widths and y in composition heights; 0.2 W square without points.
struct PathBox {
  float w = 0, h = 0, dx = 0, dy = 0;
};
[[nodiscard]] PathBox path_box_px(const Json& geometry, float width, float aspect);

// None when the box is unrotated and covers the whole frame.
[[nodiscard]] std::optional<ObjectBox> object_box_unless_full_frame(const engine::ClipModel& clip,
                                                                    const engine::SceneModel* scene, double ppf,
                                                                    double frame, FontCatalogue* fonts, float width,
                                                                    float height);

struct ContentBounds {
  float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};
// The union of the axis-aligned extents of the children on the group's enabled tracks.
[[nodiscard]] std::optional<ContentBounds> group_content_bounds_at(const engine::ClipModel& group, double ppf,
                                                                   double frame, FontCatalogue* fonts, float width,
                                                                   float height);
// The box's width and height before the object's own scale.
[[nodiscard]] std::optional<std::pair<double, double>> object_natural_size_at(const engine::ClipModel& clip,
                                                                              const engine::SceneModel* scene,
                                                                              double ppf, double frame,
                                                                              FontCatalogue* fonts, float width,
                                                                              float height);
// The anchor's offset from the centre in unscaled pixels, y down; for a group, the anchor point from
// the canvas centre. None when the object has no box.
[[nodiscard]] std::optional<std::pair<float, float>> object_anchor_px_at(const engine::ClipModel& clip,
                                                                         const engine::SceneModel* scene, double ppf,
                                                                         double frame, FontCatalogue* fonts,
                                                                         float width, float height);
// The own centre that moves the object's box centre onto a canvas pixel point.
[[nodiscard]] std::optional<engine::Point2> center_for_box_point_at(const engine::ClipModel& clip,
                                                                    const engine::SceneModel& scene, double frame,
                                                                    FontCatalogue* fonts, float width, float height,
                                                                    std::pair<float, float> point);

}  // namespace lt::app
