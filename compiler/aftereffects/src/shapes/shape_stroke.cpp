#include "shapes/shape_stroke.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lt/units/text_helpers.hpp"
#include "motion/motion_tracks.hpp"
#include "plan/plan_colour.hpp"
#include "shapes/shape_mappers.hpp"
#include "tracks/param_tracks.hpp"

namespace lt::ae {
namespace {

constexpr double kPi = std::numbers::pi;

// A track's first value: its "value", else the first key's "v"; only numbers.
std::optional<std::vector<double>> first_values(const Json* track) {
  if (track == nullptr) return std::nullopt;
  const Json* v = member_of(*track, "value");
  if (v == nullptr) {
    const Json* keys = member_of(*track, "keys");
    if (keys != nullptr && keys->is_array() && !keys->empty()) v = member_of((*keys)[0], "v");
  }
  if (v == nullptr || !v->is_array()) return std::nullopt;
  std::vector<double> out;
  for (const Json& e : *v) {
    if (!e.is_number()) return std::nullopt;
    out.push_back(e.get<double>());
  }
  return out;
}

struct RectMeasure {
  double w, h, r;
};

std::optional<RectMeasure> rect_measure(const Json& geometry) {
  const auto size = first_values(member_of(geometry, "size"));
  if (!size || size->size() < 2) return std::nullopt;
  const auto round = first_values(member_of(geometry, "roundness"));
  double r = round && !round->empty() ? (*round)[0] : 0.0;
  const double w = (*size)[0], h = (*size)[1];
  r = std::clamp(r, 0.0, std::max(0.0, std::min(w, h) / 2));
  return RectMeasure{w, h, r};
}

std::optional<std::array<double, 2>> pair_of(const Json& list, std::size_t i) {
  if (!list.is_array() || i >= list.size()) return std::nullopt;
  const Json& p = list[i];
  if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
  return std::array<double, 2>{p[0].get<double>(), p[1].get<double>()};
}

std::optional<double> path_length(const Json& path) {
  const Json* vertices = member_of(path, "vertices");
  const Json* ins = member_of(path, "in_tangents");
  const Json* outs = member_of(path, "out_tangents");
  if (vertices == nullptr || ins == nullptr || outs == nullptr || !vertices->is_array()) return std::nullopt;
  const std::size_t n = vertices->size();
  const Json* closed = member_of(path, "closed");
  const std::size_t segments =
      n == 0 ? 0 : (closed != nullptr && closed->is_boolean() && closed->get<bool>() ? n : n - 1);
  if (segments == 0) return std::nullopt;
  double total = 0.0;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t j = (i + 1) % n;
    const auto a = pair_of(*vertices, i), b = pair_of(*vertices, j), o = pair_of(*outs, i), in = pair_of(*ins, j);
    if (!a || !b || !o || !in) return std::nullopt;
    const std::array<std::array<double, 2>, 4> p{
        {*a, {(*a)[0] + (*o)[0], (*a)[1] + (*o)[1]}, {(*b)[0] + (*in)[0], (*b)[1] + (*in)[1]}, *b}};
    const auto at = [&](double t) {
      const double u = 1 - t;
      std::array<double, 2> r{};
      for (std::size_t k = 0; k < 2; ++k)
        r[k] = u * u * u * p[0][k] + 3 * u * u * t * p[1][k] + 3 * u * t * t * p[2][k] + t * t * t * p[3][k];
      return r;
    };
    auto prev = at(0.0);
    for (int k = 1; k <= 64; ++k) {
      const auto cur = at(k / 64.0);
      total += std::hypot(cur[0] - prev[0], cur[1] - prev[1]);
      prev = cur;
    }
  }
  return total;
}

bool has_trim(const Json& object, const Json* paint) {
  if (const Json* keyed = member_of(object, "stroke_trim_keyframes")) {
    const Json* p = member_of(*keyed, "position");
    const Json* l = member_of(*keyed, "length");
    return p != nullptr && p->is_array() && l != nullptr && l->is_array();
  }
  const Json* length = paint != nullptr ? json_at_pointer(*paint, "/trim/length") : nullptr;
  return length != nullptr && length->is_number() && length->get<double>() < 1.0;
}

}  // namespace

