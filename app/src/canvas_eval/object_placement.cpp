// Canvas placement, path boxes, natural sizes and anchors built on the object box.
#include <algorithm>
#include <cmath>

#include "lt/app/canvas_eval/object_boxes.hpp"
#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::app {
namespace {

using engine::ClipModel;

double guard_ppf(double ppf) { return ppf > 0 ? ppf : 1.0; }

// The object's unscaled pixel size: its path box, else .width and .height of the width.
std::pair<float, float> pixel_size(const ClipModel& clip, double local, float width, float height) {
  if (const auto path = engine::object_path_geometry(clip, local)) {
    const PathBox box = path_box_px(*path, width, width / height);
    return {box.w, box.h};
  }
  return {width * static_cast<float>(engine::source_param_number_at(clip, ".width", local, 0.2)),
          width * static_cast<float>(engine::source_param_number_at(clip, ".height", local, 0.2))};
}

}  // namespace

PathBox path_box_px(const Json& geometry, float width, float aspect) {
  const auto bounds = engine::path_bounds(engine::read_path_geometry(geometry));
  if (!bounds) return {0.2f * width, 0.2f * width, 0, 0};
  const auto& [min_x, min_y, max_x, max_y] = *bounds;
  const double cx = (min_x + max_x) / 2.0, cy = (min_y + max_y) / 2.0;
  return {std::max(static_cast<float>(max_x - min_x) * width, 1.0f),
          std::max(static_cast<float>((max_y - min_y) / aspect) * width, 1.0f), static_cast<float>(cx - 0.5) * width,
          static_cast<float>((cy - 0.5) / aspect) * width};
}

std::optional<CanvasPlacement> object_canvas_placement_at(const engine::SceneModel* scene, const ClipModel& clip,
                                                          double ppf, double frame, float width, float height) {
  const double start = clip.left / guard_ppf(ppf);
  if (clip.hidden || frame < start || frame >= start + std::max(clip.duration, 1.0)) return std::nullopt;
  const double local = frame - start + clip.sourceIn;
  engine::ObjectTransform t = engine::own_transform_at(clip, local);
  t.scale = {static_cast<float>(t.scale.first), static_cast<float>(t.scale.second)};
  if (scene != nullptr) t = engine::object_transform_at(*scene, clip, t, frame, static_cast<double>(width / height));
  const float sx = static_cast<float>(t.scale.first), sy = static_cast<float>(t.scale.second);
  const float phi = static_cast<float>(t.angle) * -0.01745329238474369f;
  CanvasPlacement placement;
  placement.x_axis = {sx * std::cos(phi), sx * std::sin(phi)};
  placement.y_axis = {-sy * std::sin(phi), sy * std::cos(phi)};
  const auto [w, h] = pixel_size(clip, local, width, height);
  const float qx = static_cast<float>(t.anchor.first) * w / 2.0f;
  const float qy = -static_cast<float>(t.anchor.second) * h / 2.0f;
  const auto& l = t.parent_map;
  placement.origin = {static_cast<float>(t.center.first) * width + (qx * l[0] + qy * l[2]) -
                          (qx * placement.x_axis.first + qy * placement.y_axis.first),
                      (1.0f - static_cast<float>(t.center.second)) * height + (qx * l[1] + qy * l[3]) -
                          (qx * placement.x_axis.second + qy * placement.y_axis.second)};
  return placement;
}

std::optional<ObjectBox> object_box_unless_full_frame(const ClipModel& clip, const engine::SceneModel* scene,
                                                      double ppf, double frame, FontCatalogue* fonts, float width,
                                                      float height) {
  auto box = object_box_at(clip, scene, ppf, frame, fonts, width, height);
  if (!box) return box;
  const float t = std::max(width, 1.0f) * 0.01f / 1920.0f + 0.001f;
  const bool covers = box->cx - box->hw <= t && box->cx + box->hw >= width - t && box->cy - box->hh <= t &&
                      box->cy + box->hh >= height - t;
  if (std::abs(box->angle) < 1e-6f && covers) return std::nullopt;
  return box;
}

