#include "lt/units/shape_keys/shape_read_back.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "lt/units/design/colour_values.hpp"
#include "lt/units/design/number_values.hpp"
#include "lt/units/shape_keys/css_gradient.hpp"
#include "lt/units/shape_keys/stroke_values.hpp"
#include "lt/units/text_helpers.hpp"

namespace lt::units {
namespace {

std::string rounded_text(double x, int places) { return plain_decimal_text(round_to_decimals(x, places)); }
std::string percent_of(double fraction) { return rounded_text(fraction * 100, 4) + "%"; }

std::optional<std::array<double, 2>> number_pair(const Json& gradient, const char* name) {
  const auto found = gradient.find(name);
  if (found == gradient.end() || !found->is_array() || found->size() < 2) return std::nullopt;
  if (!(*found)[0].is_number() || !(*found)[1].is_number()) return std::nullopt;
  return std::array<double, 2>{(*found)[0].get<double>(), (*found)[1].get<double>()};
}

double stop_position(const Json& stop) {
  if (!stop.is_object()) return 0;
  const auto p = stop.find("p");
  return p != stop.end() && p->is_number() ? p->get<double>() : 0;
}

double degrees_in_turn(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360;
  return reduced;
}

std::optional<Json> paint_css(const std::string& paint, const std::optional<Json>& gradient,
                              const ShapeDesignValues& values) {
  if (paint == "none") return Json("none");
  if (paint != "gradient" || !gradient) return std::nullopt;
  if (auto text = gradient_to_css(*gradient, values.box_width, values.box_height)) return Json(std::move(*text));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> gradient_stop_css(const Json& stop, double position) {
  if (!stop.is_object()) return std::nullopt;
  const auto colour = stop.find("color");
  if (colour == stop.end() || !colour->is_array() || colour->size() < 3) return std::nullopt;
  std::array<double, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(*colour)[i].is_number()) return std::nullopt;
    rgb[i] = (*colour)[i].get<double>();
    if (!std::isfinite(rgb[i])) return std::nullopt;
  }
  const auto alpha_member = stop.find("a");
  const double alpha = alpha_member != stop.end() && alpha_member->is_number() ? alpha_member->get<double>() : 1.0;
  if (alpha < 1 && !std::isfinite(alpha)) return std::nullopt;
  const DisplayColour display{rec709_encode(rgb[0]), rec709_encode(rgb[1]), rec709_encode(rgb[2]), alpha};
  return fmt::format("{} {}%", colour_to_css(display), rounded_text(position * 100, 3));
}

std::optional<std::vector<std::string>> collect_radial_stop_css(const Json& stops) {
  std::vector<std::string> texts;
  for (const Json& stop : stops) {
    auto text = gradient_stop_css(stop, stop_position(stop));
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
  }
  return texts;
}

std::optional<std::vector<std::string>> collect_linear_stop_css(const Json& stops, double segment_px, double line_px) {
  std::vector<std::string> texts;
  const double ratio = segment_px / line_px;
  for (const Json& stop : stops) {
    auto text = gradient_stop_css(stop, stop_position(stop) * ratio + (1 - ratio) * 0.5);
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
  }
  return texts;
}

std::optional<std::string> gradient_to_css(const Json& gradient, double box_width, double box_height) {
  if (!gradient.is_object()) return std::nullopt;
  const auto start = number_pair(gradient, "start");
  const auto end = number_pair(gradient, "end");
  const auto stops = gradient.find("stops");
  if (!start || !end || stops == gradient.end() || !stops->is_array()) return std::nullopt;
  const auto [sx, sy] = *start;
  const auto [ex, ey] = *end;
  const double a = box_width;
  const double b = box_height;
  const auto mode = gradient.find("mode");
  if (mode != gradient.end() && mode->is_string() && mode->get_ref<const std::string&>() == "radial") {
    const double R = round_to_decimals(a * std::sqrt((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy)), 3);
    const auto texts = collect_radial_stop_css(*stops);
    if (!texts) return std::nullopt;
    return fmt::format("radial-gradient(ellipse {}px at {}% {}%, {})", plain_decimal_text(R), rounded_text(sx * 100, 3),
                       rounded_text(sy * 100, 3), fmt::join(*texts, ", "));
  }
  const double dx = (ex - sx) * a;
  const double dy = (ey - sy) * b;
  const double G = std::sqrt(dx * dx + dy * dy);
  if (!(G >= 1e-9)) return std::nullopt;
  if (std::fabs((sx * a + ex * a) * 0.5 - a * 0.5) > std::max(a, 1.0) * 1e-6 ||
      std::fabs((sy * b + ey * b) * 0.5 - 0.5 * b) > std::max(b, 1.0) * 1e-6) {
    return std::nullopt;
  }
  const double H = degrees_in_turn(std::atan2(dx, -dy) * 180 / std::numbers::pi);
  const double L =
      std::fabs(b * std::cos(H * std::numbers::pi / 180)) + std::fabs(a * std::sin(H * std::numbers::pi / 180));
  const auto texts = collect_linear_stop_css(*stops, G, L);
  if (!texts) return std::nullopt;
  return fmt::format("linear-gradient({}deg, {})", rounded_text(H, 4), fmt::join(*texts, ", "));
}

Json stroke_design_values(const ShapeDesignValues& values) {
  Json out = Json::object();
  const std::string& kind = values.kind;
  if (kind.empty()) return out;
  const double W = values.frame_width;
  if (kind == "rectangle" || kind == "path" || kind == "line") {
    const double short_side =
        std::isnan(values.box_height) || values.box_width < values.box_height ? values.box_width : values.box_height;
    out["borderRadius"] = round_to_decimals(std::min(1.0, std::max(0.0, values.corner_radius)) * short_side * 0.5, 6);
  }
  if (kind == "ngon") out["sides"] = values.count;
  if (kind == "star") {
    out["points"] = values.count;
    out["innerRadius"] = percent_of(values.inner_radius);
  }
  out["softEdge"] = round_to_decimals(values.soft_edge * W, 6);
  if (values.stroked) {
    out["strokeWidth"] = round_to_decimals(values.stroke_width * W, 6);
    out["strokeLinecap"] = values.cap;
    out["strokeLinejoin"] = values.corners == "sharp" ? std::string("miter") : values.corners;
    out["strokeAlign"] = values.align == "centered" ? std::string("center") : values.align;
    if (values.line == "dashed") {
      out["strokeDasharray"] = rounded_text(values.dash_length * W, 4) + " " + rounded_text(W * values.dash_gap, 4);
    } else {
      out["strokeDasharray"] = values.line == "dotted" ? "dotted" : "none";
    }
    if (values.line != "solid") {
      const std::string_view line = values.line == "dotted" ? "dotted" : "dashed";
      if (auto report = dash_effective(line, values.dash_length * W, W * values.dash_gap, values.outline_length)) {
        out["strokeDashEffective"] = std::move(*report);
      }
    }
  }
  if (values.trim) {
    const auto [start, end, offset] = *values.trim;
    out["trimStart"] = percent_of(start);
    out["trimEnd"] = percent_of(end);
    out["trimOffset"] = percent_of(offset);
    out["trimOrigin"] = std::string(trim_origin_text(kind));
  }
  if (auto fill = paint_css(values.fill_paint, values.fill_gradient, values)) out["fill"] = std::move(*fill);
  if (values.stroked) {
    if (auto stroke = paint_css(values.stroke_paint, values.stroke_gradient, values))
      out["stroke"] = std::move(*stroke);
  }
  return out;
}

}  // namespace lt::units
