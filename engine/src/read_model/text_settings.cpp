#include "lt/engine/read_model/text_settings.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lt/engine/read_model/property_reading.hpp"

namespace lt::engine {
namespace {

std::optional<std::string> static_text(const ClipModel& clip, std::string_view cap, std::string_view suffix) {
  const auto value = static_param_value(clip, cap, suffix);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// The static value of the first layout-entry property whose key ends with the suffix.
const PropertyModel* layout_fallback(const ClipModel& clip, std::string_view suffix) {
  for (const auto& [key, property] : clip.properties) {
    if (key.find("_text_layout_") != std::string::npos && key.ends_with(suffix)) return &property;
  }
  return nullptr;
}

}  // namespace

std::string text_mode_of(const ClipModel& clip) {
  const auto value = property_value_at(clip, "textMode", 0);
  return value && *value == Json("paragraphs") ? "paragraphs" : "titles";
}

std::int8_t text_align_of(const ClipModel& clip) {
  const auto align = static_text(clip, "text.layout", ".align");
  if (align == "left" || align == "justify") return -1;
  return align == "right" ? 1 : 0;
}

std::int8_t text_valign_of(const ClipModel& clip) {
  const auto align = static_text(clip, "text.layout", ".vAlign");
  if (align == "top") return -1;
  return align == "bottom" ? 1 : 0;
}

bool clip_to_box_of(const ClipModel& clip) {
  const auto value = property_value_at(clip, "clipToBox", 0);
  if (value && value->is_boolean()) return value->get<bool>();
  const PropertyModel* fallback = layout_fallback(clip, "clip");
  return !(fallback != nullptr && fallback->static_value == Json(false));
}

double text_box_dimension_of(const ClipModel& clip, std::string_view key, std::string_view suffix) {
  if (const auto value = property_number_opt_at(clip, key, 0)) return *value;
  const PropertyModel* fallback = layout_fallback(clip, suffix);
  if (fallback != nullptr && fallback->static_value && fallback->static_value->is_number()) {
    return fallback->static_value->get<double>();
  }
  return 0.5;
}

std::string reading_direction_of(const ClipModel& clip) {
  return static_text(clip, "text.typography", ".readingDirection").value_or(clip.readingDirection);
}

double text_size_at(const ClipModel& clip, double frame) { return property_number_at(clip, "textSize", frame, 0.08); }

float text_line_advance_at(const ClipModel& clip, double frame, float width) {
  const double spacing = property_number_at(clip, "lineSpacing", frame, 1.0);
  const float kept = std::isnan(spacing) ? 0.05f : std::max(static_cast<float>(spacing), 0.05f);
  return static_cast<float>(text_size_at(clip, frame)) * width * kept * 0.8f;
}

}  // namespace lt::engine
