#include "effects/fx_property_table.hpp"

#include <fmt/format.h>

#include <cmath>

#include "effects/fx_wire_writers.hpp"
#include "wires/expression_text.hpp"

namespace lt::ae {
namespace {

using namespace fx_writers;

std::string fmtn(double v) { return format_expr_number(v); }

enum class When { always, nonuniform, uniform, folded, unfolded };

struct TableRow {
  std::string_view kind;
  When when;
  FxWireRow row;
};

// One row per After Effects property a wire reaches, in the order the rows are run.
const std::vector<TableRow>& property_rows() {
  static const std::vector<TableRow> rows{
      {"blur", When::nonuniform, {"ADBE Gaussian Blur 2", "h", "ADBE Gaussian Blur 2-0001", {{"size", 0}}, blur_h}},
      {"blur", When::nonuniform, {"ADBE Gaussian Blur 2", "v", "ADBE Gaussian Blur 2-0001", {{"size", 0}}, blur_v}},
      {"blur", When::uniform, {"ADBE Gaussian Blur 2", "", "ADBE Gaussian Blur 2-0001", {{"size", 0}}, blur_u}},
      {"glow", When::always, {"ADBE Gaussian Blur 2", "", "ADBE Gaussian Blur 2-0001", {{"size", 10}}, glow_blur}},
      {"glow",
       When::always,
       {"ADBE Easy Levels2", "", "ADBE Easy Levels2-0004", {{"blend", 0.2}, {"amount", 0.8}}, glow_levels_white}},
      {"glow",
       When::always,
       {"ADBE Easy Levels2", "", "ADBE Easy Levels2-0007", {{"blend", 0.2}, {"amount", 0.8}}, glow_levels_gamma}},
      {"glow", When::always, {"CC Composite", "", "CC Composite-0001", {{"blend", 0.2}}, glow_composite}},
      {"glow", When::always, {"ADBE Glo2", "", "ADBE Glo2-0003", {{"size", 10}}, glow_radius}},
      {"glow", When::always, {"ADBE Glo2", "", "ADBE Glo2-0004", {{"blend", 0.2}, {"amount", 0.8}}, glow_intensity}},
      {"lens", When::always, {"ADBE Bulge", "", "ADBE Bulge-0001", {{"radius", 300}}, lens_radius}},
      {"lens", When::always, {"ADBE Bulge", "", "ADBE Bulge-0002", {{"radius", 300}}, lens_radius}},
      {"lens", When::always, {"ADBE Bulge", "", "ADBE Bulge-0003", {{"x", 0.5}, {"y", 0.5}}, centre_point}},
      {"lens", When::always, {"ADBE Bulge", "", "ADBE Bulge-0004", {{"strength", 0.5}}, lens_strength}},
      {"tint", When::always, {"ADBE Tint", "", "ADBE Tint-0003", {{"amount", 1}}, tint_amount}},
      {"grain",
       When::always,
       {"VISINF Grain Implant", "", "Intensity", {{"amount", 0.25}, {"size", 1.5}}, grain_intensity}},
      {"grain", When::always, {"VISINF Grain Implant", "", "Size", {{"size", 1.5}}, grain_size}},
      {"grain", When::always, {"VISINF Grain Implant", "", "Softness", {{"softness", 0.3}}, grain_softness}},
      {"grain", When::always, {"VISINF Grain Implant", "", "Saturation", {{"colour", 0.25}}, grain_saturation}},
      {"shadow",
       When::always,
       {"ADBE Drop Shadow", "", "ADBE Drop Shadow-0001", {{"red", 0}, {"green", 0}, {"blue", 0}}, shadow_colour}},
      {"shadow", When::always, {"ADBE Drop Shadow", "", "ADBE Drop Shadow-0002", {{"opacity", 0.5}}, shadow_opacity}},
      {"shadow",
       When::always,
       {"ADBE Drop Shadow", "", "ADBE Drop Shadow-0003", {{"x", 0.012}, {"y", -0.012}}, shadow_direction}},
      {"shadow",
       When::always,
       {"ADBE Drop Shadow", "", "ADBE Drop Shadow-0004", {{"x", 0.012}, {"y", -0.012}}, shadow_distance}},
      {"shadow",
       When::always,
       {"ADBE Drop Shadow", "", "ADBE Drop Shadow-0005", {{"softness", 0.01}}, shadow_softness}},
      {"huesat", When::always, {"ADBE HUE SATURATION", "", "ADBE HUE SATURATION-0004", {{"hue", 0}}, huesat_hue}},
      {"huesat",
       When::always,
       {"ADBE HUE SATURATION", "", "ADBE HUE SATURATION-0005", {{"saturation", 1}}, huesat_saturation}},
      {"huesat",
       When::always,
       {"ADBE HUE SATURATION", "", "ADBE HUE SATURATION-0006", {{"lightness", 0}}, huesat_lightness}},
      {"levels", When::always, {"ADBE Pro Levels2", "", "ADBE Pro Levels2-0004", {{"inblack", 0}}, levels_inblack}},
      {"levels", When::always, {"ADBE Pro Levels2", "", "ADBE Pro Levels2-0005", {{"inwhite", 1}}, levels_inwhite}},
      {"levels", When::always, {"ADBE Pro Levels2", "", "ADBE Pro Levels2-0006", {{"gamma", 1}}, levels_gamma}},
      {"levels", When::always, {"ADBE Pro Levels2", "", "ADBE Pro Levels2-0007", {{"outblack", 0}}, levels_outblack}},
      {"levels", When::always, {"ADBE Pro Levels2", "", "ADBE Pro Levels2-0008", {{"outwhite", 1}}, levels_outwhite}},
      {"colour", When::always, {"ADBE Exposure2", "", "ADBE Exposure2-0003", {{"gain", 1}}, exposure_gain}},
      {"dirblur", When::unfolded, {"ADBE Motion Blur", "", "ADBE Motion Blur-0001", {{"angle", 0}}, dirblur_angle}},
      {"dirblur", When::unfolded, {"ADBE Motion Blur", "", "ADBE Motion Blur-0002", {{"length", 40}}, dirblur_length}},
      {"dirblur",
       When::folded,
       {"ADBE Motion Blur", "", "ADBE Motion Blur-0001", {{"angle", 0}, {"length", 40}}, dirblur_folded_angle}},
      {"dirblur",
       When::folded,
       {"ADBE Motion Blur", "", "ADBE Motion Blur-0002", {{"angle", 0}, {"length", 40}}, dirblur_folded_length}},
      {"sharpen", When::always, {"ADBE Unsharp Mask2", "", "ADBE Unsharp Mask2-0001", {{"amount", 1}}, sharpen_amount}},
      {"sharpen",
       When::always,
       {"ADBE Unsharp Mask2", "", "ADBE Unsharp Mask2-0002", {{"radius", 1.5}}, sharpen_radius}},
      {"pixelate", When::always, {"ADBE Mosaic", "", "ADBE Mosaic-0001", {{"size", 16}, {"hblocks", 0}}, mosaic_h}},
      {"pixelate", When::always, {"ADBE Mosaic", "", "ADBE Mosaic-0002", {{"size", 16}, {"vblocks", 0}}, mosaic_v}},
      {"zoomblur", When::always, {"ADBE Radial Blur", "", "ADBE Radial Blur-0001", {{"amount", 0.2}}, zoom_amount}},
      {"zoomblur",
       When::always,
       {"ADBE Radial Blur", "", "ADBE Radial Blur-0002", {{"x", 0.5}, {"y", 0.5}}, centre_point}},
      {"displace",
       When::always,
       {"ADBE Displacement Map", "", "ADBE Displacement Map-0003", {{"amount", 20}}, displace_map}},
      {"displace",
       When::always,
       {"ADBE Displacement Map", "", "ADBE Displacement Map-0005", {{"amount", 20}}, displace_map}},
      {"displace",
       When::always,
       {"ADBE Turbulent Displace", "", "ADBE Turbulent Displace-0002", {{"amount", 20}}, displace_turbulent}},
      {"posterize", When::always, {"ADBE Posterize", "", "ADBE Posterize-0001", {{"levels", 6}}, posterize_levels}},
  };
  return rows;
}

bool applies(When when, const FxNodeContext& ctx) {
  switch (when) {
    case When::always:
      return true;
    case When::nonuniform:
      return ctx.nonuniform;
    case When::uniform:
      return !ctx.nonuniform;
    case When::folded:
      return ctx.folded;
    case When::unfolded:
      return !ctx.folded;
  }
  return false;
}

struct KnownParams {
  std::string_view kind;
  std::vector<std::string_view> params;
};

const std::vector<KnownParams>& known_params() {
  static const std::vector<KnownParams> table{
      {"blur", {"size"}},
      {"glow", {"size", "blend", "amount"}},
      {"lens", {"x", "y", "radius", "strength"}},
      {"tint", {"amount"}},
      {"grain", {"size", "softness", "amount", "colour"}},
      {"shadow", {"x", "y", "red", "green", "blue", "opacity", "softness"}},
      {"huesat", {"hue", "saturation", "lightness"}},
      {"levels", {"inblack", "inwhite", "gamma", "outblack", "outwhite"}},
      {"colour", {"gain"}},
      {"dirblur", {"angle", "length"}},
      {"sharpen", {"amount", "radius"}},
      {"pixelate", {"size", "hblocks", "vblocks"}},
      {"zoomblur", {"x", "y", "amount"}},
      {"displace", {"amount"}},
      {"posterize", {"levels"}},
  };
  return table;
}

struct SharedProperty {
  std::string_view kind;
  std::string_view param;
  std::vector<std::string_view> others;
};

const std::vector<SharedProperty>& shared_properties() {
  static const std::vector<SharedProperty> table{
      {"glow", "blend", {"amount"}},
      {"glow", "amount", {"blend"}},
      {"lens", "x", {"y"}},
      {"lens", "y", {"x"}},
      {"grain", "size", {"amount"}},
      {"grain", "amount", {"size"}},
      {"shadow", "x", {"y"}},
      {"shadow", "y", {"x"}},
      {"shadow", "red", {"green", "blue"}},
      {"shadow", "green", {"red", "blue"}},
      {"shadow", "blue", {"red", "green"}},
      {"zoomblur", "x", {"y"}},
      {"zoomblur", "y", {"x"}},
  };
  return table;
}

std::string piece(const FxNodeContext& ctx, std::string_view read) {
  if (!ctx.folded) return "1";
  return fmt::format("({} / {})", read, fmtn(ctx.fold_scale * 100));
}

}  // namespace

std::string write_scale_compensation_x(const FxNodeContext& ctx) { return piece(ctx, "thisLayer.transform.scale[0]"); }
std::string write_scale_compensation_y(const FxNodeContext& ctx) { return piece(ctx, "thisLayer.transform.scale[1]"); }
std::string write_scale_compensation_uniform(const FxNodeContext& ctx) {
  return piece(ctx, "Math.sqrt(Math.abs(thisLayer.transform.scale[0] * thisLayer.transform.scale[1]))");
}

std::vector<FxWireRow> find_fx_param_property(std::string_view kind, const FxNodeContext& ctx) {
  std::vector<FxWireRow> out;
  for (const TableRow& row : property_rows()) {
    if (row.kind == kind && applies(row.when, ctx)) out.push_back(row.row);
  }
  return out;
}

std::string write_amount_wire(const WiredParams& wired, const Json& params) {
  const FxNodeContext ctx{params.is_object() ? params : Json::object()};
  std::string clamp = "Math.min(Math.max({a}, 0), 0.995)";
  const std::string a = param_value(ctx, wired, "amount", 0.8);
  for (auto at = clamp.find("{a}"); at != std::string::npos; at = clamp.find("{a}", at + a.size()))
    clamp.replace(at, 3, a);
  return fmt::format("(1 / (1 - {}))", clamp);
}

std::optional<std::string> write_fx_wire_expression(const FxWireRow& row, const FxNodeContext& ctx,
                                                    const WiredParams& wired) {
  NonFiniteGuard guard;
  std::string body = row.writer(ctx, wired);
  if (guard.tripped()) return std::nullopt;
  return fmt::format("var r = value; try {{ {} }} catch (e) {{ }} r", body);
}

bool has_baked_displace_map(const FxNodeContext& ctx) {
  const Json* png = json_at_pointer(ctx.params, "/map/png");
  return png != nullptr && png->is_string();
}

std::string format_refused_expression_note(std::string_view kind, std::string_view param) {
  return fmt::format(
      "After Effects refuses an expression on the {} effect's {} property (measured, After Effects 26.5)", kind, param);
}

bool is_ae_fx_param_known(std::string_view kind, std::string_view param) {
  for (const KnownParams& row : known_params()) {
    if (row.kind != kind) continue;
    for (const auto p : row.params) {
      if (p == param) return true;
    }
  }
  return false;
}

bool is_ae_fx_param_wireable(std::string_view kind, std::string_view param) {
  if (kind == "shadow" && (param == "red" || param == "green" || param == "blue")) return false;
  return is_ae_fx_param_known(kind, param);
}

bool takes_ae_expression(std::string_view kind, std::string_view param) {
  return !(kind == "huesat" && param == "saturation");
}

std::vector<std::string_view> params_sharing_ae_property(std::string_view kind, std::string_view param) {
  for (const SharedProperty& row : shared_properties()) {
    if (row.kind == kind && row.param == param) return row.others;
  }
  return {};
}

}  // namespace lt::ae