std::optional<double> measure_outline_length(const Json& geometry) {
  const Json* kind = member_of(geometry, "kind");
  if (kind == nullptr || !kind->is_string()) return std::nullopt;
  if (*kind == "rect") {
    const auto m = rect_measure(geometry);
    if (!m) return std::nullopt;
    return 2 * (m->w + m->h) - 8 * m->r + 2 * kPi * m->r;
  }
  if (*kind == "ellipse") {
    const auto size = first_values(member_of(geometry, "size"));
    if (!size || size->size() < 2) return std::nullopt;
    const double a = (*size)[0] / 2, b = (*size)[1] / 2;
    const double l = std::pow((a - b) / (a + b), 2);
    return kPi * (a + b) * (1 + 3 * l / (10 + std::sqrt(4 - 3 * l)));
  }
  if (*kind == "path") {
    const Json* paths = member_of(geometry, "paths");
    if (paths == nullptr || !paths->is_array() || paths->empty()) return std::nullopt;
    return path_length((*paths)[0]);
  }
  return std::nullopt;
}

std::optional<double> trim_start_offset(const Json& geometry) {
  const Json* kind = member_of(geometry, "kind");
  if (kind != nullptr && *kind == "ellipse") return 270.0;
  if (kind == nullptr || *kind != "rect") return std::nullopt;
  const auto m = rect_measure(geometry);
  if (!m) return std::nullopt;
  const double l = 2 * (m->w + m->h) - 8 * m->r + 2 * kPi * m->r;
  if (!(l > 0)) return std::nullopt;
  return ((m->h - 2 * m->r) * 1.5 + (m->w - 2 * m->r) * 2 + (kPi / 2) * m->r * 4) * 360 / l;
}

void write_shape_stroke(Json& shape, const Json& object, const Json& geometry, const std::optional<ShapeBox>& box,
                        const PlanFrame& frame, double offset, Json& report, std::string_view subject) {
  const Json* paint = json_at_pointer(object, "/shape/stroke");
  if (paint == nullptr) return;
  const auto opacity = read_number_field(*paint, "opacity");
  const Json* opacity_keys = member_of(object, "stroke_opacity_keyframes");
  if (opacity && !(*opacity > 0) && !(opacity_keys != nullptr && opacity_keys->is_array() && opacity_keys->size() >= 2))
    return;
  const auto width = read_number_field(*paint, "width");
  if (!width || !(*width > 0)) return;

  const auto colour = read_plan_colour(member_of(*paint, "color"));
  const auto text_or = [&](std::string_view name, std::string_view fallback) {
    const Json* v = member_of(*paint, name);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
  };
  Json stroke = Json::object();
  stroke["color"] = colour ? plan_numbers({(*colour)[0], (*colour)[1], (*colour)[2]}) : Json::array({1.0, 1.0, 1.0});
  stroke["color_track"] = build_vector_plan_track(member_of(object, "stroke_color_keyframes"), offset,
                                                  map_colour_track_value, BakeCap{&object, &report, "stroke colour"})
                              .value_or(Json(nullptr));
  stroke["opacity"] = plan_number(opacity.value_or(1.0) * 100.0);
  stroke["opacity_track"] = build_plan_track(frame.fps, opacity_keys, offset, percent_mapper).value_or(Json(nullptr));
  stroke["width"] = plan_number(*width * frame.width);
  const PlanValueMapper width_mapper = [w = frame.width](const Json& v) -> std::optional<std::vector<double>> {
    if (!v.is_number()) return std::nullopt;
    return std::vector<double>{v.get<double>() * w};
  };
  stroke["width_track"] = build_plan_track(frame.fps, member_of(object, "stroke_width_keyframes"), offset, width_mapper)
                              .value_or(Json(nullptr));
  stroke["cap"] = text_or("cap", "butt");
  stroke["join"] = text_or("corners", "miter");

  if (const Json* dash = member_of(*paint, "dash")) {
    const double count = number_or(*dash, "count", 1.0);
    const double fraction = number_or(*dash, "fraction", 0.5);
    const auto length = measure_outline_length(geometry);
    if (length && *length > 0) {
      const double period = *length / std::max(count, 1.0);
      const double f = std::isnan(fraction) ? 0.5 : std::clamp(fraction, 0.0, 1.0);
      stroke["dash"] = Json{{"dash", plan_number(f * period)}, {"gap", plan_number((1 - f) * period)}};
      push_report_note(report, subject,
                       "dashes: lengths match the canvas; where the first dash starts on the outline is unmeasured");
    } else {
      push_report_note(report, subject, "dashes on this shape not mapped (no outline length)");
    }
  }
  if (const Json* gradient = member_of(*paint, "gradient"); gradient != nullptr && gradient->is_object()) {
    std::optional<Json> built;
    if (box)
      built = build_plan_gradient(report, subject, *gradient, *box, BakeCap{&object, &report, "gradient end points"});
    if (built)
      stroke["gradient"] = std::move(*built);
    else
      push_report_note(
          report, subject,
          "gradient stroke: gradient could not be built (no shape box); the stroke keeps its solid colour");
  }
  if (const Json* align = member_of(*paint, "align"); align != nullptr && align->is_string()) {
    const std::string a = units::ascii_lower(align->get_ref<const std::string&>());
    const double sign = a == "inside" ? -1.0 : a == "outside" ? 1.0 : 0.0;
    if (sign != 0.0) {
      const Json* keys = member_of(object, "stroke_width_keyframes");
      std::optional<Json> track;
      if (keys != nullptr && keys->is_array() && !keys->empty())
        track = build_plan_track(frame.fps, keys, offset, map_stroke_align_offset(frame.width, sign));
      stroke["align_offset"] = track.value_or(static_track({*width * frame.width * sign * 0.5}));
      if (sign < 0) stroke["join"] = "miter";
      if (member_of(*paint, "dash") != nullptr || has_trim(object, paint))
        push_report_note(
            report, subject,
            "stroke align with trim or dashes: the trim / dash lengths are measured on the unmoved outline "
            "(approximate)");
    }
  }
  shape["stroke"] = std::move(stroke);
  const Json* fill_gradient = json_at_pointer(shape, "/fill/gradient");
  if (fill_gradient != nullptr && !fill_gradient->is_null())
    push_report_note(report, subject,
                     "gradient fill with a stroke: the stroke is built on its own layer above the fill");
}

