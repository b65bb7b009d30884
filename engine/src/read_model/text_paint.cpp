#include "lt/engine/read_model/text_paint.hpp"

#include <cmath>

#include "lt/engine/read_model/property_reading.hpp"
#include "lt/engine/read_model/text_settings.hpp"

namespace lt::engine {
namespace {

constexpr std::string_view kOutline = "text.outline";

std::optional<std::string> string_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                     double frame) {
  const auto value = container_param_value_at(clip, cap, suffix, frame);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool has_entry(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.cap == cap) return true;
  }
  return false;
}

}  // namespace

TextOutlinePaint text_outline_at(const ClipModel& clip, double frame, float factor) {
  TextOutlinePaint paint;
  if (!has_entry(clip, kOutline)) return paint;
  const auto colour = container_param_value_at(clip, kOutline, ".color", frame);
  bool own_alpha = false;
  if (colour && colour->is_array() && colour->size() >= 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      paint.colour[k] = (*colour)[k].is_number() ? static_cast<float>((*colour)[k].get<double>()) : 1.0f;
    }
    if (colour->size() > 3 && (*colour)[3].is_number()) {
      paint.colour[3] = static_cast<float>((*colour)[3].get<double>());
      own_alpha = (*colour)[3].get<double>() < 0.9999999701976776;
    }
  }
  if (own_alpha) {
    paint.strength = factor * paint.colour[3];
  } else {
    paint.strength = factor * static_cast<float>(container_param_number_at(clip, kOutline, ".opacity", frame, 1.0));
  }
  return paint;
}

double text_outline_width_at(const ClipModel& clip, double frame) {
  if (clip.objectType != "text" || !has_entry(clip, kOutline) || paint_is_none(clip, kOutline)) return 0;
  for (const char* name : {".thickness", ".width"}) {
    const auto value = container_param_value_at(clip, kOutline, name, frame);
    if (value && value->is_number() && value->get<double>() > 0) return value->get<double>();
  }
  return 0;
}

bool text_outline_is_outside(const ClipModel& clip, double frame) {
  return string_at(clip, kOutline, ".align", frame) == "outside";
}

TextOutlineStyle text_outline_style_at(const ClipModel& clip, double frame, float unit) {
  TextOutlineStyle style;
  const double thickness = text_outline_width_at(clip, frame);
  if (thickness > 0) {
    const float size = static_cast<float>(text_size_at(clip, frame));
    style.width = unit * static_cast<float>(thickness) * (size * 0.597f / 0.597f);
    if (text_outline_is_outside(clip, frame)) style.width *= 2.0f;
  }
  const auto corners = string_at(clip, kOutline, ".corners", frame);
  style.join = corners == "sharp" ? 0 : corners == "bevel" ? 2 : 1;
  const auto line = string_at(clip, kOutline, ".line", frame);
  style.dash = line == "dashed" ? 1 : line == "dotted" ? 2 : 0;
  return style;
}

std::optional<std::string> text_outline_string_at(const ClipModel& clip, double frame, std::string_view suffix) {
  return string_at(clip, kOutline, suffix, frame);
}

TextDecorations text_decorations(const ClipModel& clip) {
  return {static_param_value(clip, "text.decoration", ".underline") == Json(true),
          static_param_value(clip, "text.decoration", ".strikeout") == Json(true)};
}

std::pair<double, double> entry_pair_param_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                              double frame, std::pair<double, double> fallback) {
  const auto value = container_param_value_at(clip, cap, suffix, frame);
  if (!value || !value->is_array()) return fallback;
  const auto element = [&](std::size_t i, double otherwise) {
    return value->size() > i && (*value)[i].is_number() ? (*value)[i].get<double>() : otherwise;
  };
  return {element(0, fallback.first), element(1, fallback.second)};
}

ShadingTransform paint_shading_transform_at(const ClipModel& clip, std::string_view cap, double frame, float unit) {
  const auto offset = entry_pair_param_at(clip, cap, ".offset", frame, {0, 0});
  const auto anchor = entry_pair_param_at(clip, cap, ".anchor", frame, {0, 0});
  const double s = container_param_number_at(clip, cap, ".scale", frame, 1.0);
  const float sx = static_cast<float>(container_param_number_at(clip, cap, ".scaleX", frame, s));
  const float sy = static_cast<float>(container_param_number_at(clip, cap, ".scaleY", frame, s));
  const float theta = static_cast<float>(container_param_number_at(clip, cap, ".rotate", frame, 0.0)) * -0.017453292f;
  ShadingTransform t;
  t.a = std::cos(theta) * sx;
  t.b = std::sin(theta) * sx;
  t.c = -std::sin(theta) * sy;
  t.d = std::cos(theta) * sy;
  const float ax = unit * static_cast<float>(anchor.first), ay = -unit * static_cast<float>(anchor.second);
  const float ox = unit * static_cast<float>(offset.first), oy = -unit * static_cast<float>(offset.second);
  t.tx = ax + ox - (t.a * ax + t.c * ay);
  t.ty = ay + oy - (t.b * ax + t.d * ay);
  return t;
}

}  // namespace lt::engine
