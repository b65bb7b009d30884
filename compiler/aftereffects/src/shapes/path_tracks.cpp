#include "shapes/path_tracks.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <numbers>

#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

double coordinate(const Json& point, std::string_view name) { return number_or(point, name, 0.0); }

const Json& points_of(const Json& contour) {
  static const Json none = Json::array();
  const Json* points = member_of(contour, "points");
  return points != nullptr && points->is_array() ? *points : none;
}

bool visible(const Json& contour) {
  const Json* v = member_of(contour, "visible");
  return v == nullptr || !v->is_boolean() || v->get<bool>();
}

struct PathKeyRecord {
  Json contours;
  double frame = 0.0;
  const Json* key = nullptr;
};

}  // namespace

Json contour_to_plan_path(const Json& contour, FrameSize frame) {
  Json vertices = Json::array(), ins = Json::array(), outs = Json::array();
  for (const Json& p : points_of(contour)) {
    vertices.push_back(
        plan_numbers({(coordinate(p, "x") - 0.5) * frame.width, (coordinate(p, "y") - 0.5) * frame.height}));
    ins.push_back(plan_numbers({coordinate(p, "inX") * frame.width, coordinate(p, "inY") * frame.height}));
    outs.push_back(plan_numbers({coordinate(p, "outX") * frame.width, coordinate(p, "outY") * frame.height}));
  }
  const Json* closed = member_of(contour, "closed");
  Json path = Json::object();
  path["vertices"] = std::move(vertices);
  path["in_tangents"] = std::move(ins);
  path["out_tangents"] = std::move(outs);
  path["closed"] = closed != nullptr && closed->is_boolean() && closed->get<bool>();
  return path;
}

Json collect_visible_contours(const Json& contours) {
  Json out = Json::array();
  if (!contours.is_array()) return out;
  for (const Json& c : contours) {
    if (visible(c)) out.push_back(c);
  }
  return out;
}

Json path_value_contours(const Json& value) {
  const Json* contours = member_of(value, "contours");
  if (contours != nullptr && contours->is_array() && !contours->empty()) return collect_visible_contours(*contours);
  return Json::array({value});
}

Json contours_to_plan_paths(const Json& contours, FrameSize frame) {
  Json out = Json::array();
  if (!contours.is_array()) return out;
  for (const Json& c : contours) out.push_back(contour_to_plan_path(c, frame));
  return out;
}

bool contours_compatible(const Json& a, const Json& b) {
  if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (points_of(a[i]).size() != points_of(b[i]).size()) return false;
    const Json* ca = member_of(a[i], "closed");
    const Json* cb = member_of(b[i], "closed");
    if ((ca == nullptr) != (cb == nullptr)) return false;
    if (ca != nullptr && !strict_equal(*ca, *cb)) return false;
  }
  return true;
}

Json interpolate_contours(const Json& a, const Json& b, double eased) {
  Json out = Json::array();
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const Json& pa = points_of(a[i]);
    const Json& pb = points_of(b[i]);
    Json points = Json::array();
    for (std::size_t k = 0; k < std::min(pa.size(), pb.size()); ++k) {
      Json point = Json::object();
      for (const char* name : {"x", "y", "inX", "inY", "outX", "outY"}) {
        const double va = coordinate(pa[k], name), vb = coordinate(pb[k], name);
        point[name] = plan_number(va + (vb - va) * eased);
      }
      points.push_back(std::move(point));
    }
    const Json* closed = member_of(a[i], "closed");
    out.push_back(Json{{"points", std::move(points)}, {"closed", closed != nullptr ? *closed : Json(false)}});
  }
  return out;
}

