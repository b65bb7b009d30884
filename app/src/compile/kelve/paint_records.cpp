#include "paint_records.hpp"

#include <cmath>

#include "key_tracks.hpp"
#include "lt/app/render/shape_outline.hpp"
#include "lt/engine/geometry/path_geometry.hpp"
#include "lt/engine/read_model/clip_queries.hpp"
#include "lt/engine/read_model/model_values.hpp"
#include "payload_numbers.hpp"

namespace lt::app::kelve {
namespace {

using engine::ClipModel;

Json shape_gradient_stops(const std::vector<engine::ColourStop>& stops) {
  Json out = Json::array();
  for (const auto& stop : stops) {
    Json item = Json::object();
    item["p"] = double_json(stop.position);
    item["color"] = Json::array({double_json(stop.r), double_json(stop.g), double_json(stop.b)});
    item["a"] = double_json(stop.a);
    out.push_back(std::move(item));
  }
  return out;
}

Json text_gradient_stops(const std::vector<engine::ColourStop>& stops) {
  Json out = Json::array();
  for (const auto& stop : stops) {
    Json item = Json::object();
    item["pos"] = double_json(stop.position * 100.0);
    item["color"] = Json::array({double_json(stop.r), double_json(stop.g), double_json(stop.b)});
    item["alpha"] = double_json(stop.a);
    out.push_back(std::move(item));
  }
  return out;
}

Json point_json(const std::array<float, 2>& p) { return Json::array({float_json(p[0]), float_json(p[1])}); }

double stroke_soft_edge(const ClipModel& clip) {
  if (!engine::find_clip_entry(clip, "shape.stroke") || engine::paint_is_none(clip, "shape.stroke")) return 0.0;
  if (!(engine::container_param_number_at(clip, "shape.stroke", ".width", 0.0, 0.0) > 0)) return 0.0;
  return engine::container_param_number_at(clip, "shape.fill", ".softEdge", 0.0, 0.0);
}

Json endpoint_tracks(const ClipModel& clip, std::string_view cap) {
  Json tracks = Json::object();
  const auto entry = engine::find_clip_entry(clip, cap);
  if (!entry) return tracks;
  for (auto [short_name, param] : {std::pair{"start", "gradientStart"}, std::pair{"end", "gradientEnd"}}) {
    const std::string key = engine::model_param_key(
        clip, std::string(engine::container_prefix(entry->first)) + "." + entry->second + "." + param);
    auto it = clip.properties.find(key);
    if (it == clip.properties.end() || it->second.keyframes.empty()) continue;
    for (auto [component, letter] : {std::pair{size_t{0}, "X"}, std::pair{size_t{1}, "Y"}}) {
      if (auto track = param_keys_to_json(clip, key, component))
        tracks[std::string(short_name) + letter] = std::move(*track);
    }
  }
  return tracks;
}

// Outline length in pixels of the drawn shape, cubic spans measured as 16-step polylines.
double outline_length(const std::vector<float>& words) {
  double length = 0, x = 0, y = 0, sx = 0, sy = 0;
  size_t i = 0;
  while (i < words.size()) {
    const int op = static_cast<int>(words[i]);
    if (op == 0 || op == 1) {
      if (i + 2 >= words.size()) break;
      const double nx = words[i + 1], ny = words[i + 2];
      if (op == 1)
        length += std::hypot(nx - x, ny - y);
      else
        sx = nx, sy = ny;
      x = nx, y = ny;
      i += 3;
    } else if (op == 2 || op == 3) {
      const size_t n = op == 2 ? 6 : 4;
      if (i + n >= words.size()) break;
      double px = x, py = y;
      for (int k = 1; k <= 16; ++k) {
        const double t = k / 16.0, u = 1 - t;
        double qx = 0, qy = 0;
        if (op == 2) {
          qx = u * u * u * x + 3 * u * u * t * words[i + 1] + 3 * u * t * t * words[i + 3] + t * t * t * words[i + 5];
          qy = u * u * u * y + 3 * u * u * t * words[i + 2] + 3 * u * t * t * words[i + 4] + t * t * t * words[i + 6];
        } else {
          qx = u * u * x + 2 * u * t * words[i + 1] + t * t * words[i + 3];
          qy = u * u * y + 2 * u * t * words[i + 2] + t * t * words[i + 4];
        }
        length += std::hypot(qx - px, qy - py);
        px = qx, py = qy;
      }
      x = px, y = py;
      i += n + 1;
    } else {
      length += std::hypot(sx - x, sy - y);
      x = sx, y = sy;
      i += 1;
    }
  }
  return length;
}

}  // namespace

std::optional<Json> compile_shape_paint(const ClipModel& clip, std::string_view cap, bool is_stroke) {
  if (is_stroke && !engine::find_clip_entry(clip, "shape.stroke")) return std::nullopt;
  const bool none = engine::paint_is_none(clip, cap);
  const auto colour = engine::paint_colour_at(clip, cap, 0.0);
  Json record = Json::object();
  record["color"] = Json::array({float_json(colour[0]), float_json(colour[1]), float_json(colour[2])});
  record["opacity"] = none ? Json(0.0) : float_json(colour[3]);
  double soft = 0;
  if (cap == "shape.fill")
    soft = none ? 0.0 : engine::container_param_number_at(clip, cap, ".softEdge", 0.0, 0.0);
  else if (cap == "shape.stroke")
    soft = stroke_soft_edge(clip);
  else
    soft = engine::container_param_number_at(clip, cap, ".softEdge", 0.0, 0.0);
  record["soft_edge"] = double_json(soft);
  if (is_stroke) {
    record["width"] = none ? Json(0.0) : double_json(engine::container_param_number_at(clip, cap, ".width", 0.0, 0.0));
  }
  if (none) return record;
  if (is_stroke) {
    const auto corners = engine::static_param_value(clip, cap, ".corners");
    record["corners"] = corners && corners->is_string() ? *corners : Json("sharp");
    const auto align = engine::static_param_value(clip, cap, ".align");
    if (align && (*align == Json("inside") || *align == Json("outside"))) record["align"] = *align;
  }
  const auto gradient = engine::gradient_at(clip, cap, 0.0);
  if (!gradient) return record;
  Json out = Json::object();
  out["mode"] = gradient->radial ? "radial" : "linear";
  out["start"] = point_json(gradient->start);
  out["end"] = point_json(gradient->end);
  out["stops"] = shape_gradient_stops(gradient->stops);
  Json tracks = endpoint_tracks(clip, cap);
  if (!tracks.empty()) out["endpoint_keyframes"] = std::move(tracks);
  record["gradient"] = std::move(out);
  return record;
}

void compile_text_gradient(const ClipModel& clip, std::string_view cap, Json& params) {
  const auto gradient = engine::gradient_at(clip, cap, 0.0);
  if (!gradient) return;
  params["paint"] = "gradient";
  params["stops"] = text_gradient_stops(gradient->stops);
  const auto level = engine::static_param_value(clip, cap, ".gradientLevel");
  params["gradientLevel"] = level && level->is_string() ? *level : Json("text");
  const float dx = gradient->end[0] - gradient->start[0];
  const float dy = gradient->end[1] - gradient->start[1];
  if (std::abs(dx) + std::abs(dy) > 1e-6f) {
    params["gradientAngle"] =
        double_json(std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 57.29577951308232 - 90.0);
  }
}

Json compile_stroke_params(Json record, const ClipModel& clip, float width, float height) {
  if (!record.is_object() || !record.contains("width") || !record["width"].is_number() ||
      !(record["width"].get<double>() > 0)) {
    return record;
  }
  const auto cap = engine::static_param_value(clip, "shape.stroke", ".cap");
  record["cap"] = cap && cap->is_string() ? *cap : Json("butt");
  const auto line = engine::static_param_value(clip, "shape.stroke", ".line");
  const bool dashed = line == std::optional<Json>(Json("dashed"));
  const bool dotted = line == std::optional<Json>(Json("dotted"));
  if (dashed || dotted) {
    render::ShapeSource source;
    source.param = [&](std::string_view name) -> std::optional<double> {
      const auto key = engine::source_param_key(clip, name);
      if (!key) return std::nullopt;
      const auto value = engine::animated_property_value_at(clip, *key, clip.sourceIn);
      if (!value || !value->is_number()) return std::nullopt;
      return value->get<double>();
    };
    source.contours = [&]() -> std::optional<std::vector<render::PathContour>> {
      const auto geometry = engine::object_path_geometry(clip, clip.sourceIn);
      if (!geometry) return std::nullopt;
      std::vector<render::PathContour> out;
      for (const auto& contour : engine::read_path_geometry(*geometry)) {
        if (!contour.visible) continue;
        render::PathContour drawn;
        drawn.closed = contour.closed;
        for (const auto& node : contour.points) {
          drawn.points.push_back({static_cast<float>(node.x * width), static_cast<float>(node.y * height)});
        }
        out.push_back(std::move(drawn));
      }
      return out;
    };
    std::string kind = clip.shapeKind == "rect" ? "rectangle" : clip.shapeKind == "polygon" ? "ngon" : clip.shapeKind;
    const auto outline = render::shape_geometry_at(source, kind, width, height);
    const double dash =
        std::max(engine::container_param_number_at(clip, "shape.stroke", ".dashLength", clip.sourceIn, 0.02), 0.0);
    const double gap =
        std::max(engine::container_param_number_at(clip, "shape.stroke", ".dashGap", clip.sourceIn, 0.012), 0.0001);
    const double period = (dashed ? dash + gap : gap) * width;
    const double length = outline ? outline_length(outline->path) : 0.0;
    if (length > 0 && period > 0) {
      Json pattern = Json::object();
      pattern["count"] = static_cast<std::uint64_t>(std::clamp(std::round(length / period), 1.0, 512.0));
      pattern["fraction"] = dashed ? double_json(dash / (dash + gap)) : Json(0.0);
      record["dash"] = std::move(pattern);
    }
  }
  if (const auto trim = engine::active_trim_at(clip, clip.sourceIn)) {
    Json window = Json::object();
    window["start"] = double_json(trim->position);
    window["length"] = double_json(trim->length);
    record["trim"] = std::move(window);
  }
  return record;
}

}  // namespace lt::app::kelve
