#include "gradients/plan_gradients.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "plan/plan_colour.hpp"
#include "tracks/plan_track.hpp"

namespace lt::ae {
namespace {

std::optional<Point> point_of(const Json* value) {
  if (value == nullptr || !value->is_array() || value->size() < 2 || !(*value)[0].is_number() ||
      !(*value)[1].is_number())
    return std::nullopt;
  return Point{(*value)[0].get<double>(), (*value)[1].get<double>()};
}

bool usable_colour(const Json* c) {
  return c != nullptr && c->is_array() && c->size() >= 3 && (*c)[0].is_number() && (*c)[1].is_number() &&
         (*c)[2].is_number();
}

double stop_p(const Json& stop) { return number_or(stop, "p", 0.0); }
double stop_a(const Json& stop) { return number_or(stop, "a", 1.0); }

Json colour_json(const std::array<double, 3>& c) { return plan_numbers({c[0], c[1], c[2]}); }

Json expand_stops(const std::vector<Json>& ordered) {
  Json expanded = Json::array({ordered.front()});
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    const Json& prev = ordered[i - 1];
    const Json& cur = ordered[i];
    const Json* pc = member_of(prev, "color");
    const Json* cc = member_of(cur, "color");
    if (usable_colour(pc) && usable_colour(cc) && max_channel_difference(*pc, *cc) > 0.02 &&
        stop_p(cur) > stop_p(prev)) {
      for (int j = 1; j <= 7; ++j) {
        const double t = j / 8.0;
        Json colour = Json::array();
        for (std::size_t k = 0; k < 3; ++k) {
          const double a = (*pc)[k].get<double>(), b = (*cc)[k].get<double>();
          colour.push_back(plan_number(a + (b - a) * t));
        }
        expanded.push_back(Json{{"p", plan_number(stop_p(prev) + (stop_p(cur) - stop_p(prev)) * t)},
                                {"color", std::move(colour)},
                                {"a", plan_number(stop_a(prev) + (stop_a(cur) - stop_a(prev)) * t)}});
      }
    }
    expanded.push_back(cur);
  }
  return expanded;
}

Point pixel_of(const ShapeBox& box, Point p) { return {box.x + p[0] * box.w, box.y + p[1] * box.h}; }

Point linear_end(const ShapeBox& box, Point start_px, Point s, Point e) {
  return {start_px[0] + (e[0] - s[0]) * std::max(box.w, 1e-9), start_px[1] + (e[1] - s[1]) * std::max(box.h, 1e-9)};
}

}  // namespace

double max_channel_difference(const Json& a, const Json& b) {
  double largest = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double va = a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<double>() : NAN;
    const double vb = b.is_array() && i < b.size() && b[i].is_number() ? b[i].get<double>() : NAN;
    const double d = std::abs(va - vb);
    if (!std::isnan(d)) largest = std::max(largest, d);
  }
  return largest;
}

bool any_stop_translucent(const Json& stops) {
  if (!stops.is_array()) return false;
  return std::any_of(stops.begin(), stops.end(), [](const Json& s) { return stop_a(s) < 1.0; });
}

std::optional<Point> radial_end_point(const Json& gradient, const ShapeBox& box) {
  const auto end = point_of(member_of(gradient, "end"));
  if (!end) return std::nullopt;
  return pixel_of(box, *end);
}

bool radial_band_needs_clamp(const Json& stops) {
  for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
    const double p0 = stop_p(stops[k]), p1 = stop_p(stops[k + 1]);
    if (!(p0 > 0 && p1 > p0)) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const auto channel = [c](const Json& stop) {
        const Json* colour = member_of(stop, "color");
        return colour != nullptr && colour->is_array() && c < colour->size() && (*colour)[c].is_number()
                   ? (*colour)[c].get<double>()
                   : 0.0;
      };
      const double c0 = channel(stops[k]), c1 = channel(stops[k + 1]);
      const double v = c0 - (c1 - c0) * p0 / (p1 - p0);
      if (!(v >= 0.0 && v <= 1.0)) return true;
    }
  }
  return false;
}

std::optional<Json> collect_plan_stops(const Json& stops) {
  Json out = Json::array();
  if (!stops.is_array()) return out;
  for (const Json& stop : stops) {
    const auto colour = read_plan_colour(member_of(stop, "color"));
    if (!colour) return std::nullopt;
    out.push_back(
        Json{{"p", plan_number(stop_p(stop))}, {"color", colour_json(*colour)}, {"a", plan_number(stop_a(stop))}});
  }
  return out;
}

