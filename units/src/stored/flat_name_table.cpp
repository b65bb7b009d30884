#include "lt/units/stored/flat_names.hpp"

#include <array>

namespace lt::units {
namespace {

using K = ConversionKind;

// Grouped by entry cap; no (cap, param) and no (cap, flat key) pair occurs twice.
constexpr std::array<FlatNameRow, 189> kRows{{
    {"transform.placement", "position", "center", K::Point},
    {"transform.placement", "rotation", "rotate", K::Angle},
    {"transform.placement", "opacity", "opacity", K::Copy},
    {"transform.placement", "scale", "scale", K::Copy},
    {"transform.placement", "scaleUniform", "scaleUniform", K::Copy},
    {"transform.placement", "scaleX", "scaleX", K::Copy},
    {"transform.placement", "scaleY", "scaleY", K::Copy},
    {"transform.placement", "anchor", "transformOrigin", K::Origin},
    {"transform.placement", "angle", "angle", K::Angle},
    {"transform.compositing", "blend", "mixBlendMode", K::Copy},
    {"transform.compositing", "combine", "combine", K::Copy},
    {"shape.geometry.", "width", "width", K::Length},
    {"shape.geometry.", "height", "height", K::Length},
    {"shape.geometry.", "sides", "sides", K::Copy},
    {"shape.geometry.", "innerRadius", "innerRadius", K::Copy},
    {"shape.geometry.", "angle", "rotate", K::Angle},
    {"shape.geometry.", "cornerRadius", "borderRadius", K::CornerRadius},
    {"shape.geometry.", "points", "points", K::Copy},
    {"shape.fill", "color", "fill", K::Colour},
    {"shape.fill", "opacity", "opacity", K::Copy},
    {"shape.fill", "paint", "paint", K::Copy},
    {"shape.fill", "softEdge", "softEdge", K::Length},
    {"shape.fill", "gradient", "gradient", K::Gradient},
    {"shape.stroke", "color", "stroke", K::Colour},
    {"shape.stroke", "width", "strokeWidth", K::Length},
    {"shape.stroke", "opacity", "opacity", K::Copy},
    {"shape.stroke", "paint", "paint", K::Copy},
    {"shape.stroke", "cap", "lineCap", K::Copy},
    {"shape.stroke", "corners", "lineJoin", K::Copy},
    {"shape.stroke", "line", "lineStyle", K::Copy},
    {"shape.stroke", "align", "strokeAlign", K::Copy},
    {"shape.stroke", "gradient", "gradient", K::Gradient},
    {"shape.stroke", "dashLength", "dashLength", K::Length},
    {"shape.stroke", "dashGap", "dashGap", K::Length},
    {"shape.stroke", "softEdge", "softEdge", K::Length},
    {"text.content", "content", "text", K::Copy},
    {"text.font", "family", "fontFamily", K::Copy},
    {"text.font", "style", "fontFace", K::Copy},
    {"text.font", "size", "fontSize", K::FontSize},
    {"text.font", "tracking", "letterSpacing", K::Tracking},
    {"text.font", "lineSpacing", "lineHeight", K::LineSpacing},
    {"text.font", "wordSpacing", "wordSpacing", K::Copy},
    {"text.layout", "width", "width", K::Length},
    {"text.layout", "height", "height", K::Length},
    {"text.layout", "align", "textAlign", K::Copy},
    {"text.layout", "vAlign", "verticalAlign", K::Copy},
    {"text.layout", "mode", "mode", K::Copy},
    {"text.layout", "clip", "clip", K::Copy},
    {"text.layout", "anchor", "transformOrigin", K::Origin},
    {"text.fill", "color", "fill", K::Colour},
    {"text.fill", "opacity", "opacity", K::Copy},
    {"text.fill", "paint", "paint", K::Copy},
    {"text.fill", "gradient", "gradient", K::Gradient},
    {"text.fill", "blur", "blur", K::TextBlurSize},
    {"text.fill", "glow", "glow", K::TextBlurSize},
    {"text.outline", "color", "stroke", K::Colour},
    {"text.outline", "opacity", "opacity", K::Copy},
    {"text.outline", "paint", "paint", K::Copy},
    {"text.outline", "gradient", "gradient", K::Gradient},
    {"text.outline", "thickness", "strokeWidth", K::Length},
    {"text.outline", "corners", "lineJoin", K::Copy},
    {"text.outline", "line", "lineStyle", K::Copy},
    {"text.outline", "align", "strokeAlign", K::Copy},
    {"text.outline", "blur", "blur", K::TextBlurSize},
    {"text.outline", "glow", "glow", K::TextBlurSize},
    {"text.decoration", "underline", "underline", K::Copy},
    {"text.decoration", "strikeout", "strikeout", K::Copy},
    {"shape.geometry", "width", "width", K::Length},
    {"shape.geometry", "height", "height", K::Length},
    {"shape.geometry", "sides", "sides", K::Copy},
    {"shape.geometry", "points", "points", K::Copy},
    {"blur", "size", "blur", K::BlurSize},
    {"blur", "sizeY", "blurY", K::BlurSize},
    {"blur", "lock", "lock", K::Copy},
    {"blur", "filter", "filter", K::Copy},
    {"blur", "red", "red", K::Copy},
    {"blur", "green", "green", K::Copy},
    {"blur", "blue", "blue", K::Copy},
    {"blur", "alpha", "alpha", K::Copy},
    {"blur", "clipping", "clipping", K::Copy},
    {"blur", "blend", "mix", K::Copy},
    {"glow", "size", "glow", K::BlurSize},
    {"glow", "sizeY", "glowY", K::BlurSize},
    {"glow", "amount", "strength", K::Copy},
    {"glow", "blend", "mix", K::Copy},
    {"glow", "lock", "lock", K::Copy},
    {"glow", "filter", "filter", K::Copy},
    {"glow", "mode", "mode", K::Copy},
    {"glow", "low", "low", K::Copy},
    {"glow", "high", "high", K::Copy},
    {"glow", "colorScale", "colorScale", K::Copy},
    {"glow", "redScale", "redScale", K::Copy},
    {"glow", "greenScale", "greenScale", K::Copy},
    {"glow", "blueScale", "blueScale", K::Copy},
    {"glow", "alphaScale", "alphaScale", K::Copy},
    {"glow", "clipping", "clipping", K::Copy},
    {"glow", "secondary", "secondary", K::Copy},
    {"glow", "secondaryAmount", "secondaryStrength", K::Copy},
    {"glow", "secondarySize", "secondaryGlow", K::BlurSize},
    {"glow", "secondaryRed", "secondaryRed", K::Copy},
    {"glow", "secondaryGreen", "secondaryGreen", K::Copy},
    {"glow", "secondaryBlue", "secondaryBlue", K::Copy},
    {"glow", "secondaryBlend", "secondaryMix", K::Copy},
    {"shadow", "x", "offsetX", K::Length},
    {"shadow", "y", "offsetY", K::OffsetY},
    {"shadow", "softness", "blur", K::ShadowSoftness},
    {"shadow", "opacity", "opacity", K::Copy},
    {"shadow", "red", "red", K::Copy},
    {"shadow", "green", "green", K::Copy},
    {"shadow", "blue", "blue", K::Copy},
    {"shadow", "output", "output", K::Copy},
    {"shadow", "lightX", "lightX", K::Copy},
    {"shadow", "lightY", "lightY", K::Copy},
    {"shadow", "lightDistance", "lightDistance", K::Copy},
    {"shadow", "blend", "mix", K::Copy},
    {"motionblur", "shutter", "shutter", K::Copy},
    {"motionblur", "samples", "samples", K::Copy},
    {"grain", "amount", "amount", K::Copy},
    {"grain", "size", "size", K::Copy},
    {"grain", "softness", "softness", K::Copy},
    {"grain", "colour", "colour", K::Copy},
    {"grain", "animated", "animated", K::Copy},
    {"grain", "seed", "seed", K::Copy},
    {"dirblur", "length", "length", K::Copy},
    {"dirblur", "angle", "angle", K::Copy},
    {"pixelate", "size", "size", K::Copy},
    {"vignette", "amount", "amount", K::Copy},
    {"vignette", "size", "size", K::Copy},
    {"vignette", "softness", "softness", K::Copy},
    {"vignette", "roundness", "roundness", K::Copy},
    {"huesat", "hue", "hue", K::Copy},
    {"huesat", "saturation", "saturation", K::Copy},
    {"huesat", "lightness", "lightness", K::Copy},
    {"tint", "dark", "dark", K::Colour},
    {"tint", "light", "light", K::Colour},
    {"tint", "amount", "amount", K::Copy},
    {"zoomblur", "amount", "amount", K::Copy},
    {"zoomblur", "x", "x", K::Copy},
    {"zoomblur", "y", "y", K::Copy},
    {"sharpen", "amount", "amount", K::Copy},
    {"sharpen", "radius", "radius", K::Copy},
    {"levels", "inblack", "inblack", K::Copy},
    {"levels", "inwhite", "inwhite", K::Copy},
    {"levels", "gamma", "gamma", K::Copy},
    {"levels", "outblack", "outblack", K::Copy},
    {"levels", "outwhite", "outwhite", K::Copy},
    {"posterize", "levels", "levels", K::Copy},
    {"displace", "amount", "amount", K::Copy},
    {"displace", "size", "size", K::Copy},
    {"displace", "evolution", "evolution", K::Copy},
    {"displace", "seed", "seed", K::Copy},
    {"chromatic", "amount", "amount", K::Copy},
    {"chromatic", "x", "x", K::Copy},
    {"chromatic", "y", "y", K::Copy},
    {"chromatic", "red", "red", K::Copy},
    {"chromatic", "green", "green", K::Copy},
    {"chromatic", "blue", "blue", K::Copy},
    {"chromatic", "falloff", "falloff", K::Copy},
    {"chromatic", "invert", "invert", K::Copy},
    {"chromatic", "mode", "mode", K::Copy},
    {"chromatic", "angle", "angle", K::Copy},
    {"lens", "strength", "strength", K::Copy},
    {"lens", "radius", "radius", K::Copy},
    {"lens", "x", "x", K::Copy},
    {"lens", "y", "y", K::Copy},
    {"colour", "gain", "brightness", K::Copy},
    {"colour", "contrast", "contrast", K::Copy},
    {"trim", "start", "trimStart", K::Percent},
    {"trim", "end", "trimEnd", K::Percent},
    {"trim", "offset", "trimOffset", K::Percent},
    {"text.relative", "level", "level", K::Copy},
    {"text.relative", "position", "translate", K::Translate},
    {"text.relative", "rotation", "rotate", K::Angle},
    {"text.relative", "scale", "scale", K::Copy},
    {"text.relative", "anchor", "transformOrigin", K::Origin},
    {"text.relative", "opacity", "opacity", K::Copy},
    {"mask", "tracks", "tracks", K::Copy},
    {"mask", "invert", "invert", K::Copy},
    {"mask", "span", "span", K::Copy},
    {"mask", "maskedBy", "maskedBy", K::Copy},
    {"parent", "of", "of", K::Copy},
    {"parent", "children", "children", K::Copy},
    {"media.trim", "sourceIn", "sourceIn", K::Copy},
    {"media.audio", "gain", "gain", K::Copy},
    {"text.typography", "readingDirection", "readingDirection", K::Copy},
    {"text.typography", "ligatures", "ligatures", K::Copy},
    {"text.typography", "kerning", "kerning", K::Copy},
    {"text.typography", "fontFeatures", "fontFeatureSettings", K::Copy},
    {"text.typography", "stylisticSet", "stylisticSet", K::Copy},
}};

}  // namespace

const std::span<const FlatNameRow> FLAT_NAME_TABLE{kRows};

bool flat_row_cap_matches(std::string_view row_cap, std::string_view cap) {
  if (row_cap.empty() || row_cap.back() != '.') return row_cap == cap;
  const std::string_view family = row_cap.substr(0, row_cap.size() - 1);
  return cap.size() > family.size() && cap.starts_with(family);
}

std::optional<FlatKeyMatch> flat_key_for_param(std::string_view cap, std::string_view param) {
  for (const auto& row : kRows) {
    if (row.param == param && flat_row_cap_matches(row.cap, cap)) return FlatKeyMatch{std::string(row.flat_key), row.kind};
  }
  return std::nullopt;
}

std::optional<FlatParamMatch> param_for_flat_key(std::string_view cap, std::string_view flat_key) {
  for (const auto& row : kRows) {
    if (row.flat_key == flat_key && flat_row_cap_matches(row.cap, cap)) return FlatParamMatch{std::string(row.param), row.kind};
  }
  return std::nullopt;
}

std::optional<std::string_view> container_prefix_of(std::string_view container) {
  if (container == "transform") return "tr";
  if (container == "source") return "src";
  if (container == "effects") return "fx";
  return std::nullopt;
}

std::optional<std::string_view> container_of_prefix(std::string_view prefix) {
  if (prefix == "tr") return "transform";
  if (prefix == "src") return "source";
  if (prefix == "fx") return "effects";
  return std::nullopt;
}

}  // namespace lt::units
