#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document_edits/clips/clip_params.hpp"
#include "document_edits/reading/json_fields.hpp"
#include "lt/engine/document_edits/clips.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"
#include "lt/engine/document_edits/reading/clip_location.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kMoved = sentences::kClipMoved;

// Writes [x, y] as the static centre under its key and under the bare name, where those exist.
void set_center_static(Json& clip, double x, double y) {
  Json* properties = fields::object_member(clip, "properties");
  if (properties == nullptr) return;
  for (const std::string& key : {clip_param_key(clip, "center"), std::string("center")}) {
    if (Json* property = find_member(*properties, key); property != nullptr && property->is_object()) {
      fields::set_member(*property, "static", Json::array({fields::float_value(x), fields::float_value(y)}));
    }
  }
}

void reset_scale(Json& clip) {
  set_static_number(clip, "size", 1.0);
  set_static_number(clip, "scaleX", 1.0);
  set_static_number(clip, "scaleY", 1.0);
}

// The smallest and largest value of one coordinate along a cubic Bézier segment.
std::pair<double, double> cubic_bezier_range(double p0, double p1, double p2, double p3) {
  double low = std::min(p0, p3);
  double high = std::max(p0, p3);
  // Derivative / 3 = a t² + b t + c.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  std::vector<double> roots;
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) roots.push_back(-c / b);
  } else {
    const double disc = b * b - 4 * a * c;
    if (disc >= 0) {
      const double s = std::sqrt(disc);
      roots.push_back((-b + s) / (2 * a));
      roots.push_back((-b - s) / (2 * a));
    }
  }
  for (double t : roots) {
    if (!(t > 0 && t < 1)) continue;
    const double u = 1 - t;
    const double v = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  return {low, high};
}

EditOutcome absorb_into_path(Json& clip, double sx, double sy) {
  const auto [ax, ay] = static_pair(clip, "anchor");
  const auto [cx, cy] = static_pair(clip, "center");
  Json* params = json_at_pointer(clip, "/shape/params");
  const Json* closed_member = params != nullptr ? find_member(*params, "closed") : nullptr;
  const bool closed = closed_member != nullptr && closed_member->is_boolean() && closed_member->get<bool>();
  Json* points = params != nullptr ? fields::array_member(*params, "points") : nullptr;
  if (points == nullptr || points->empty()) return refuse_edit("this path has no points to scale");

  const auto coord = [](const Json& point, const char* name) { return fields::number_or(point, name, 0.0); };
  double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
  const std::size_t n = points->size();
  const std::size_t segments = closed ? n : n - 1;
  if (segments == 0) {
    min_x = max_x = coord((*points)[0], "x");
    min_y = max_y = coord((*points)[0], "y");
  }
  for (std::size_t i = 0; i < segments; ++i) {
    const Json& from = (*points)[i];
    const Json& to = (*points)[(i + 1) % n];
    const auto [lx, hx] = cubic_bezier_range(coord(from, "x"), coord(from, "x") + coord(from, "outX"),
                                             coord(to, "x") + coord(to, "inX"), coord(to, "x"));
    const auto [ly, hy] = cubic_bezier_range(coord(from, "y"), coord(from, "y") + coord(from, "outY"),
                                             coord(to, "y") + coord(to, "inY"), coord(to, "y"));
    min_x = std::min(min_x, lx), max_x = std::max(max_x, hx);
    min_y = std::min(min_y, ly), max_y = std::max(max_y, hy);
  }
  const double bx = (min_x + max_x) / 2;
  const double by = (min_y + max_y) / 2;
  const double new_cx = cx - (max_x - min_x) * (sx - 1) * ax * 0.5;
  const double new_cy = cy - (max_y - min_y) * (sy - 1) * ay * 0.5;
  for (Json& point : *points) {
    if (!point.is_object()) continue;
    const double x = coord(point, "x");
    const double y = coord(point, "y");
    const double in_x = coord(point, "inX"), in_y = coord(point, "inY");
    const double out_x = coord(point, "outX"), out_y = coord(point, "outY");
    fields::set_member(point, "x", fields::float_value(bx + (x - bx) * sx));
    fields::set_member(point, "y", fields::float_value(by + (y - by) * sy));
    fields::set_member(point, "inX", fields::float_value(in_x * sx));
    fields::set_member(point, "inY", fields::float_value(in_y * sy));
    fields::set_member(point, "outX", fields::float_value(out_x * sx));
    fields::set_member(point, "outY", fields::float_value(out_y * sy));
  }
  if (new_cx != cx || new_cy != cy) set_center_static(clip, new_cx, new_cy);
  reset_scale(clip);
  return edit_done();
}