std::optional<std::pair<double, double>> object_natural_size_at(const ClipModel& clip, const engine::SceneModel* scene,
                                                                double ppf, double frame, FontCatalogue* fonts,
                                                                float width, float height) {
  ClipModel unparented = clip;
  unparented.parentId.reset();
  const auto box = object_box_at(unparented, scene, ppf, frame, fonts, width, height);
  if (!box) return std::nullopt;
  const double local = engine::clip_local_frame(clip, frame, ppf);
  const double s = engine::property_number_at(clip, "size", local, 1.0);
  const double sx = engine::property_number_at(clip, "scaleX", local, 1.0) * s;
  const double sy = engine::property_number_at(clip, "scaleY", local, 1.0) * s;
  if (std::abs(sx) < 1e-9 || std::abs(sy) < 1e-9) return std::nullopt;
  return std::pair{2.0 * box->hw / sx, 2.0 * box->hh / sy};
}

std::optional<std::pair<float, float>> object_anchor_px_at(const ClipModel& clip, const engine::SceneModel* scene,
                                                           double ppf, double frame, FontCatalogue* fonts, float width,
                                                           float height) {
  const double local = engine::clip_local_frame(clip, frame, ppf);
  const auto k = engine::property_pair_at(clip, "anchor", local, {0.0, 0.0});
  if (clip.objectType == "group") {
    const auto bounds = group_content_bounds_at(clip, ppf, local, fonts, width, height);
    if (!bounds) return std::nullopt;
    const float mx = (bounds->min_x + bounds->max_x) / 2.0f - width / 2.0f;
    const float my = (bounds->min_y + bounds->max_y) / 2.0f - height / 2.0f;
    const float zx = bounds->max_x - bounds->min_x, zy = bounds->max_y - bounds->min_y;
    return std::pair{mx + static_cast<float>(k.first) * zx / 2.0f, my - static_cast<float>(k.second) * zy / 2.0f};
  }
  if (std::abs(k.first) < 1e-9 && std::abs(k.second) < 1e-9) return std::pair{0.0f, 0.0f};
  const auto box = object_box_at(clip, scene, ppf, frame, fonts, width, height);
  if (!box) return std::nullopt;
  engine::ObjectTransform t = engine::own_transform_at(clip, local);
  if (scene != nullptr) t = engine::object_transform_at(*scene, clip, t, frame, static_cast<double>(width / height));
  const float sx = static_cast<float>(t.scale.first), sy = static_cast<float>(t.scale.second);
  if (std::abs(sx) < 1e-6f || std::abs(sy) < 1e-6f) return std::pair{0.0f, 0.0f};
  return std::pair{static_cast<float>(k.first) * box->hw / sx, -static_cast<float>(k.second) * box->hh / sy};
}

std::optional<engine::Point2> center_for_box_point_at(const ClipModel& clip, const engine::SceneModel& scene,
                                                      double frame, FontCatalogue* fonts, float width, float height,
                                                      std::pair<float, float> point) {
  const auto box = object_box_at(clip, &scene, scene.ppf, frame, fonts, width, height);
  if (!box) return std::nullopt;
  const double local = engine::clip_local_frame(clip, frame, scene.ppf);
  engine::ObjectTransform own = engine::own_transform_at(clip, local);
  own.scale = {1, 1};
  const auto m = engine::object_transform_at(scene, clip, own, frame, static_cast<double>(width / height)).parent_map;
  const float det = m[0] * m[3] - m[2] * m[1];
  if (std::abs(det) < 1e-6f) return std::nullopt;
  const float dx = point.first - box->cx, dy = point.second - box->cy;
  const float ux = (m[3] * dx - m[2] * dy) / det / width;
  const float uy = (m[0] * dy - m[1] * dx) / det / height;
  return engine::Point2{own.center.first + ux, own.center.second - uy};
}

}  // namespace lt::app
