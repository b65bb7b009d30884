// Reading an effect property back as the editor's param value, for wires driven by an effect.
#include <fmt/format.h>

#include <algorithm>

#include "effects/fx_property_table.hpp"
#include "wires/expression_text.hpp"

namespace lt::ae {
namespace {

std::string fmtn(double v) { return format_expr_number(v); }

}  // namespace

std::optional<std::string> write_fx_param_reader(std::string_view kind, std::string_view param,
                                                 const FxNodeContext& ctx, const PropertyRefWriter& ref) {
  const double w = ctx.frame_width, h = ctx.frame_height;
  const std::string cx = write_scale_compensation_x(ctx), cy = write_scale_compensation_y(ctx),
                    cu = write_scale_compensation_uniform(ctx);
  const auto p = [&](std::string_view effect, std::string_view property) { return ref(effect, "", property); };
  const auto over = [&](std::string_view effect, std::string_view property, double by) {
    return fmt::format("({} / {})", p(effect, property), fmtn(by));
  };
  const auto over_scaled = [&](std::string read, double by, const std::string& comp) {
    return fmt::format("({} / ({} * {}))", read, fmtn(by), comp);
  };
  const auto is = [&](std::string_view k, std::string_view q) { return kind == k && param == q; };

  if (is("blur", "size") && ctx.nonuniform)
    return over_scaled(ref("ADBE Gaussian Blur 2", "h", "ADBE Gaussian Blur 2-0001"), w * 1.15 / 1920 * 3.55, cx);
  if (is("blur", "size") || is("glow", "size"))
    return over_scaled(p("ADBE Gaussian Blur 2", "ADBE Gaussian Blur 2-0001"), w * 1.15 / 1920 * 3.55, cu);
  if (is("glow", "blend")) return fmt::format("(1 - {} / 100)", p("CC Composite", "CC Composite-0001"));
  if (is("glow", "amount")) {
    const std::string composite = p("CC Composite", "CC Composite-0001");
    const std::string gamma = p("ADBE Easy Levels2", "ADBE Easy Levels2-0007");
    const std::string white = p("ADBE Easy Levels2", "ADBE Easy Levels2-0004");
    return fmt::format("(1 - (1 - {} / 100) / ({} / {}))", composite, gamma, white);
  }
  if (is("lens", "x")) return fmt::format("({}[0] / {})", p("ADBE Bulge", "ADBE Bulge-0003"), fmtn(w));
  if (is("lens", "y")) return fmt::format("(1 - {}[1] / {})", p("ADBE Bulge", "ADBE Bulge-0003"), fmtn(h));
  if (is("lens", "radius")) return over_scaled(p("ADBE Bulge", "ADBE Bulge-0001"), w / 1920, cu);
  if (is("lens", "strength")) return over("ADBE Bulge", "ADBE Bulge-0004", 2.3529411764705883);
  if (is("tint", "amount")) return over("ADBE Tint", "ADBE Tint-0003", 100);
  if (is("grain", "size")) return over_scaled(p("VISINF Grain Implant", "Size"), w / 1920 * 0.41, cu);
  if (is("grain", "amount")) {
    const auto size = ctx.params.is_object() && ctx.params.contains("size") && ctx.params["size"].is_number()
                          ? std::max(ctx.params["size"].get<double>(), 0.1)
                          : 1.5;
    return fmt::format("({} / ({} * Math.pow({} / 1.5, -{})))", p("VISINF Grain Implant", "Intensity"), fmtn(13),
                       fmtn(size), fmtn(0.29));
  }
  if (is("grain", "colour")) return over("VISINF Grain Implant", "Saturation", 2.5);
  if (is("grain", "softness")) return over("VISINF Grain Implant", "Softness", 3.3333333333333335);
  if (is("shadow", "x") || is("shadow", "y")) {
    const std::string distance = p("ADBE Drop Shadow", "ADBE Drop Shadow-0004");
    const std::string direction = p("ADBE Drop Shadow", "ADBE Drop Shadow-0003");
    return fmt::format("({} * Math.{}({} * Math.PI / 180) / ({} * {}))", distance, param == "x" ? "sin" : "cos",
                       direction, fmtn(param == "x" ? w : h), param == "x" ? cx : cy);
  }
  if (is("shadow", "softness")) return over_scaled(p("ADBE Drop Shadow", "ADBE Drop Shadow-0005"), w * 0.44 * 4.9, cu);
  if (is("shadow", "opacity")) return fmt::format("({} / 255)", p("ADBE Drop Shadow", "ADBE Drop Shadow-0002"));
  if (is("huesat", "hue")) return over("ADBE HUE SATURATION", "ADBE HUE SATURATION-0004", 1);
  if (is("huesat", "lightness")) return over("ADBE HUE SATURATION", "ADBE HUE SATURATION-0006", 100);
  if (is("huesat", "saturation"))
    return fmt::format("((function (S) {{ return S <= 0 ? 1 + S / {} : 1 / (1 - S / {}); }})({}))", fmtn(100),
                       fmtn(100), p("ADBE HUE SATURATION", "ADBE HUE SATURATION-0005"));
  if (is("levels", "gamma")) return p("ADBE Pro Levels2", "ADBE Pro Levels2-0006");
  static constexpr std::pair<std::string_view, std::string_view> levels[] = {{"inblack", "ADBE Pro Levels2-0004"},
                                                                             {"inwhite", "ADBE Pro Levels2-0005"},
                                                                             {"outblack", "ADBE Pro Levels2-0007"},
                                                                             {"outwhite", "ADBE Pro Levels2-0008"}};
  for (const auto& [name, property] : levels) {
    if (is("levels", name)) return over("ADBE Pro Levels2", property, 1);
  }
  if (is("colour", "gain")) return fmt::format("Math.pow(2, {})", p("ADBE Exposure2", "ADBE Exposure2-0003"));
  if (is("dirblur", "angle") && !ctx.folded)
    return fmt::format("(({} - {}) / {})", p("ADBE Motion Blur", "ADBE Motion Blur-0001"), fmtn(90 - ctx.object_angle),
                       fmtn(-1));
  if (is("dirblur", "length") && !ctx.folded)
    return fmt::format("({} / ({} * 1))", p("ADBE Motion Blur", "ADBE Motion Blur-0002"), fmtn(w / 1920 * 0.76));
  if (is("sharpen", "amount")) return over("ADBE Unsharp Mask2", "ADBE Unsharp Mask2-0001", 80);
  if (is("sharpen", "radius"))
    return over_scaled(p("ADBE Unsharp Mask2", "ADBE Unsharp Mask2-0002"), w / 1920 * 1.7, cu);
  if (is("pixelate", "size")) return fmt::format("(1920 / ({} * {}))", p("ADBE Mosaic", "ADBE Mosaic-0001"), cx);
  if (is("pixelate", "hblocks")) return fmt::format("({} * {})", p("ADBE Mosaic", "ADBE Mosaic-0001"), cx);
  if (is("pixelate", "vblocks")) return fmt::format("({} * {})", p("ADBE Mosaic", "ADBE Mosaic-0002"), cy);
  if (is("zoomblur", "x")) return fmt::format("({}[0] / {})", p("ADBE Radial Blur", "ADBE Radial Blur-0002"), fmtn(w));
  if (is("zoomblur", "y"))
    return fmt::format("(1 - {}[1] / {})", p("ADBE Radial Blur", "ADBE Radial Blur-0002"), fmtn(h));
  if (is("zoomblur", "amount")) return over("ADBE Radial Blur", "ADBE Radial Blur-0001", 225);
  if (is("displace", "amount")) {
    if (has_baked_displace_map(ctx)) return over("ADBE Displacement Map", "ADBE Displacement Map-0003", w / 1920);
    return over_scaled(p("ADBE Turbulent Displace", "ADBE Turbulent Displace-0002"), w * 1.65 / 1920, cu);
  }
  if (is("posterize", "levels")) return p("ADBE Posterize", "ADBE Posterize-0001");
  return std::nullopt;
}

}  // namespace lt::ae