const Json* property_of(const Json& clip, const std::string& key) {
  const Json* properties = fields::object_member(clip, "properties");
  return properties != nullptr ? find_member(*properties, key) : nullptr;
}

bool keyed(const Json* property) {
  const Json* keys = property != nullptr ? fields::array_member(*property, "keyframes") : nullptr;
  return keys != nullptr && !keys->empty();
}

void write_static_if_present(Json& clip, const std::string& key, double value) {
  Json* properties = fields::object_member(clip, "properties");
  Json* property = properties != nullptr ? find_member(*properties, key) : nullptr;
  if (property != nullptr && property->is_object()) fields::set_member(*property, "static", fields::float_value(value));
}

}  // namespace

std::optional<std::string_view> placement_key_suffix(std::string_view short_name) {
  if (short_name == "size") return ".scale";
  if (short_name == "center") return ".position";
  if (short_name == "anchor") return ".anchor";
  if (short_name == "angle") return ".rotation";
  if (short_name == "blend") return ".opacity";
  return std::nullopt;
}

EditOutcome absorb_scale(Json& scene, std::string_view clip_id) {
  const auto path = find_clip_path(scene, clip_id);
  if (!path) return refuse_edit(sentences::kNoSuchClip);
  const Json* clip = clip_at_path(scene, *path);
  if (clip == nullptr) return refuse_edit(kMoved);
  const std::string kind = fields::text_or(*clip, "objectType", "");
  if (kind == "media") {
    return refuse_edit(
        "media is already at its source's own resolution, and has no geometry of its own to absorb a scale into");
  }
  for (const char* name : {"size", "scaleX", "scaleY"}) {
    if (param_is_animated(*clip, name)) {
      return refuse_edit(
          "this object's scale is animated -- there is no single value to absorb, and baking one would rewrite the "
          "animation");
    }
  }
  const double size = param_static_number(*clip, "size").value_or(1.0);
  const double sx = size * param_static_number(*clip, "scaleX").value_or(1.0);
  const double sy = size * param_static_number(*clip, "scaleY").value_or(1.0);
  if (std::fabs(sx - 1) < 1e-9 && std::fabs(sy - 1) < 1e-9) return refuse_edit("it is already at scale 1");
  if (std::fabs(sx) < 1e-9 || std::fabs(sy) < 1e-9) return refuse_edit("a scale of zero cannot be absorbed");
  if (kind == "text") return absorb_scale_into_text(scene, *path, sx, sy);
  if (kind == "group" || kind == "nestedTimeline") return absorb_scale_into_container(scene, *path, sx, sy);
  return absorb_scale_into_size(scene, *path, sx, sy);
}

EditOutcome absorb_scale_into_size(Json& scene, const ClipPath& path, double sx, double sy) {
  const double frame_w = fields::number_or(scene, "width", 1920.0);
  const double frame_h = fields::number_or(scene, "height", 1080.0);
  Json* clip = clip_at_path_mut(scene, path);
  if (clip == nullptr) return refuse_edit(kMoved);
  if (const Json* kind = json_at_pointer(*clip, "/shape/kind");
      kind != nullptr && kind->is_string() && *kind == "path") {
    return absorb_into_path(*clip, sx, sy);
  }
  std::string width_key = "shapeWidth";
  std::string height_key = "shapeHeight";
  if (const Json* entries = json_at_pointer(*clip, "/containers/source/entries");
      entries != nullptr && entries->is_array()) {
    for (const Json& entry : *entries) {
      const std::string* cap = fields::text_member(entry, "cap");
      if (cap == nullptr || !cap->starts_with("shape.geometry")) continue;
      if (const std::string* id = fields::text_member(entry, "id")) {
        width_key = "src." + *id + ".width";
        height_key = "src." + *id + ".height";
      }
      break;
    }
  }
  const Json* width_property = property_of(*clip, width_key);
  const Json* height_property = property_of(*clip, height_key);
  const auto w = width_property != nullptr ? fields::number_member(*width_property, "static") : std::nullopt;
  const auto h = height_property != nullptr ? fields::number_member(*height_property, "static") : std::nullopt;
  if (!w || !h) return refuse_edit("this object has no width and height to absorb a scale into");
  if (keyed(width_property) || keyed(height_property)) {
    return refuse_edit("this object's size is animated -- absorbing a scale into it would rewrite the animation");
  }
  const auto [ax, ay] = static_pair(*clip, "anchor");
  if (std::fabs(ax) > 1e-12 || std::fabs(ay) > 1e-12) {
    const auto [cx, cy] = static_pair(*clip, "center");
    const double aspect = frame_w / std::max(frame_h, 1.0);
    set_center_static(*clip, cx - (sx - 1) * ax * *w * 0.5, cy - (sy - 1) * ay * *h * aspect * 0.5);
  }
  write_static_if_present(*clip, width_key, *w * sx);
  write_static_if_present(*clip, height_key, *h * sy);
  if (const Json* flat = property_of(*clip, "shapeWidth"); flat != nullptr && fields::number_member(*flat, "static")) {
    write_static_if_present(*clip, "shapeWidth", *w * sx);
    write_static_if_present(*clip, "shapeHeight", *h * sy);
  }
  reset_scale(*clip);
  return edit_done();
}

