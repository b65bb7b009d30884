#include "lt/engine/read_model/clip_queries.hpp"

#include <algorithm>
#include <cmath>

#include "lt/engine/animation/sampling.hpp"
#include "lt/engine/document_edits/effects_and_entries.hpp"

namespace lt::engine {
namespace {

double guard_ppf(double ppf) { return ppf > 0 ? ppf : 1.0; }

bool contains(const std::vector<std::string>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

double comp_to_clip_frame(const ClipModel& clip, double frame, double ppf) {
  return std::floor(clip.sourceIn + 0.5) + (frame - clip.left / guard_ppf(ppf));
}

double clip_to_comp_frame(const ClipModel& clip, double frame, double ppf) {
  return clip.left / guard_ppf(ppf) + frame - std::floor(clip.sourceIn + 0.5);
}

bool clip_covers_frame(const ClipModel& clip, double frame, double ppf) {
  const double start = clip.left / guard_ppf(ppf);
  return frame >= start && frame < start + std::max(clip.duration, 1.0);
}

bool mask_target_covers(const MaskTargetModel& target, double clip_frame, double clip_duration) {
  if (!(clip_frame >= 0) || !(clip_frame < std::max(clip_duration, 1.0))) return false;
  return std::any_of(target.ranges.begin(), target.ranges.end(),
                     [&](const auto& r) { return r.first <= clip_frame && clip_frame < r.second; });
}

std::optional<std::pair<std::string, std::string>> find_clip_entry(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.cap == cap) return std::pair{entry.container, entry.id};
  }
  return std::nullopt;
}

bool cap_entry_enabled(const ClipModel& clip, std::string_view cap) {
  for (const ClipEntryModel& entry : clip.entries) {
    if (entry.container == "effects" && entry.cap == cap) return !contains(clip.switchedOffEffects, entry.id);
  }
  return true;
}

bool is_promoted(const ClipModel& clip, std::string_view key) { return contains(clip.promoted, key); }
bool is_lowered(const ClipModel& clip, std::string_view key) { return contains(clip.lowered, key); }
bool is_raised_up(const ClipModel& clip, std::string_view key) { return contains(clip.raisedUp, key); }

std::string model_param_key(const ClipModel& clip, std::string_view name) {
  if (const ShortParamName* row = placement_short_name(name)) {
    if (clip.placementEntryId) return "tr." + *clip.placementEntryId + "." + std::string(row->param);
    return std::string(name);
  }
  if (const ShortParamName* row = text_short_name(name)) {
    if (const auto id = model_source_entry_id(clip, row->cap)) {
      std::string key = "src." + *id + "." + std::string(row->param);
      if (clip.properties.contains(key)) return key;
    }
  }
  return std::string(name);
}

const PropertyModel* find_model_param(const ClipModel& clip, std::string_view name) {
  auto it = clip.properties.find(model_param_key(clip, name));
  return it == clip.properties.end() ? nullptr : &it->second;
}

std::optional<std::pair<std::string, std::string>> center_pair_keys(const ClipModel& clip, std::string_view name) {
  if (name != "center" && name != model_param_key(clip, "center")) return std::nullopt;
  std::string kx = model_param_key(clip, "centerX");
  std::string ky = model_param_key(clip, "centerY");
  if (!clip.properties.contains(kx) || !clip.properties.contains(ky)) return std::nullopt;
  return std::pair{std::move(kx), std::move(ky)};
}

std::optional<std::pair<std::string, int>> center_axis_of_key(const ClipModel& clip, std::string_view key) {
  const auto keys = center_pair_keys(clip, "center");
  if (!keys) return std::nullopt;
  if (key == keys->first) return std::pair{std::string("center"), 0};
  if (key == keys->second) return std::pair{std::string("center"), 1};
  return std::nullopt;
}

std::optional<std::pair<std::string, int>> axis_of_pair_key(const ClipModel& clip, std::string_view key) {
  const auto dot = key.rfind('.');
  const std::string_view axis_name = dot == std::string_view::npos ? key : key.substr(dot + 1);
  std::string_view pair;
  int axis = 0;
  double axis_default = 0;
  if (axis_name == "positionX" || axis_name == "centerX") {
    pair = "position", axis = 0, axis_default = 0.5;
  } else if (axis_name == "positionY" || axis_name == "centerY") {
    pair = "position", axis = 1, axis_default = 0.5;
  } else if (axis_name == "scaleX" || axis_name == "scaleY") {
    pair = "scale", axis = axis_name == "scaleX" ? 0 : 1, axis_default = 1.0;
  } else {
    return std::nullopt;
  }
  const std::string single =
      key.find('.') != std::string_view::npos ? std::string(key) : model_param_key(clip, axis_name);
  if (auto it = clip.properties.find(single); it != clip.properties.end()) {
    const PropertyModel& property = it->second;
    const bool off_default = property.static_value && property.static_value->is_number() &&
                             std::fabs(property.static_value->get<double>() - axis_default) > 1e-9;
    if (!property.keyframes.empty() || off_default) return std::nullopt;
  }
  if (!clip.placementEntryId) return std::nullopt;
  std::string pair_key = "tr." + *clip.placementEntryId + "." + std::string(pair);
  if (!clip.properties.contains(pair_key)) return std::nullopt;
  return std::pair{std::move(pair_key), axis};
}

std::optional<std::string> model_source_entry_id(const ClipModel& clip, std::string_view cap) {
  for (const auto& [id, entry_cap] : clip.sourceEntries) {
    if (entry_cap == cap) return id;
  }
  return std::nullopt;
}

std::optional<std::string> source_text_param(const ClipModel& clip, std::string_view cap, std::string_view param) {
  const auto id = model_source_entry_id(clip, cap);
  if (!id) return std::nullopt;
  auto it = clip.properties.find("src." + *id + "." + std::string(param));
  if (it == clip.properties.end() || !it->second.static_value || !it->second.static_value->is_string()) {
    return std::nullopt;
  }
  return it->second.static_value->get<std::string>();
}

double model_param_number_at(const ClipModel& clip, double first, double last, std::string_view name, double fallback) {
  const PropertyModel* property = find_model_param(clip, name);
  if (property == nullptr) return fallback;
  const auto value = prevailing_value(property->keyframes, property->static_value, first, last, 0.0);
  return value && value->is_number() ? value->get<double>() : fallback;
}

HeldAngleAndSize held_angle_and_size(const ClipModel& clip, double passed) {
  const double first = std::floor(clip.sourceIn + 0.5);
  const double last = first + std::max(clip.duration, 1.0) - 1.0;
  return {model_param_number_at(clip, first, last, "angle", 0.0), model_param_number_at(clip, first, last, "size", 1.0),
          passed};
}

}  // namespace lt::engine
