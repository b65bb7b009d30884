#include "lt/app/design/design_units.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace lt::app {
namespace {

// The conversions the tables name, worked out from the frame size.
enum class Unit : std::uint8_t { pct, deg, pxw, px1920, pxblur, shadow_y, shadow_softness, levels, contrast };

struct UnitRow {
  std::string_view owner;  // cap or effect kind
  std::initializer_list<std::string_view> params;
  Unit unit;
};

const UnitRow kPaintRows[] = {
    {"trim", {"start", "end", "offset"}, Unit::pct},
    {"shape.fill", {"softEdge"}, Unit::pxw},
    {"shape.stroke", {"width", "dashGap", "dashLength"}, Unit::pxw},
    {"shape.geometry.star", {"innerRadius"}, Unit::pct},
};

constexpr std::array<std::string_view, 4> kGradientCaps{"text.fill", "text.outline", "shape.fill", "shape.stroke"};
constexpr std::array<std::string_view, 7> kGradientParams{"gradientStart",  "gradientEnd",    "gradientRadiusX",
                                                          "gradientRadiusY", "gradientSize",  "gradientAspect",
                                                          "gradientOffset"};

const UnitRow kEffectRows[] = {
    {"grain", {"size"}, Unit::px1920},
    {"grain", {"softness", "amount", "colour"}, Unit::pct},
    {"stroke", {"width"}, Unit::pxw},
    {"stroke", {"opacity"}, Unit::pct},
    {"shadow", {"x"}, Unit::pxw},
    {"shadow", {"y"}, Unit::shadow_y},
    {"shadow", {"blend", "opacity"}, Unit::pct},
    {"shadow", {"softness"}, Unit::shadow_softness},
    {"levels", {"inblack", "inwhite", "outblack", "outwhite"}, Unit::levels},
    {"huesat", {"hue"}, Unit::deg},
    {"huesat", {"saturation", "lightness"}, Unit::pct},
    {"colour", {"contrast"}, Unit::contrast},
    {"colour", {"gain"}, Unit::pct},
    {"sharpen", {"amount"}, Unit::pct},
    {"sharpen", {"radius"}, Unit::px1920},
    {"dirblur", {"angle"}, Unit::deg},
    {"dirblur", {"length"}, Unit::px1920},
    {"vignette", {"size", "amount", "softness", "roundness"}, Unit::pct},
    {"pixelate", {"size"}, Unit::px1920},
    {"zoomblur", {"x", "y", "amount"}, Unit::pct},
    {"displace", {"size", "amount"}, Unit::px1920},
    {"chromatic", {"x", "y", "red", "green", "blue", "falloff"}, Unit::pct},
    {"chromatic", {"angle"}, Unit::deg},
    {"chromatic", {"amount"}, Unit::px1920},
    {"blur", {"size", "sizeY"}, Unit::pxblur},
    {"blur", {"blend"}, Unit::pct},
    {"glow", {"size", "sizeY", "secondarySize"}, Unit::pxblur},
    {"glow",
     {"blend", "high", "low", "amount", "redScale", "greenScale", "blueScale", "alphaScale", "secondaryRed",
      "secondaryGreen", "secondaryBlue", "secondaryBlend", "secondaryAmount"},
     Unit::pct},
    {"tint", {"amount"}, Unit::pct},
    {"lens", {"x", "y", "strength"}, Unit::pct},
    {"lens", {"radius"}, Unit::px1920},
};

UnitConversion conversion(Unit unit, const units::ObjectDesignValues& values) {
  const double w = values.frame_size.x;
  const double h = values.frame_size.y;
  switch (unit) {
    case Unit::pct:
      return {"%", 100, 0, 0, 0};
    case Unit::deg:
      return {"°", 1, 0, 0, 0};
    case Unit::pxw:
      return {"px", w, 0, w, 0};
    case Unit::px1920:
      return {"px", w / 1920, 0, 0, 0};
    case Unit::pxblur:
      return {"px", w * 1.15 / 1920, 0, 0, 0};
    case Unit::shadow_y:
      return {"px", -h, 0, h, 0};
    case Unit::shadow_softness:
      return {"px", w * 0.433, 0, 0, 0};
    case Unit::levels:
      return {"", 255, 0, 0, 0};
    case Unit::contrast:
      return {"%", 100, 100, 0, 0};
  }
  return {};
}

template <std::size_t N>
std::optional<UnitConversion> look_up(const UnitRow (&rows)[N], const units::ObjectDesignValues& values,
                                      std::string_view owner, std::string_view param) {
  for (const UnitRow& row : rows) {
    if (row.owner != owner) continue;
    if (std::find(row.params.begin(), row.params.end(), param) != row.params.end()) {
      return conversion(row.unit, values);
    }
  }
  return std::nullopt;
}

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<UnitConversion> paint_param_unit(const units::ObjectDesignValues& values, std::string_view cap,
                                               std::string_view param) {
  if (auto found = look_up(kPaintRows, values, cap, param)) return found;
  if ((cap == "shape.geometry.rectangle" || cap == "shape.geometry.line") && param == "cornerRadius") {
    if (!values.has_box) return std::nullopt;
    const double width = values.box_size.x;
    const double height = std::isnan(values.box_size.y) ? width : values.box_size.y;
    const double m = std::min(width, height);
    if (!(m > 0)) return std::nullopt;
    return UnitConversion{"px", 0.5 * m, 0, m, 0};
  }
  if (among(kGradientCaps, cap) && among(kGradientParams, param)) return UnitConversion{"%", 100, 0, 0, 0};
  return std::nullopt;
}

std::optional<UnitConversion> effect_param_unit(const units::ObjectDesignValues& values, std::string_view kind,
                                                std::string_view param) {
  if (kind.size() < 4 || kind.size() > 9) return std::nullopt;
  return look_up(kEffectRows, values, kind, param);
}

}  // namespace lt::app