EditOutcome absorb_scale_into_text(Json& scene, const ClipPath& path, double sx, double sy) {
  Json* clip = clip_at_path_mut(scene, path);
  if (clip == nullptr) return refuse_edit(kMoved);
  if (param_is_animated(*clip, "textSize")) {
    return refuse_edit("this text's font size is animated -- absorbing a scale into it would rewrite the animation");
  }
  const auto text_size = param_static_number(*clip, "textSize");
  if (!text_size) return refuse_edit("this text has no font size to absorb a scale into");
  set_static_number(*clip, "textSize", *text_size * sx);
  set_static_number(*clip, "size", 1.0);
  set_static_number(*clip, "scaleX", 1.0);
  set_static_number(*clip, "scaleY", sy / sx);
  return edit_done();
}

EditOutcome absorb_scale_into_container(Json& scene, const ClipPath& path, double sx, double sy) {
  const Json* container = clip_at_path(scene, path);
  if (container == nullptr) return refuse_edit(kMoved);
  const auto angle = param_static_number(*container, "angle");
  if (angle && std::fabs(*angle) > 1e-9 && std::fabs(sx - sy) > 1e-9) {
    return refuse_edit(
        "this container is rotated AND scaled unevenly -- a rotation and an uneven scale cannot be swapped, so "
        "absorbing it would move what is inside");
  }
  auto [px, py] = std::pair{0.5, 0.5};
  if (fields::has_member(*container, "properties")) {
    const auto [ax, ay] = static_pair(*container, "anchor");
    px = ax + 0.5;
    py = ay + 0.5;
  }
  std::vector<std::string> children;
  if (const Json* tracks = fields::array_member(*container, "tracks")) {
    for (const Json& track : *tracks) {
      const Json* clips = fields::array_member(track, "clips");
      if (clips == nullptr) continue;
      for (const Json& child : *clips) {
        if (const std::string* id = fields::text_member(child, "id")) children.push_back(*id);
      }
    }
  }
  if (children.empty()) return refuse_edit("this container has nothing inside it to absorb into");
  for (const std::string& id : children) {
    const Json* child = find_clip(scene, id);
    if (child == nullptr) continue;
    for (const char* name : {"size", "scaleX", "scaleY", "center"}) {
      if (param_is_animated(*child, name)) {
        return refuse_edit(
            "something inside this container has an animated position or scale, and absorbing would rewrite it");
      }
    }
  }
  for (const std::string& id : children) {
    Json* child = find_clip_mut(scene, id);
    if (child == nullptr) continue;
    const auto [cx, cy] = static_pair(*child, "center");
    const double size = param_static_number(*child, "size").value_or(1.0);
    const double scale_x = param_static_number(*child, "scaleX").value_or(1.0);
    const double scale_y = param_static_number(*child, "scaleY").value_or(1.0);
    set_center_static(*child, (cx - px) * sx + px, (cy - py) * sy + py);
    set_static_number(*child, "size", size);
    set_static_number(*child, "scaleX", scale_x * sx);
    set_static_number(*child, "scaleY", scale_y * sy);
    (void)absorb_scale(scene, id);
  }
  Json* again = clip_at_path_mut(scene, path);
  if (again == nullptr) return refuse_edit(kMoved);
  reset_scale(*again);
  return edit_done();
}

}  // namespace lt::engine