void write_shape_trim(Json& shape, const Json& object, const Json& geometry, const PlanFrame& frame, double offset,
                      Json& report, std::string_view subject) {
  Json trim;
  bool wraps = false;
  if (const Json* keyed = member_of(object, "stroke_trim_keyframes")) {
    const Json* positions = member_of(*keyed, "position");
    const Json* lengths = member_of(*keyed, "length");
    if (positions == nullptr || !positions->is_array() || lengths == nullptr || !lengths->is_array()) return;
    for (std::size_t i = 0; i < positions->size() && i < lengths->size(); ++i)
      wraps = wraps || number_or((*positions)[i], "value", 0.0) + number_or((*lengths)[i], "value", 1.0) > 1.0;
    trim = Json{{"start", build_plan_track(frame.fps, positions, offset, percent_mapper).value_or(Json(nullptr))},
                {"end", build_plan_track(frame.fps, trim_end_keys(*positions, *lengths), offset, percent_mapper)
                            .value_or(Json(nullptr))}};
  } else {
    const Json* paint_trim = json_at_pointer(object, "/shape/stroke/trim");
    const auto length = paint_trim != nullptr ? read_number_field(*paint_trim, "length") : std::nullopt;
    if (!length || !(*length < 1.0)) return;
    const double s = number_or(*paint_trim, "start", 0.0);
    wraps = s + *length > 1.0;
    trim = Json{{"start", static_track({100 * s})}, {"end", static_track({100 * std::min(s + *length, 1.0)})}};
  }
  // After Effects' trim cannot wrap past the end of the path as the canvas does.
  if (wraps)
    push_report_note(
        report, subject,
        "trim runs past the end of the outline: its end is held at 100 % and the wrapped part is not drawn");
  if (const auto o = trim_start_offset(geometry)) {
    trim["reverse"] = true;
    trim["offset"] = plan_number(*o);
  }
  shape["trim"] = std::move(trim);
}

}  // namespace lt::ae
