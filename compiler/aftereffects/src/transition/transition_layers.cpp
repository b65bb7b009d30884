#include "transition/transition_layers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "plan/plan_build.hpp"
#include "tracks/plan_track.hpp"
#include "transition/transition_keys.hpp"
#include "transition/transition_mattes.hpp"

namespace lt::ae {
namespace {

constexpr double kSoftRamp = 0.6083997886817168;  // 10 %-90 % width of a smoothstep of full width 1
constexpr double kSuperellipse = 1.122462048309373;

constexpr std::string_view kSoftEdgeNote =
    "the soft edge is a Gaussian feather of the matte matched to the canvas smoothstep at 10 % and 90 % (within 0.02 "
    "of "
    "it) with its 50 % on the canvas edge at every progress; the matte's size is keyed, not its scale (so the feather "
    "keeps its width); a box iris is a rounded rectangle for the canvas's superellipse; a circle's feather shifts the "
    "edge in by sigma^2 / 2r (a few px); not measured in After Effects";

std::string text_param(const Json& params, std::string_view name, std::string_view fallback) {
  const Json* v = member_of(params, name);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool flag_not_false(const Json& object, std::string_view name) {
  const Json* v = member_of(object, name);
  return !(v != nullptr && v->is_boolean() && !v->get<bool>());
}

std::pair<double, double> push_direction(std::string_view dir) {
  if (dir == "right") return {1, 0};
  if (dir == "up") return {0, -1};
  if (dir == "down") return {0, 1};
  return {-1, 0};
}

double soft_of(const Json& params) {
  const double s = number_or(params, "soft", 0.1);
  return std::max(std::isnan(s) ? 0.0 : std::clamp(s, 0.0, 1.0), 0.002);
}

}  // namespace

double fit_box_iris_corner(double ax, double ay) {
  const double m = std::min(ax, ay);
  double best = std::numeric_limits<double>::max(), t_best = 0.0;
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0;
    const double r = t * m;
    const double cx = ax - r, cy = ay - r;
    const double c0 = r * r - (cx * cx + cy * cy);
    double e = 0.0;
    for (int k = 0; k <= 32; ++k) {
      const double phi = k * 0.03125 * 1.5707963267948966;
      const double c = k == 32 ? 6.123233995736766e-17 : std::cos(phi);
      const double s = k == 32 ? 1.0 : std::sin(phi);
      const double rho_s = std::pow(std::pow(std::abs(c / ax), 6) + std::pow(std::abs(s / ay), 6), -1.0 / 6.0);
      double d = std::numeric_limits<double>::infinity();
      if (c > 1e-9) d = std::min(d, ax / c);
      if (s > 1e-9) d = std::min(d, ay / s);
      double rho_r = d;
      if (cx < c * d && cy < s * d) {
        const double b = cx * c + cy * s;
        rho_r = b + std::sqrt(std::max(b * b + c0, 0.0));
      }
      const double dev = std::abs(rho_r - rho_s) / rho_s;
      if (!std::isnan(dev)) e = std::max(e, dev);
    }
    if (e < best) {
      best = e;
      t_best = t;
    }
  }
  return t_best;
}

TransitionLayers build_transition_layers(const Json& transition, std::vector<Json> children, double width,
                                         double height) {
  const Json* type_value = member_of(transition, "type");
  const std::string type =
      type_value != nullptr && type_value->is_string() ? type_value->get<std::string>() : "dissolve";
  const double frames = number_or(transition, "frames", 1.0);
  const double t_len = std::isnan(frames) ? 1.0 : std::max(frames, 1.0);
  const double offset = number_or(transition, "offset", 0.0);
  const double off = std::isnan(offset) ? 0.0 : std::max(offset, 0.0);
  const double l_len = std::max(t_len - off, 1.0);
  const Json* params_value = member_of(transition, "params");
  const Json params = params_value != nullptr && params_value->is_object() ? *params_value : Json::object();

  std::size_t next = 0;
  std::optional<Json> a, b;
  if (flag_not_false(transition, "has_a") && next < children.size()) a = std::move(children[next++]);
  if (flag_not_false(transition, "has_b") && next < children.size()) b = std::move(children[next++]);
  const std::vector<Json> further(std::make_move_iterator(children.begin() + static_cast<std::ptrdiff_t>(next)),
                                  std::make_move_iterator(children.end()));
  TransitionLayers out;
  const auto ease = [&](double from, double to) { return read_transition_ease(t_len, from, to, transition); };
  const auto group = [&](Json side, Json overrides) {
    return build_transition_group(std::move(side), l_len, std::move(overrides), further);
  };

  if (type == "wipe" || type == "iris") {
    const double s = soft_of(params);
    const double s_ramp = kSoftRamp * s;
    std::function<Json()> maker;
    std::string kind = "rectangle";
    double soft_edge = 0.0;
    std::optional<std::pair<double, double>> pair;
    if (type == "wipe") {
      const double theta = number_or(params, "angle", 0.0) * 0.017453292519943295;
      const double extent = std::abs(std::cos(theta)) * width + std::abs(std::sin(theta)) * height;
      const WipeMatteGeometry g{transition, extent / 2,      3 * width,       s,    width, height,
                                t_len,      std::cos(theta), std::sin(theta), theta};
      maker = [g] { return build_wipe_matte_shape(g); };
      soft_edge = s_ramp * extent / width;
    } else {
      const double cx = number_or(params, "cx", 0.5), cy = number_or(params, "cy", 0.5);
      const bool box = text_param(params, "shape", "circle") == "box";
      const double reach_x = std::max(cx, 1 - cx) * width, reach_y = std::max(cy, 1 - cy) * height;
      const double radius = std::hypot(reach_x, reach_y);
      const double ax = kSuperellipse * reach_x, ay = kSuperellipse * reach_y;
      const IrisMatteGeometry g{transition,
                                box,
                                box ? fit_box_iris_corner(ax, ay) : 0.0,
                                cx,
                                cy,
                                t_len,
                                box ? ax : radius,
                                box ? ay : radius,
                                -s / 2,
                                1 + s / 2,
                                width};
      maker = [g] { return build_transition_mask_shape(g); };
      kind = box ? "rectangle" : "ellipse";
      soft_edge = s_ramp * radius / width;
      if (box) pair = std::pair{s_ramp * ax / width, s_ramp * ay / width};
    }
    if (a) {
      out.children.push_back(std::move(*a));
      out.children.push_back(
          set_mask_soft_edge_xy(pair, build_transition_soft_edge(kind, l_len, maker(), true, soft_edge)));
    }
    if (b) {
      out.children.push_back(std::move(*b));
      out.children.push_back(
          set_mask_soft_edge_xy(pair, build_transition_soft_edge(kind, l_len, maker(), false, soft_edge)));
    }
    out.notes.emplace_back(kSoftEdgeNote);
    out.children.insert(out.children.end(), further.begin(), further.end());
    return out;
  }
  if (type == "push") {
    const auto dir = push_direction(text_param(params, "dir", "left"));
    if (a) out.children.push_back(group(std::move(*a), build_push_center_keys(t_len, dir, transition, 0, 1)));
    if (b) out.children.push_back(group(std::move(*b), build_push_center_keys(t_len, dir, transition, -1, 0)));
    return out;
  }
  if (type == "slide") {
    const auto dir = push_direction(text_param(params, "dir", "left"));
    const Json* over_value = member_of(params, "over");
    const bool over = !(over_value != nullptr && over_value->is_boolean() && !over_value->get<bool>());
    if (over) {
      if (a) out.children.push_back(group(std::move(*a), Json{{"blend_keyframes", ease(1, 0)}}));
      if (b) out.children.push_back(group(std::move(*b), build_push_center_keys(t_len, dir, transition, -1, 0)));
    } else {
      if (b) out.children.push_back(group(std::move(*b), Json{{"blend_keyframes", ease(0, 1)}}));
      if (a) out.children.push_back(group(std::move(*a), build_push_center_keys(t_len, dir, transition, 0, 1)));
    }
    return out;
  }
  if (type == "zoom") {
    const double amount = number_or(params, "amount", 0.4);
    const double z = std::isnan(amount) ? 0.0 : std::clamp(amount, 0.0, 0.9);
    const bool zoom_out = text_param(params, "dir", "in") == "out";
    const double za = zoom_out ? 1 - z : 1 + z, zb = zoom_out ? 1 + z : 1 - z;
    if (a)
      out.children.push_back(
          group(std::move(*a), Json{{"size_keyframes", ease(1, za)}, {"blend_keyframes", ease(1, 0)}}));
    if (b) {
      Json g = group(std::move(*b), Json{{"size_keyframes", ease(zb, 1)}, {"blend_keyframes", ease(0, 1)}});
      out.children.push_back(merge_object_members(std::move(g), Json{{"apply_mode", "Add"}}));
    }
    return out;
  }
  if (a) out.children.push_back(merge_object_members(std::move(*a), Json{{"blend_keyframes", ease(1, 0)}}));
  if (b)
    out.children.push_back(
        merge_object_members(std::move(*b), Json{{"blend_keyframes", ease(0, 1)}, {"apply_mode", "Add"}}));
  out.children.insert(out.children.end(), further.begin(), further.end());
  return out;
}

}  // namespace lt::ae