std::vector<double> collect_frame_values(const std::vector<const Json*>& lists) {
  std::vector<double> out;
  for (const Json* list : lists) {
    if (list == nullptr || !list->is_array()) continue;
    for (const Json& key : *list) {
      if (const auto f = read_number_field(key, "frame")) out.push_back(*f);
    }
  }
  return out;
}

std::optional<Json> sample_gradient_endpoints(const Json& gradient, const ShapeBox& box, Point start, Point end,
                                              bool radial, const BakeCap& cap) {
  const Json* keyed = member_of(gradient, "endpoint_keyframes");
  if (keyed == nullptr) return std::nullopt;
  const auto list = [&](std::string_view name) -> const Json* {
    const Json* l = member_of(*keyed, name);
    return l != nullptr && l->is_array() && !l->empty() ? l : nullptr;
  };
  const Json *sx = list("startX"), *sy = list("startY"), *ex = list("endX"), *ey = list("endY");
  std::vector<double> frames = collect_frame_values({sx, sy, ex, ey});
  std::erase_if(frames, [](double f) { return std::isnan(f); });
  if (frames.empty()) return std::nullopt;
  // Whole frames from floor(first) to ceil(last), cut to the layer's life.
  const BakeRange range = bake_range(std::floor(*std::min_element(frames.begin(), frames.end())),
                                     std::ceil(*std::max_element(frames.begin(), frames.end())), cap);
  Json starts = Json::array(), ends = Json::array(), rns = Json::array();
  for (double f = range.first; f <= range.last; f += 1.0) {
    const Point s{sample_keys_at(sx, f).value_or(start[0]), sample_keys_at(sy, f).value_or(start[1])};
    const Point e{sample_keys_at(ex, f).value_or(end[0]), sample_keys_at(ey, f).value_or(end[1])};
    const Point sp = pixel_of(box, s);
    const Point ep = radial ? pixel_of(box, e) : linear_end(box, sp, s, e);
    starts.push_back(plan_numbers({sp[0], sp[1]}));
    ends.push_back(plan_numbers({ep[0], ep[1]}));
    rns.push_back(plan_number(std::hypot(e[0] - s[0], e[1] - s[1])));
  }
  Json tables = Json::object();
  tables["from"] = plan_number(range.first);
  tables["start"] = std::move(starts);
  tables["end"] = std::move(ends);
  tables["rn"] = std::move(rns);
  return tables;
}

double radial_reach(Point start_pixel, const ShapeBox& box, const Json* tables) {
  const double sx = std::max(box.w, 1e-9), sy = std::max(box.h, 1e-9);
  std::vector<Point> centres{{(start_pixel[0] - box.x) / sx, (start_pixel[1] - box.y) / sy}};
  double ratio = 1.0;
  if (tables != nullptr) {
    const Json* rn = member_of(*tables, "rn");
    const Json* starts = member_of(*tables, "start");
    const double rn0 = rn != nullptr && rn->is_array() && !rn->empty() && (*rn)[0].is_number()
                           ? std::max((*rn)[0].get<double>(), 1e-6)
                           : 1.0;
    if (starts != nullptr && starts->is_array()) {
      for (std::size_t i = 0; i < starts->size(); ++i) {
        if (const auto p = point_of(&(*starts)[i])) centres.push_back({((*p)[0] - box.x) / sx, ((*p)[1] - box.y) / sy});
        if (rn != nullptr && rn->is_array() && i < rn->size() && (*rn)[i].is_number()) {
          const double q = rn0 / std::max((*rn)[i].get<double>(), 1e-6);
          if (!std::isnan(q)) ratio = std::max(ratio, q);
        }
      }
    }
  }
  double g = 0.0;
  for (const Point& c : centres) {
    const double d =
        std::hypot(std::max(std::abs(c[0]), std::abs(1 - c[0])), std::max(std::abs(c[1]), std::abs(1 - c[1])));
    if (!std::isnan(d)) g = std::max(g, d);
  }
  return std::ceil(g * sx * ratio);
}

