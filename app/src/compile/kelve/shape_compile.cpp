#include <algorithm>
#include <cmath>

#include "kind_compiles.hpp"
#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "paint_records.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

// At most this many sample intervals in a path track.
constexpr double kPathSampleIntervals = 240;

std::vector<engine::PathGeometryContour> visible_contours(const Json& geometry) {
  auto contours = engine::read_path_geometry(geometry);
  std::erase_if(contours, [](const engine::PathGeometryContour& c) { return !c.visible; });
  return contours;
}

struct PathMembers {
  Json params;
  std::optional<Json> keys;
};

// The corner radius of a path: its keyed frames, its value where the track starts, and whether any
// value rounds at all.
struct CornerRounding {
  std::vector<double> frames;
  double first = 0;
  bool active = false;
};

double radius_at(const ClipModel& clip, double frame) {
  return std::clamp(engine::source_param_number_at(clip, ".cornerRadius", frame, 0.0), 0.0, 1.0);
}

CornerRounding corner_rounding(const ClipModel& clip) {
  CornerRounding rounding;
  if (const auto key = engine::source_param_key(clip, ".cornerRadius")) {
    for (const auto& k : clip.properties.at(*key).keyframes) rounding.frames.push_back(k.frame);
  }
  rounding.first = radius_at(clip, rounding.frames.empty() ? 0.0 : rounding.frames.front());
  rounding.active = rounding.first > 0 || std::any_of(rounding.frames.begin(), rounding.frames.end(),
                                                      [&](double f) { return radius_at(clip, f) > 0; });
  return rounding;
}

Result<PathMembers> compile_path(const ClipModel& clip, float width, float height) {
  if (!clip.pathParams) return failure("a path with no points stored");
  auto contours = visible_contours(*clip.pathParams);
  if (std::none_of(contours.begin(), contours.end(), [](const auto& c) { return c.points.size() >= 2; })) {
    return failure("a path with fewer than two points");
  }
  const CornerRounding rounding = corner_rounding(clip);
  const auto rounded = [&](std::vector<engine::PathGeometryContour> list, double radius) {
    return rounding.active ? engine::round_path_corners(std::move(list), radius, width, height, true) : list;
  };
  contours = rounded(std::move(contours), rounding.first);
  PathMembers out;
  const auto points_of = [](const engine::PathGeometryContour& contour) {
    Json points = Json::array();
    for (const auto& node : contour.points) points.push_back(engine::path_node_json(node));
    return points;
  };
  out.params = Json::object();
  out.params["closed"] = contours.front().closed;
  out.params["points"] = points_of(contours.front());
  out.params["fillRule"] = engine::read_fill_rule(*clip.pathParams) ? "evenOdd" : "nonZero";
  Json list = Json::array();
  for (const auto& contour : contours) {
    Json item = Json::object();
    item["closed"] = contour.closed;
    item["points"] = points_of(contour);
    list.push_back(std::move(item));
  }
  out.params["contours"] = std::move(list);

  auto property = clip.properties.find("path.geometry");
  static const std::vector<engine::Keyframe> kNoKeys;
  const auto& keys = property == clip.properties.end() ? kNoKeys : property->second.keyframes;
  const bool sampled = (rounding.active && !rounding.frames.empty()) || keys.size() >= 2;
  if (!sampled && keys.size() == 1) {
    Json key = engine::keyframe_to_json(keys.front());
    if (key.contains("value")) {
      key["value"] = engine::write_path_geometry(rounded(visible_contours(keys.front().value), rounding.first),
                                                 engine::read_fill_rule(keys.front().value));
    }
    out.keys = Json::array({std::move(key)});
    return out;
  }
  if (!sampled) return out;
  double lo = INFINITY, hi = -INFINITY;
  for (double frame : rounding.frames) {
    if (std::isnan(frame)) continue;
    lo = std::min(lo, frame);
    hi = std::max(hi, frame);
  }
  for (const auto& key : keys) {
    if (std::isnan(key.frame)) continue;
    lo = std::min(lo, key.frame);
    hi = std::max(hi, key.frame);
  }
  lo = std::floor(lo);
  hi = std::ceil(hi);
  const double step = std::max(std::ceil((hi - lo) / kPathSampleIntervals), 1.0);
  std::vector<double> frames;
  for (double f = lo; f < hi; f += step) frames.push_back(f);
  frames.push_back(hi);
  const bool even_odd = engine::read_fill_rule(*clip.pathParams);
  Json track = Json::array();
  for (double f : frames) {
    const auto geometry = engine::object_path_geometry(clip, f);
    if (!geometry) continue;
    Json key = Json::object();
    key["frame"] = f;
    key["value"] = engine::write_path_geometry(rounded(visible_contours(*geometry), radius_at(clip, f)), even_odd);
    key["easing"] = "Linear";
    track.push_back(std::move(key));
  }
  if (!track.empty()) {
    Json hold = track.back();
    hold["frame"] = (hold["frame"].is_number() ? hold["frame"].get<double>() : 0.0) + 1.0;
    track.push_back(std::move(hold));
  }
  out.keys = std::move(track);
  return out;
}

}  // namespace

Compiled compile_shape(const ClipModel& clip, float width, float height) {
  std::string kind;
  if (auto geometry = engine::geometry_kind_string(clip))
    kind = *geometry;
  else if (!clip.shapeKind.empty())
    kind = clip.shapeKind;
  else
    return failure("a shape with no geometry anywhere");
  if (kind == "rect") kind = "rectangle";
  if (kind == "polygon") kind = "ngon";
  if (kind == "background") return failure("a background is the frame, not a shape");
  static constexpr std::string_view kKinds[] = {"rectangle", "ellipse", "ngon", "star", "line", "path"};
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) {
    return failure(fmt::format("Can't kelve this yet: shape kind {}", kind));
  }
  PathMembers path;
  if (kind == "path") {
    auto compiled = compile_path(clip, width, height);
    if (!compiled) return failure(compiled.error());
    path = std::move(*compiled);
  } else {
    path.params = Json::object();
    const auto number = [&](const char* suffix, double fallback) {
      return double_json(engine::source_param_number_at(clip, suffix, 0.0, fallback));
    };
    path.params["width"] = number(".width", 0.2);
    path.params["height"] = number(".height", 0.2);
    if (kind == "rectangle") path.params["cornerRadius"] = number(".cornerRadius", 0.0);
    if (kind == "ngon" || kind == "star") path.params["sides"] = number(".sides", 5.0);
    if (kind == "star") path.params["innerRadius"] = number(".innerRadius", 0.37);
  }
  Json shape = Json::object();
  shape["kind"] = kind;
  shape["params"] = std::move(path.params);
  shape["fill"] = *compile_shape_paint(clip, "shape.fill", false);
  const auto stroke = compile_shape_paint(clip, "shape.stroke", true);
  shape["stroke"] = stroke ? compile_stroke_params(*stroke, clip, width, height) : Json(nullptr);
  Json object = Json::object();
  object["kind"] = "shape";
  object["shape"] = std::move(shape);
  if (path.keys) object["path_keyframes"] = std::move(*path.keys);
  return object;
}

}  // namespace lt::app::kelve
