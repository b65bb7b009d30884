#include "shapes/shape_layer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "motion/motion_tracks.hpp"
#include "plan/plan_colour.hpp"
#include "shapes/outline_effects.hpp"
#include "shapes/path_tracks.hpp"
#include "shapes/shape_mappers.hpp"
#include "shapes/shape_stroke.hpp"
#include "tracks/param_tracks.hpp"

namespace lt::ae {
namespace {

const std::vector<std::string_view>& known_params(std::string_view kind) {
  static const std::vector<std::string_view> box{"width", "height", "corner", "cornerRadius"};
  static const std::vector<std::string_view> poly{"width", "height", "radius", "sides", "innerRadius"};
  static const std::vector<std::string_view> path{"closed", "points", "fillRule", "contours"};
  static const std::vector<std::string_view> none;
  if (kind == "rectangle" || kind == "ellipse" || kind == "line") return box;
  if (kind == "ngon" || kind == "star") return poly;
  if (kind == "path") return path;
  return none;
}

double smaller(double a, double b) { return std::isnan(b) ? a : std::min(a, b); }

BakeCap cap_of(const Json& object, Json& report, std::string_view what) { return BakeCap{&object, &report, what}; }

Json rect_geometry(const PlanFrame& frame, Json& report, std::string_view subject, const Json& object,
                   const Json& params, bool rounded, double offset) {
  const double w = number_or(params, "width", 0.2) * frame.width;
  const double h = number_or(params, "height", 0.2) * frame.width;
  // Width and height keyed on different frames are baked per frame, never paired by position.
  const auto size = build_size_track(frame.fps, member_of(object, "shape_width_keyframes"),
                                     member_of(object, "shape_height_keyframes"), w, h, frame.width, offset,
                                     cap_of(object, report, "size"));
  Json geometry = Json::object();
  geometry["kind"] = rounded ? "rect" : "ellipse";
  geometry["size"] = size.value_or(static_track({w, h}));
  if (!rounded) return geometry;

  double c = read_number_field(params, "corner").value_or(number_or(params, "cornerRadius", 0.0));
  c = std::isnan(c) ? 0.0 : std::clamp(c, 0.0, 1.0);
  const Json* corner_keys = member_of(object, "shape_corner_keyframes");
  bool keyed_corner = corner_keys != nullptr && corner_keys->is_array();
  if (keyed_corner && !corner_keys->empty()) {
    const auto first = read_number_field((*corner_keys)[0], "value");
    const bool constant = first && std::all_of(corner_keys->begin(), corner_keys->end(), [&](const Json& k) {
                            const auto v = read_number_field(k, "value");
                            return v && *v == *first;
                          });
    if (constant) {
      keyed_corner = false;
      c = std::clamp(*first, 0.0, 1.0);
    }
  }
  std::optional<Json> corner_track;
  if (keyed_corner) corner_track = build_plan_track(frame.fps, corner_keys, offset, map_corner_roundness(w, h));
  if (corner_track) {
    geometry["roundness"] = std::move(*corner_track);
    if (size)
      push_report_note(report, subject,
                       "corner and size both keyed: radius follows the corner keys at the static size");
  } else if (!keyed_corner && size && size->contains("keys") && !size->contains("linear")) {
    geometry["roundness"] = Json{{"keys", roundness_keys_from_size_keys((*size)["keys"], w, h, c)}};
  } else if (!keyed_corner && size && size->contains("linear")) {
    // A baked size keeps its roundness in step, one key per baked frame.
    Json keys = Json::array();
    for (const Json& k : (*size)["keys"]) {
      const double kw = k["v"][0].is_number() ? k["v"][0].get<double>() : 0.0;
      const double kh = k["v"][1].is_number() ? k["v"][1].get<double>() : 0.0;
      keys.push_back(Json{{"f", k["f"]}, {"v", plan_numbers({std::min(kw, kh) * c * 0.5})}});
    }
    geometry["roundness"] = Json{{"keys", std::move(keys)}, {"linear", true}};
  } else {
    geometry["roundness"] = static_track({smaller(w, h) * c * 0.5});
  }
  return geometry;
}

bool links_drive_polygon(const Json& object) {
  const Json* links = member_of(object, "param_links");
  if (links == nullptr || !links->is_array()) return false;
  return std::any_of(links->begin(), links->end(), [](const Json& l) {
    const Json* to = member_of(l, "to");
    return to != nullptr && to->is_string() && (*to == "shape_sides" || *to == "shape_depth");
  });
}

Json polystar_geometry(const PlanFrame& frame, Json& report, const Json& object, const Json& params,
                       std::string_view kind, double offset) {
  const Json* radius = member_of(params, "radius");
  const double d = radius != nullptr && radius->is_number() ? 2.0 * radius->get<double>() : 0.5;
  const PolystarSource source{&object, &params, d, frame.width, kind};
  Json geometry = Json::object();
  geometry["kind"] = "path";
  geometry["paths"] = Json::array({build_polystar_path(source, std::nullopt)});
  geometry["fill_rule"] = "non_zero";
  if (links_drive_polygon(object)) {
    geometry["poly"] = Json::array({plan_number(number_or(params, "width", d) * frame.width),
                                    plan_number(number_or(params, "height", d) * frame.width), kind == "star",
                                    plan_number(number_or(params, "sides", 5.0)),
                                    plan_number(number_or(params, "innerRadius", 0.37))});
  }
  if (auto keys = build_polystar_track(source, offset, cap_of(object, report, "polygon")))
    geometry["path_keys"] = std::move(*keys);
  return geometry;
}

Json path_geometry(const PlanFrame& frame, Json& report, std::string_view subject, const Json& object,
                   const Json& params, double offset) {
  const FrameSize size{frame.width, frame.height};
  const Json contours = path_value_contours(params);
  Json geometry = Json::object();
  geometry["kind"] = "path";
  geometry["paths"] = contours_to_plan_paths(contours, size);
  const Json* rule = member_of(params, "fillRule");
  geometry["fill_rule"] = rule != nullptr && rule->is_string() && *rule == "evenOdd" ? "even_odd" : "non_zero";
  const Json* keys = member_of(object, "path_keyframes");
  if (keys != nullptr) {
    if (auto track =
            build_path_track(size, report, subject, *keys, offset, contours.size(), cap_of(object, report, "path")))
      geometry["path_keys"] = std::move(*track);
  }
  return geometry;
}

}  // namespace

std::optional<Json> build_shape_geometry(const PlanFrame& frame, Json& report, std::string_view subject,
                                         const Json& object, double offset) {
  const Json* shape = member_of(object, "shape");
  const Json* kind_value = shape != nullptr ? member_of(*shape, "kind") : nullptr;
  const std::string kind =
      kind_value != nullptr && kind_value->is_string() ? kind_value->get<std::string>() : "rectangle";
  const Json* params_value = shape != nullptr ? member_of(*shape, "params") : nullptr;
  const Json params = params_value != nullptr && params_value->is_object() ? *params_value : Json::object();
  if (kind == "rectangle" || kind == "line") return rect_geometry(frame, report, subject, object, params, true, offset);
  if (kind == "ellipse") return rect_geometry(frame, report, subject, object, params, false, offset);
  if (kind == "ngon" || kind == "star") return polystar_geometry(frame, report, object, params, kind, offset);
  if (kind == "path") return path_geometry(frame, report, subject, object, params, offset);
  if (kind == "background")
    return Json{
        {"kind", "rect"}, {"size", static_track({frame.width, frame.height})}, {"roundness", static_track({0})}};
  push_report_note_owned(report, subject, fmt::format("shape kind {} not mapped yet", kind));
  return std::nullopt;
}

std::optional<ShapeBox> shape_box_of(const Json& geometry) {
  const Json* size = json_at_pointer(geometry, "/size/value");
  if (size != nullptr && size->is_array() && size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
    const double w = (*size)[0].get<double>(), h = (*size)[1].get<double>();
    return ShapeBox{-w / 2, -h / 2, w, h};
  }
  if (member_of(geometry, "size") != nullptr) return std::nullopt;
  const Json* paths = member_of(geometry, "paths");
  if (paths == nullptr || !paths->is_array() || paths->empty()) return std::nullopt;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Json& path : *paths) {
    const Json* vertices = member_of(path, "vertices");
    if (vertices == nullptr || !vertices->is_array()) return std::nullopt;
    for (const Json& v : *vertices) {
      if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
      x0 = std::min(x0, v[0].get<double>());
      x1 = std::max(x1, v[0].get<double>());
      y0 = std::min(y0, v[1].get<double>());
      y1 = std::max(y1, v[1].get<double>());
    }
  }
  if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) return std::nullopt;
  return ShapeBox{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Json> build_fill_record(const PlanFrame& frame, Json& report, std::string_view subject,
                                      const Json& object, const std::optional<ShapeBox>& box, double offset) {
  const Json* paint = json_at_pointer(object, "/shape/fill");
  if (paint == nullptr) return std::nullopt;
  const Json* opacity_keys = member_of(object, "fill_opacity_keyframes");
  const auto opacity = read_number_field(*paint, "opacity");
  const bool keyed_opacity = opacity_keys != nullptr && opacity_keys->is_array() && opacity_keys->size() >= 2;
  if (opacity && !(*opacity > 0) && !keyed_opacity) return std::nullopt;
  Json gradient = nullptr;
  if (const Json* g = member_of(*paint, "gradient"); g != nullptr && box) {
    if (auto built = build_plan_gradient(report, subject, *g, *box, BakeCap{&object, &report, "gradient end points"}))
      gradient = std::move(*built);
  }
  const auto colour = read_plan_colour(member_of(*paint, "color"));
  Json fill = Json::object();
  fill["color"] = colour ? plan_numbers({(*colour)[0], (*colour)[1], (*colour)[2]}) : Json::array({1.0, 1.0, 1.0});
  fill["color_track"] = build_vector_plan_track(member_of(object, "fill_color_keyframes"), offset,
                                                map_colour_track_value, BakeCap{&object, &report, "fill colour"})
                            .value_or(Json(nullptr));
  fill["opacity"] = plan_number(opacity.value_or(1.0) * 100.0);
  fill["opacity_track"] = build_plan_track(frame.fps, opacity_keys, offset, percent_mapper).value_or(Json(nullptr));
  fill["gradient"] = std::move(gradient);
  return fill;
}

std::optional<Json> build_shape_layer(const PlanFrame& frame, Json& report, std::string_view subject,
                                      const Json& object, double offset) {
  const Json* shape = member_of(object, "shape");
  if (shape == nullptr) return std::nullopt;
  const Json* kind_value = member_of(*shape, "kind");
  const std::string kind =
      kind_value != nullptr && kind_value->is_string() ? kind_value->get<std::string>() : "rectangle";
  const Json* params = member_of(*shape, "params");
  const Json empty = Json::object();
  push_report_note_list(report, subject, "shape", shape, {"kind", "params", "fill", "stroke"});
  push_report_note_list(report, subject, "shape params", params != nullptr && params->is_object() ? params : &empty,
                        known_params(kind));
  if (const Json* fill = member_of(*shape, "fill"); fill != nullptr && fill->is_object())
    push_report_note_list(report, subject, "shape fill", fill, {"color", "opacity", "soft_edge", "gradient"});
  if (const Json* stroke = member_of(*shape, "stroke"); stroke != nullptr && stroke->is_object())
    push_report_note_list(
        report, subject, "shape stroke", stroke,
        {"color", "opacity", "soft_edge", "width", "corners", "cap", "dash", "trim", "gradient", "align"});
  auto geometry = build_shape_geometry(frame, report, subject, object, offset);
  if (!geometry) return std::nullopt;
  const auto box = shape_box_of(*geometry);
  Json record = Json::object();
  record["geometry"] = std::move(*geometry);
  if (auto fill = build_fill_record(frame, report, subject, object, box, offset)) record["fill"] = std::move(*fill);
  write_shape_stroke(record, object, record["geometry"], box, frame, offset, report, subject);
  write_shape_trim(record, object, record["geometry"], frame, offset, report, subject);
  if (member_of(object, "endpoint_keyframes") != nullptr)
    push_report_note_owned(report, subject, std::string("animated endpoints") + " not mapped yet");
  apply_outline_effects(record, object, frame, report, subject);
  return record;
}

}  // namespace lt::ae
