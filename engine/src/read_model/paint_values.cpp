#include "lt/engine/read_model/paint_values.hpp"

#include "lt/engine/animation/keyframe.hpp"
#include "lt/engine/read_model/property_reading.hpp"

namespace lt::engine {
namespace {

float number_or(const Json& value, float fallback) {
  return value.is_number() ? static_cast<float>(value.get<double>()) : fallback;
}

// A colour array of three or four elements; none for anything else.
std::optional<PaintColour> colour_of(const Json& value, const PaintColour& fallback) {
  if (!value.is_array() || value.size() < 3) return std::nullopt;
  return PaintColour{number_or(value[0], fallback[0]), number_or(value[1], fallback[1]),
                     number_or(value[2], fallback[2]), value.size() > 3 ? number_or(value[3], 1.0f) : 1.0f};
}

// `primary` wins when present (a present non-number gives the fallback); else `secondary`.
double stop_number(const Json& stop, const char* primary, const char* secondary, double fallback) {
  const Json* value = find_member(stop, primary);
  if (value == nullptr && secondary != nullptr) value = find_member(stop, secondary);
  return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

std::vector<ColourStop> read_stops(const Json& list, bool animated) {
  std::vector<ColourStop> stops;
  for (const Json& item : list) {
    if (!item.is_object()) continue;
    const Json* colour = find_member(item, "color");
    if (colour == nullptr || !colour->is_array()) continue;
    ColourStop stop;
    double* channels[] = {&stop.r, &stop.g, &stop.b};
    for (std::size_t k = 0; k < 3; ++k) {
      if (k < colour->size() && (*colour)[k].is_number()) *channels[k] = (*colour)[k].get<double>();
    }
    stop.position = stop_number(item, "p", animated ? "pos" : nullptr, 0.0);
    stop.a = stop_number(item, "a", animated ? "alpha" : nullptr, 1.0);
    stops.push_back(stop);
  }
  return stops;
}

std::array<float, 2> stored_point(const Json& gradient, const char* name, std::array<float, 2> fallback) {
  const Json* value = find_member(gradient, name);
  if (value == nullptr || !value->is_array() || value->empty()) return fallback;
  return {number_or((*value)[0], fallback[0]), value->size() > 1 ? number_or((*value)[1], fallback[1]) : fallback[1]};
}

void keyed_point(const std::optional<Json>& value, std::array<float, 2>& point) {
  if (!value || !value->is_array() || value->size() < 2) return;
  point = {number_or((*value)[0], 0.0f), number_or((*value)[1], 0.0f)};
}

}  // namespace

PaintColour static_paint_colour(const ClipModel& clip, std::string_view cap, PaintColour fallback) {
  const auto value = static_param_value(clip, cap, ".color");
  if (!value) return fallback;
  return colour_of(*value, fallback).value_or(fallback);
}

PaintColour paint_colour_at(const ClipModel& clip, std::string_view cap, double frame) {
  const bool has_colour = container_param_key(clip, cap, ".color").has_value();
  PaintColour colour{1, 1, 1, 1};
  if (!has_colour && clip.fillColor) {
    const auto& c = *clip.fillColor;
    colour = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1.0f};
  } else if (has_colour) {
    const auto value = container_param_value_at(clip, cap, ".color", frame);
    const auto read = value ? colour_of(*value, {1, 1, 1, 1}) : std::nullopt;
    colour = read ? *read : static_paint_colour(clip, cap, {1, 1, 1, 1});
    if (colour[3] < 1.0f) return colour;
  }
  colour[3] = static_cast<float>(container_param_number_at(clip, cap, ".opacity", frame, 1.0));
  return colour;
}

std::optional<GradientPaint> gradient_at(const ClipModel& clip, std::string_view cap, double frame) {
  const auto stored = static_param_value(clip, cap, ".gradient");
  if (!stored || !stored->is_object()) return std::nullopt;
  const Json* stops = find_member(*stored, "stops");
  if (stops == nullptr || !stops->is_array()) return std::nullopt;
  GradientPaint gradient;
  gradient.stops = read_stops(*stops, false);
  if (gradient.stops.size() < 2) return std::nullopt;
  const Json* mode = find_member(*stored, "mode");
  gradient.radial = mode != nullptr && *mode == Json("radial");
  gradient.start = stored_point(*stored, "start", gradient.start);
  gradient.end = stored_point(*stored, "end", gradient.end);
  if (const auto keyed = container_param_value_at(clip, cap, ".gradientStops", frame); keyed && keyed->is_array()) {
    auto animated = read_stops(*keyed, true);
    if (animated.size() >= 2) gradient.stops = std::move(animated);
  }
  keyed_point(container_param_value_at(clip, cap, ".gradientStart", frame), gradient.start);
  keyed_point(container_param_value_at(clip, cap, ".gradientEnd", frame), gradient.end);
  return gradient;
}

std::optional<Json> gradient_value_json(const ClipModel& clip, std::string_view cap, double frame) {
  const auto gradient = gradient_at(clip, cap, frame);
  if (!gradient) return std::nullopt;
  const auto point = [](const std::array<float, 2>& p) { return Json::array({number_json(p[0]), number_json(p[1])}); };
  Json stops = Json::array();
  for (const ColourStop& stop : gradient->stops) {
    stops.push_back(Json{{"p", number_json(stop.position)},
                         {"color", Json::array({number_json(stop.r), number_json(stop.g), number_json(stop.b)})},
                         {"a", number_json(stop.a)}});
  }
  return Json{{"mode", gradient->radial ? "radial" : "linear"},
              {"start", point(gradient->start)},
              {"end", point(gradient->end)},
              {"stops", std::move(stops)}};
}

std::optional<std::string> paint_param_text_at(const ClipModel& clip, std::string_view cap, std::string_view suffix,
                                               double frame) {
  const auto value = container_param_value_at(clip, cap, suffix, frame);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::string> blend_mode_name(const ClipModel& clip) {
  auto value = static_param_value(clip, "transform.compositing", ".blend");
  if (!value) {
    auto it = clip.properties.find("blendMode");
    if (it != clip.properties.end()) value = it->second.static_value;
  }
  if (!value) value = clip.blendMode;
  if (!value || !value->is_string()) return std::nullopt;
  std::string name = value->get<std::string>();
  if (name.empty() || name == "Normal") return std::nullopt;
  return name;
}

}  // namespace lt::engine