std::optional<Json> build_path_track(FrameSize frame, Json& report, std::string_view subject, const Json& path_keys,
                                     double frame_offset, std::size_t contours, const BakeCap& cap) {
  if (!path_keys.is_array()) return std::nullopt;
  std::vector<PathKeyRecord> records;
  for (const Json& key : path_keys) {
    const auto f = read_number_field(key, "frame");
    const Json* value = member_of(key, "value");
    if (f && value != nullptr) records.push_back({path_value_contours(*value), *f, &key});
  }
  if (records.size() < 2) return std::nullopt;
  std::stable_sort(records.begin(), records.end(), [](const PathKeyRecord& a, const PathKeyRecord& b) {
    return std::strong_order(a.frame, b.frame) < 0;
  });
  const bool contour_change = std::any_of(records.begin(), records.end(),
                                          [&](const PathKeyRecord& r) { return r.contours.size() != contours; });
  bool point_change = false;
  for (std::size_t i = 1; i < records.size() && !contour_change; ++i)
    point_change = point_change || !contours_compatible(records[i - 1].contours, records[i].contours);
  if (contour_change)
    push_report_note(report, subject, "path keys change the number of contours: held, not morphed");
  else if (point_change)
    push_report_note(report, subject, "path keys change the number of points: held, not morphed");

  Json lists = Json::array();
  for (std::size_t j = 0; j < contours; ++j) lists.push_back(Json::array());
  const double last = records.back().frame;
  const BakeRange range = bake_range(records.front().frame, last, cap);
  std::size_t i = 1;
  for (double d = range.first; d <= range.last; d += 1.0) {
    while (i + 1 < records.size() && records[i].frame < d) ++i;
    const PathKeyRecord& prev = records[i - 1];
    const PathKeyRecord& next = records[i];
    const double t = next.frame > prev.frame ? std::clamp((d - prev.frame) / (next.frame - prev.frame), 0.0, 1.0) : 1.0;
    Json shape;
    if (d >= last)
      shape = records.back().contours;
    else if (contours_compatible(prev.contours, next.contours) && !read_easing_kind(*next.key))
      shape = interpolate_contours(prev.contours, next.contours,
                                   engine::eval_cubic_bezier(t, read_ease_handles(*next.key)));
    else
      shape = prev.contours;
    for (std::size_t j = 0; j < contours && j < shape.size(); ++j)
      lists[j].push_back(Json{{"f", plan_number(d + frame_offset)}, {"v", contour_to_plan_path(shape[j], frame)}});
  }
  return lists;
}

std::vector<const Json*> present_member_values(const Json& object, const std::vector<std::string_view>& names) {
  std::vector<const Json*> out;
  for (const auto name : names) {
    if (const Json* v = member_of(object, name)) out.push_back(v);
  }
  return out;
}

std::vector<double> collect_key_frames_of_lists(const std::vector<const Json*>& lists) {
  std::vector<double> out;
  for (const Json* list : lists) {
    if (list == nullptr || !list->is_array()) continue;
    for (const Json& key : *list) {
      if (const auto f = read_number_field(key, "frame")) out.push_back(*f);
    }
  }
  return out;
}

Json build_polystar_path(const PolystarSource& source, std::optional<double> frame) {
  const Json none = Json::object();
  const Json& object = source.object != nullptr ? *source.object : none;
  const Json& params = source.params != nullptr ? *source.params : none;
  const auto value = [&](std::string_view keys, std::string_view member, double fallback) {
    if (frame) {
      if (const auto sampled = sample_keys_at(member_of(object, keys), *frame)) return *sampled;
    }
    return number_or(params, member, fallback);
  };
  const double w = value("shape_width_keyframes", "width", source.default_size) * source.frame_width;
  const double h = value("shape_height_keyframes", "height", source.default_size) * source.frame_width;
  const double sides = value("shape_sides_keyframes", "sides", 5.0);
  const int n = static_cast<int>(std::trunc(std::isnan(sides) ? 3.0 : std::clamp(sides, 3.0, 64.0)));
  const bool star = source.kind == "star";
  const double depth = value("shape_depth_keyframes", "innerRadius", 0.37);
  const double ratio = std::isnan(depth) ? 0.01 : std::clamp(depth, 0.01, 1.0);
  const int m = star ? 2 * n : n;
  Json vertices = Json::array(), tangents = Json::array();
  for (int i = 0; i < m; ++i) {
    const double a = 2.0 * std::numbers::pi * i / m;
    const double f = star && i % 2 == 1 ? ratio : 1.0;
    vertices.push_back(plan_numbers({w / 2 * f * std::cos(a), h / 2 * f * std::sin(a)}));
    tangents.push_back(Json::array({0.0, 0.0}));
  }
  Json path = Json::object();
  path["vertices"] = std::move(vertices);
  path["in_tangents"] = tangents;
  path["out_tangents"] = std::move(tangents);
  path["closed"] = true;
  return path;
}

std::optional<Json> build_polystar_track(const PolystarSource& source, double frame_offset, const BakeCap& cap) {
  const auto frames = collect_key_frames_of_lists(present_member_values(
      *source.object,
      {"shape_width_keyframes", "shape_height_keyframes", "shape_sides_keyframes", "shape_depth_keyframes"}));
  if (frames.size() < 2) return std::nullopt;
  const BakeRange range =
      bake_range(*std::min_element(frames.begin(), frames.end()), *std::max_element(frames.begin(), frames.end()), cap);
  Json keys = Json::array();
  for (double d = range.first; d <= range.last; d += 1.0)
    keys.push_back(Json{{"f", plan_number(d + frame_offset)}, {"v", build_polystar_path(source, d)}});
  return Json::array({std::move(keys)});
}

}  // namespace lt::ae