std::optional<Json> build_plan_gradient(Json& report, std::string_view subject, const Json& gradient,
                                        const ShapeBox& box, const BakeCap& cap) {
  const Json* stops = member_of(gradient, "stops");
  if (stops == nullptr || !stops->is_array() || stops->empty()) return std::nullopt;
  std::vector<Json> ordered(stops->begin(), stops->end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const Json& a, const Json& b) { return stop_p(a) < stop_p(b); });
  const Json expanded = expand_stops(ordered);
  const bool bands = expanded.size() > 2;
  if (bands) {
    push_report_note_owned(
        report, subject,
        fmt::format(
            "gradient has {} stops: built as {} band layers over the shape, each an exact straight Gradient Ramp "
            "between linear-light sub-stops (measured within a code of the analytic gradient on the Square Intro "
            "background; band seams within a pixel)",
            stops->size(), expanded.size() - 1));
  }
  const double first_a = stop_a(ordered.front()), last_a = stop_a(ordered.back());
  if (first_a < 1.0 || last_a < 1.0)
    push_report_note(report, subject, "gradient transparency as a luma track matte (first and last stop alpha)");
  if (member_of(gradient, "endpoint_keyframes") != nullptr)
    push_report_note(
        report, subject,
        "animated gradient endpoints: sampled per frame (the band layers' ramp points, masks and ellipse follow "
        "them by expression)");

  const Json* mode = member_of(gradient, "mode");
  const bool radial = mode != nullptr && mode->is_string() && mode->get_ref<const std::string&>() == "radial";
  const auto s = point_of(member_of(gradient, "start"));
  const auto e = point_of(member_of(gradient, "end"));
  if (!s || !e) return std::nullopt;
  const Point start_px = pixel_of(box, *s);
  const Point end_px = radial ? pixel_of(box, *e) : linear_end(box, start_px, *s, *e);
  const auto tables = sample_gradient_endpoints(gradient, box, *s, *e, radial, cap);

  const auto start_colour = read_plan_colour(member_of(ordered.front(), "color"));
  const auto end_colour = read_plan_colour(member_of(ordered.back(), "color"));
  if (!start_colour || !end_colour) return std::nullopt;
  Json out = Json::object();
  out["box"] = plan_numbers({box.w, box.h});
  out["radial"] = radial;
  out["start"] = plan_numbers({start_px[0], start_px[1]});
  out["end"] = plan_numbers({end_px[0], end_px[1]});
  out["start_color"] = colour_json(*start_colour);
  out["end_color"] = colour_json(*end_colour);
  out["alpha"] = first_a < 1.0 || last_a < 1.0 ? plan_numbers({first_a, last_a}) : Json(nullptr);
  if (bands) {
    auto plan_stops = collect_plan_stops(expanded);
    if (!plan_stops) return std::nullopt;
    if (radial && !plan_stops->empty() && stop_p((*plan_stops)[0]) > 0) {
      Json centre = (*plan_stops)[0];
      centre["p"] = 0.0;
      plan_stops->insert(plan_stops->begin(), std::move(centre));
    }
    if (radial && radial_band_needs_clamp(*plan_stops))
      push_report_note(report, subject,
                       "radial gradient: a band that starts beyond the centre needs a start colour outside 0..1; it is "
                       "clamped, so that band is approximate");
    out["stops"] = std::move(*plan_stops);
    if (radial) out["reach"] = plan_number(radial_reach(start_px, box, tables ? &*tables : nullptr));
    out["alpha"] = any_stop_translucent(expanded) ? Json(true) : Json(nullptr);
  }
  if (tables) out["frames"] = std::move(*tables);
  return out;
}

std::vector<const Json*> enabled_entries(const Json& array) {
  std::vector<const Json*> out;
  if (!array.is_array()) return out;
  for (const Json& e : array) {
    const Json* on = member_of(e, "on");
    if (on == nullptr || !on->is_boolean() || on->get<bool>()) out.push_back(&e);
  }
  return out;
}

std::vector<std::string> stagger_animator_matches(const Json* groups) {
  std::vector<std::string> out;
  if (groups == nullptr || !groups->is_array()) return out;
  for (const Json& group : *groups) {
    const Json* animators = member_of(group, "animators");
    if (animators == nullptr || !animators->is_array()) continue;
    for (const Json& a : *animators) {
      const Json* match = member_of(a, "match");
      if (match == nullptr || !match->is_string()) continue;
      const std::string& m = match->get_ref<const std::string&>();
      if (m != "ADBE Text Opacity" && m != "ADBE Text Position 3D") out.push_back(m);
    }
  }
  return out;
}

}  // namespace lt::ae
