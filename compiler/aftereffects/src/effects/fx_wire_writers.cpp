// The writers of the effect property table: one body per formula, shared by rows alike.
#include "effects/fx_wire_writers.hpp"

#include <fmt/format.h>

#include "effects/fx_property_table.hpp"
#include "wires/expression_text.hpp"

namespace lt::ae::fx_writers {
namespace {

std::string fmtn(double v) { return format_expr_number(v); }

}  // namespace

std::string param_value(const FxNodeContext& ctx, const WiredParams& wired, std::string_view name, double fallback) {
  if (const auto it = wired.find(name); it != wired.end()) return it->second;
  if (ctx.params.is_object()) {
    const auto it = ctx.params.find(name);
    if (it != ctx.params.end() && it->is_number()) return fmtn(it->get<double>());
  }
  return fmtn(fallback);
}

namespace {

std::string v(const FxNodeContext& c, const WiredParams& w, std::string_view n, double d) {
  return param_value(c, w, n, d);
}
double width(const FxNodeContext& c) { return c.frame_width; }

std::string blur_body(const FxNodeContext& c, const WiredParams& w, double fallback, const std::string& piece) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "size", fallback), fmtn(width(c) * 1.15 / 1920 * 3.55), piece);
}

}  // namespace

std::string blur_h(const FxNodeContext& c, const WiredParams& w) {
  return blur_body(c, w, 0, write_scale_compensation_x(c));
}
std::string blur_v(const FxNodeContext& c, const WiredParams& w) {
  return blur_body(c, w, 0, write_scale_compensation_y(c));
}
std::string blur_u(const FxNodeContext& c, const WiredParams& w) {
  return blur_body(c, w, 0, write_scale_compensation_uniform(c));
}
std::string glow_blur(const FxNodeContext& c, const WiredParams& w) {
  return blur_body(c, w, 10, write_scale_compensation_uniform(c));
}
std::string glow_levels_white(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = Math.min(1, 1 / Math.max({} * {}, 0.000001));", v(c, w, "blend", 0.2),
                     write_amount_wire(w, c.params));
}
std::string glow_levels_gamma(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = Math.min(1, {} * {});", v(c, w, "blend", 0.2), write_amount_wire(w, c.params));
}
std::string glow_composite(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = (1 - {}) * 100;", v(c, w, "blend", 0.2));
}
std::string glow_radius(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {} * {});", v(c, w, "size", 10), fmtn(width(c) * 1.15 / 1920),
                     write_scale_compensation_uniform(c), fmtn(2.58));
}
std::string glow_intensity(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * {};", v(c, w, "blend", 0.2), write_amount_wire(w, c.params));
}
std::string lens_radius(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "radius", 300), fmtn(width(c) / 1920),
                     write_scale_compensation_uniform(c));
}
std::string centre_point(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = [{} * {}, (1 - {}) * {}];", v(c, w, "x", 0.5), fmtn(c.frame_width), v(c, w, "y", 0.5),
                     fmtn(c.frame_height));
}

std::string scaled(const FxNodeContext& c, const WiredParams& w, std::string_view name, double fallback,
                   double factor) {
  return fmt::format("r = {} * {};", v(c, w, name, fallback), fmtn(factor));
}

std::string lens_strength(const FxNodeContext& c, const WiredParams& w) {
  return scaled(c, w, "strength", 0.5, 1 / 0.425);
}
std::string tint_amount(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "amount", 1, 100); }
std::string grain_intensity(const FxNodeContext& c, const WiredParams& w) {
  const std::string g =
      fmt::format("({} * Math.pow(Math.max({}, 0.1) / 1.5, -{}))", fmtn(13), v(c, w, "size", 1.5), fmtn(0.29));
  return fmt::format("r = {} * {};", v(c, w, "amount", 0.25), g);
}
std::string grain_size(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "size", 1.5), fmtn(width(c) / 1920 * 0.41),
                     write_scale_compensation_uniform(c));
}
std::string grain_softness(const FxNodeContext& c, const WiredParams& w) {
  return scaled(c, w, "softness", 0.3, 10.0 / 3.0);
}
std::string grain_saturation(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "colour", 0.25, 2.5); }
std::string shadow_colour(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format(
      "var rec = function (l) {{ l = Math.min(1, Math.max(0, l)); return l < 0.018 ? 4.5 * l : 1.099 * Math.pow(l, "
      "0.45) - "
      "0.099; }}; r = [rec({}), rec({}), rec({}), value[3]];",
      v(c, w, "red", 0), v(c, w, "green", 0), v(c, w, "blue", 0));
}
std::string shadow_opacity(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * 255;", v(c, w, "opacity", 0.5));
}

namespace {
std::string shadow_offset(const FxNodeContext& c, const WiredParams& w, std::string_view tail) {
  return fmt::format("var DX = {} * {} * {}; var DY = -({}) * {} * {}; {}", v(c, w, "x", 0.012), fmtn(c.frame_width),
                     write_scale_compensation_x(c), v(c, w, "y", -0.012), fmtn(c.frame_height),
                     write_scale_compensation_y(c), tail);
}
}  // namespace

std::string shadow_direction(const FxNodeContext& c, const WiredParams& w) {
  return shadow_offset(c, w, "r = Math.atan2(DX, -DY) * 180 / Math.PI;");
}
std::string shadow_distance(const FxNodeContext& c, const WiredParams& w) {
  return shadow_offset(c, w, "r = Math.sqrt(DX * DX + DY * DY);");
}
std::string shadow_softness(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "softness", 0.01), fmtn(width(c) * 0.44 * 4.9),
                     write_scale_compensation_uniform(c));
}
std::string huesat_hue(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "hue", 0, 1); }
std::string huesat_saturation(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("var F = {}; r = F <= 1 ? (F - 1) * {} : {} * (1 - 1 / F);", v(c, w, "saturation", 1), fmtn(100),
                     fmtn(100));
}
std::string huesat_lightness(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "lightness", 0, 100); }
std::string levels_inblack(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "inblack", 0, 1); }
std::string levels_inwhite(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "inwhite", 1, 1); }
std::string levels_gamma(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {};", v(c, w, "gamma", 1));
}
std::string levels_outblack(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "outblack", 0, 1); }
std::string levels_outwhite(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "outwhite", 1, 1); }
std::string exposure_gain(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = Math.log(Math.max({}, 0.000001)) / Math.LN2;", v(c, w, "gain", 1));
}
std::string dirblur_folded_angle(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format(
      "var A = {} * Math.PI / 180; var VX = Math.cos(A) * {}; var VY = Math.sin(A) * {}; r = Math.atan2(VY, VX) * 180 "
      "/ "
      "Math.PI * {} + {} - {};",
      v(c, w, "angle", 0), write_scale_compensation_x(c), write_scale_compensation_y(c), fmtn(-1), fmtn(90),
      fmtn(c.object_angle));
}
std::string dirblur_folded_length(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format(
      "var A = {} * Math.PI / 180; var VX = Math.cos(A) * {}; var VY = Math.sin(A) * {}; r = {} * Math.sqrt(VX * VX + "
      "VY * "
      "VY) * {};",
      v(c, w, "angle", 0), write_scale_compensation_x(c), write_scale_compensation_y(c), v(c, w, "length", 40),
      fmtn(width(c) / 1920 * 0.76));
}
std::string dirblur_angle(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * {} + {};", v(c, w, "angle", 0), fmtn(-1), fmtn(90 - c.object_angle));
}
std::string dirblur_length(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * 1);", v(c, w, "length", 40), fmtn(width(c) / 1920 * 0.76));
}
std::string sharpen_amount(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "amount", 1, 80); }
std::string sharpen_radius(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "radius", 1.5), fmtn(width(c) / 1920 * 1.7),
                     write_scale_compensation_uniform(c));
}
std::string mosaic_h(const FxNodeContext& c, const WiredParams& w) {
  const auto it = w.find("hblocks");
  const std::string b =
      it != w.end() ? it->second : fmt::format("1920 / Math.min(Math.max({}, 1), 200)", v(c, w, "size", 16));
  return fmt::format("r = Math.max(1, Math.round(({}) / {}));", b, write_scale_compensation_x(c));
}
std::string mosaic_v(const FxNodeContext& c, const WiredParams& w) {
  const auto it = w.find("vblocks");
  const std::string b = it != w.end() ? it->second
                                      : fmt::format("1920 * {} / ({} * Math.min(Math.max({}, 1), 200))",
                                                    fmtn(c.frame_height), fmtn(c.frame_width), v(c, w, "size", 16));
  return fmt::format("r = Math.max(1, Math.round(({}) / {}));", b, write_scale_compensation_y(c));
}
std::string zoom_amount(const FxNodeContext& c, const WiredParams& w) { return scaled(c, w, "amount", 0.2, 225); }
std::string displace_map(const FxNodeContext& c, const WiredParams& w) {
  return scaled(c, w, "amount", 20, width(c) / 1920);
}
std::string displace_turbulent(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = {} * ({} * {});", v(c, w, "amount", 20), fmtn(width(c) * 1.65 / 1920),
                     write_scale_compensation_uniform(c));
}
std::string posterize_levels(const FxNodeContext& c, const WiredParams& w) {
  return fmt::format("r = Math.min(32, Math.max(2, Math.round({})));", v(c, w, "levels", 6));
}

}  // namespace lt::ae::fx_writers
